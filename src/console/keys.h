#pragma once
// Key strings: one character for a key with a character code, NUL followed by
// the scan code for cursor, function and Alt keys.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ba::keys {

inline std::string extended(unsigned char scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// The PC's scan codes, the one home of their numbers: a key without a
// character code plain, with Shift, with Ctrl and with Alt (0: the PC has no
// string for that combination). The PC's keyboard services give Shift+arrows
// no strings of their own; the viewer takes 184..187, which no PC key uses,
// for them.
struct ScanCodes {
    std::uint8_t plain, shift, ctrl, alt;
};
inline constexpr ScanCodes kUp{72, 184, 141, 152};
inline constexpr ScanCodes kDown{80, 185, 145, 160};
inline constexpr ScanCodes kLeft{75, 186, 115, 155};
inline constexpr ScanCodes kRight{77, 187, 116, 157};
inline constexpr ScanCodes kHome{71, 0, 119, 151};
inline constexpr ScanCodes kEnd{79, 0, 117, 159};
inline constexpr ScanCodes kPgUp{73, 0, 132, 153};
inline constexpr ScanCodes kPgDn{81, 0, 118, 161};
inline constexpr ScanCodes kInsert{82, 0, 146, 162};
inline constexpr ScanCodes kDelete{83, 0, 147, 163};

// F1..F12.
constexpr ScanCodes functionKey(int number) {
    if (number >= 1 && number <= 10) {
        const auto n = static_cast<std::uint8_t>(number - 1);
        return {static_cast<std::uint8_t>(59 + n), static_cast<std::uint8_t>(84 + n), static_cast<std::uint8_t>(94 + n),
                static_cast<std::uint8_t>(104 + n)};
    }
    if (number == 11) return {133, 135, 137, 139};
    if (number == 12) return {134, 136, 138, 140};
    return {0, 0, 0, 0};
}

// Keys with a character code that give a scan code of their own with Alt
// (or Ctrl for Ctrl-@).
inline constexpr std::uint8_t kCtrlAt = 3;
inline constexpr std::uint8_t kAltBackspace = 14;
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kAltEnter = 28;
inline constexpr std::uint8_t kAltTab = 165;

// Alt with a character key: its scan code, 0 when the PC has none.
constexpr std::uint8_t altCharacter(char c) {
    constexpr std::string_view kTop = "qwertyuiop";  // 16..25
    constexpr std::string_view kMiddle = "asdfghjkl";  // 30..38
    constexpr std::string_view kBottom = "zxcvbnm";    // 44..50
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (const auto i = kTop.find(lower); i != std::string_view::npos) return static_cast<std::uint8_t>(16 + i);
    if (const auto i = kMiddle.find(lower); i != std::string_view::npos) return static_cast<std::uint8_t>(30 + i);
    if (const auto i = kBottom.find(lower); i != std::string_view::npos) return static_cast<std::uint8_t>(44 + i);
    if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(120 + (c - '1'));
    switch (c) {
    case '0': return 129;
    case '-': return 130;
    case '=': return 131;
    case '[': return 26;
    case ']': return 27;
    case ';': return 39;
    case '\'': return 40;
    case '`': return 41;
    case '\\': return 43;
    case ',': return 51;
    case '.': return 52;
    case '/': return 53;
    default: return 0;
    }
}

inline const std::string Up = extended(kUp.plain);
inline const std::string Down = extended(kDown.plain);
inline const std::string Left = extended(kLeft.plain);
inline const std::string Right = extended(kRight.plain);
inline const std::string Home = extended(kHome.plain);
inline const std::string End = extended(kEnd.plain);
inline const std::string PgUp = extended(kPgUp.plain);
inline const std::string PgDn = extended(kPgDn.plain);
inline const std::string F1 = extended(functionKey(1).plain);
inline const std::string Esc = "\x1b";
inline const std::string Enter = "\r";
inline const std::string Tab = "\t";
// Backspace; a terminal's DEL byte comes as this too.
inline const std::string Backspace = "\b";
inline const std::string ShiftTab = extended(kShiftTab);
inline const std::string ShiftUp = extended(kUp.shift);
inline const std::string ShiftDown = extended(kDown.shift);
inline const std::string ShiftLeft = extended(kLeft.shift);
inline const std::string ShiftRight = extended(kRight.shift);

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

// A notch of the mouse wheel, away from the user (up) or towards (down), as
// a terminal that reports the mouse delivers it: NUL and a code no PC key uses.
inline const std::string WheelUp = extended(241);
inline const std::string WheelDown = extended(242);

// Whether `key` comes from the mouse: a click or a notch of the wheel.
inline bool isMouseKey(std::string_view key) { return mouseCell(key) || key == WheelUp || key == WheelDown; }

}  // namespace ba::keys
