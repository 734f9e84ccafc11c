#pragma once
// Key strings: one character for a key with a character code, NUL followed by
// the scan code for cursor, function and Alt keys.

#include <optional>
#include <string>
#include <string_view>

namespace ba::keys {

inline std::string extended(unsigned char scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

inline const std::string Up = extended(72);
inline const std::string Down = extended(80);
inline const std::string Left = extended(75);
inline const std::string Right = extended(77);
inline const std::string Home = extended(71);
inline const std::string End = extended(79);
inline const std::string PgUp = extended(73);
inline const std::string PgDn = extended(81);
inline const std::string Esc = "\x1b";
inline const std::string Enter = "\r";
inline const std::string Tab = "\t";
inline const std::string ShiftTab = extended(15);
// The PC's keyboard services give Shift+arrows no strings of their own; the
// viewer takes these four codes, which no PC key uses, for them.
inline const std::string ShiftUp = extended(184);
inline const std::string ShiftDown = extended(185);
inline const std::string ShiftLeft = extended(186);
inline const std::string ShiftRight = extended(187);


// A press of the left mouse button on a cell, as a terminal that reports the
// mouse delivers it: NUL, a code no PC key uses, then the row and the column
// (1..25, 1..80) as bytes.
struct MouseCell {
    int row = 0;
    int column = 0;
    bool operator==(const MouseCell&) const = default;
};
inline constexpr char kMouseCode = static_cast<char>(240);
inline std::string mouseClick(int row, int column) {
    return std::string{'\0', kMouseCode, static_cast<char>(row), static_cast<char>(column)};
}
// The cell of a mouse key string; nothing for any other key.
inline std::optional<MouseCell> mouseCell(std::string_view key) {
    if (key.size() != 4 || key[0] != '\0' || key[1] != kMouseCode) return std::nullopt;
    return MouseCell{static_cast<unsigned char>(key[2]), static_cast<unsigned char>(key[3])};
}

}  // namespace ba::keys
