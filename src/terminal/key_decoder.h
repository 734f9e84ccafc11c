#pragma once
// Turns the bytes a terminal sends for keys into the PC's key strings: one
// character for a key with a character code, NUL plus the scan code for cursor,
// function and Alt keys. Knows the xterm, VT220, rxvt and Linux console
// sequences (ESC [ and ESC O forms, with modifiers), and xterm's mouse
// reports in SGR form: a left-button press on a cell of the 80 x 25 page
// (wherever the page stands, see setPageOrigin) becomes keys::mouseClick,
// a notch of the wheel keys::WheelUp or keys::WheelDown, every other report
// nothing. A sequence it does
// not know is swallowed whole, never delivered as Esc or as letters.
//
// Pure: bytes and the time they arrived go in, key strings come out. A lone
// ESC is told from the start of a sequence by waiting: it becomes Esc once
// `kEscapeWait` has passed without more bytes.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace ba {

class KeyDecoder {
public:
    using Millis = std::int64_t;
    static constexpr Millis kEscapeWait = 25;
    // A paste arrives as one burst. After this long without input a paste
    // whose closing marker never came is taken as over, so that a stray
    // opening marker cannot keep Esc from working for good.
    static constexpr Millis kPasteQuiet = 500;

    // Bytes read from the terminal at time `now` (milliseconds, any origin).
    void feed(std::string_view bytes, Millis now);

    // The next key string, or "" when none is complete at `now`.
    std::string next(Millis now);

    bool hasKey() const { return !keys_.empty(); }

    // Where the page stands on the terminal: the rows above it and the
    // columns left of it. Mouse reports name terminal cells; a click is on
    // the page cell under it, or none outside the page.
    void setPageOrigin(int rowsAbove, int columnsLeft) {
        rowsAbove_ = rowsAbove;
        columnsLeft_ = columnsLeft;
    }

    // When held-back bytes (a lone ESC, a cut-off sequence) will be settled if
    // nothing more arrives; nothing when none are held back.
    std::optional<Millis> deadline() const;

private:
    struct Step {
        std::size_t consumed = 0;  // 0: incomplete, wait for more bytes
        std::string key;           // "" when the bytes make no key
        int paste = 0;             // 1: a paste starts, -1: it ends
        bool skipTail = false;     // cut off for its length: drop the rest as it comes
    };

    void decode(bool settle);
    Step step(std::string_view in, bool settle) const;
    Step escape(std::string_view in, bool settle) const;
    Step controlSequence(std::string_view in, std::size_t start, bool alt, bool settle) const;
    std::string mouseReport(std::string_view fields, bool press) const;
    Step singleShift(std::string_view in, std::size_t start, bool alt, bool settle) const;
    static Step character(std::string_view in, std::size_t start, bool settle);

    std::string pending_;
    Millis pendingSince_ = 0;
    std::deque<std::string> keys_;
    bool inPaste_ = false;
    bool skippingTail_ = false;
    Millis lastInput_ = 0;
    int rowsAbove_ = 0;
    int columnsLeft_ = 0;
};

}  // namespace ba
