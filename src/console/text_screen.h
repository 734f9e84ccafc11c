#pragma once
// The text console: eight 80 x 25 pages of character/attribute cells, a cursor
// that prints like the PC's string output, and whole-page copies. Output goes to
// the drawing page (0); the user sees whatever page is shown (1 while running).

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/device.h"
#include "console/scroll_clock.h"

namespace ba {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kPageCount = 8;
constexpr int drawingPage = 0;
constexpr int shownPage = 1;
constexpr int savedPage = 2;

// Raised for arguments the console rejects; ends the program with this message.
class IllegalFunctionCall : public std::runtime_error {
public:
    IllegalFunctionCall() : std::runtime_error("Illegal function call") {}
};

constexpr int cellOffset(int row, int column) { return ((row - 1) * kColumns + (column - 1)) * 2; }

class TextScreen {
public:
    explicit TextScreen(Device& device);

    // A mode set: every page blank (spaces, light grey on black), page 0
    // shown, the cursor at 1,1, bit 7 blinking; the device sees page 0.
    void initVideo();
    // Shows page `page` (0..7, else IllegalFunctionCall) and sends it to the device.
    void showPage(int page);
    // Copies a whole page over another (each 0..7, else IllegalFunctionCall);
    // the device sees it when `destination` is the page shown.
    void copyPage(int source, int destination);
    // Copies the drawing page onto the shown page (1): the frame the user sees.
    void presentPage();
    // The attribute of later printing: foreground 0..31 (16 and up blink),
    // background 0..15 taken modulo 8; anything else is an IllegalFunctionCall.
    void setColours(int foreground, int background);
    // Moves the cursor to `row` 1..25, `column` 1..80, else IllegalFunctionCall.
    void moveCursor(int row, int column);
    // Hides the cursor for good; nothing shows it again.
    void hideCursor();
    // Blanks the drawing page in the current attribute and homes the cursor.
    void clearScreen();
    // Prints `bytes` on the drawing page from the cursor: glyphs in the current
    // attribute, wrapping past column 80 and scrolling on row 25; the bytes
    // isConsoleControl names act as the PC's console controls.
    void printText(std::string_view bytes);
    // A bell (byte 7) rings at most once a second by the device's clock: a
    // name that holds one is printed on every pass.
    static constexpr std::int32_t kBellInterval = 100;  // hundredths
    // Bytes 7, 9, 10, 11, 12, 13 and 28..31: what printText acts on rather
    // than writing as a glyph (the bell, the tab, line ends, home, clearing
    // and the four cursor moves).
    static constexpr bool isConsoleControl(std::uint8_t byte) {
        return byte == 7 || (byte >= 9 && byte <= 13) || (byte >= 28 && byte <= 31);
    }
    // Writes one byte of the drawing page's memory, `offset` 0..4095 (else
    // IllegalFunctionCall); the device sees it with the next present.
    void pokeCell(int offset, std::uint8_t value);
    // `mode` rounded (halves to even): 0 makes bit 7 a bright background, 1
    // blinking, anything else leaves it; a change is sent to the device.
    void setBlinkMode(double mode);
    // The device's next key or "" (it may wait a little, see Device::pollKey);
    // first shows the drawing page again when that is the page shown.
    //
    // A loop that polls this way runs a pass per poll, key or no key, and a
    // pass without a key may still change the screen (a selection brought
    // back into its list, a name whose control bytes act on what the last
    // pass drew). So the device may wait only once the screen has come to
    // rest: the poll before found no key and nothing has changed since it
    // (the drawing page, the cursor, the colours, the page shown, the blink
    // setting). Until then each poll lets the device wait for nothing, at
    // most kRestlessPolls times in a row; a screen that never comes to rest
    // then waits as if it had.
    std::string pollKey();
    static constexpr int kRestlessPolls = 32;
    // A key without any wait, between steps of other work (nothing is shown).
    std::string pollKeyNow();
    // Mouse presses and the wheel come as keys while on (see
    // Device::reportMouse); the device hears of changes only.
    void reportMouse(bool on) {
        if (on == mouseReported_) return;
        mouseReported_ = on;
        device_.reportMouse(on);
    }
    bool mouseReported() const { return mouseReported_; }
    // The device's time of day in seconds since midnight.
    float secondsSinceMidnight();

    // What is being drawn changes by itself once the clock, read as
    // toFixedTime(secondsSinceMidnight()), reaches `when` (wrapped into the
    // day). The next pollKey lets the device wait no longer than that; the
    // earliest of several such times counts, and each poll forgets them.
    void changesAt(FixedTime when);
    // The first time of day in hundredths at which secondsSinceMidnight,
    // read as toFixedTime, has reached `when` (wrapped into the day):
    // midnight when the rest of the day never reaches it.
    static std::int32_t hundredthReaching(FixedTime when);

    // Pushes the shown page to the device again (used after writing while the
    // drawing page is the shown one, as at shutdown).
    void refresh();

    // Page `number` (0..7) as it is in memory.
    const Page& page(int number) const { return pages_.at(static_cast<std::size_t>(number)); }
    // The attribute printing uses now.
    std::uint8_t currentAttribute() const { return attribute_; }
    // Where the next glyph goes; the column is 81 after printing in column 80.
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    // Whether hideCursor was called.
    bool cursorHidden() const { return cursorHidden_; }
    // Whether bit 7 is a bright background (true) or blinking (false).
    bool brightBackgrounds() const { return brightBackgrounds_; }
    // The page the user sees.
    int shownPageNumber() const { return shown_; }
    // The glyph and the attribute of a cell (row 1..25, column 1..80) of a page.
    std::uint8_t character(int row, int column, int pageNumber = drawingPage) const;
    std::uint8_t attribute(int row, int column, int pageNumber = drawingPage) const;

private:
    void writeGlyph(std::uint8_t glyph);
    void lineEnd();
    void scrollUp();
    void checkPage(int page) const;
    void ringBell();

    Device& device_;
    std::array<Page, kPageCount> pages_{};
    int shown_ = 0;
    int row_ = 1;
    int column_ = 1;
    std::uint8_t attribute_ = 0x07;
    bool cursorHidden_ = false;
    bool brightBackgrounds_ = false;
    std::optional<FixedTime> nextChange_;
    // When the bell last rang, by the device's clock (hundredths).
    std::optional<std::int32_t> lastBell_;

    // What the last pollKey saw, to tell whether the pass since changed anything.
    struct Snapshot {
        Page drawing{};
        int row = 0;
        int column = 0;
        std::uint8_t attribute = 0;
        int shown = -1;
        bool bright = false;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot lastPoll_;
    bool lastPollFoundKey_ = true;
    bool mouseReported_ = false;
    int restlessPolls_ = 0;
};

// The mouse reported for as long as this lives, however the scope is left;
// then as it was before (a list opened over the board view leaves the mouse
// on for the view).
class MouseReporting {
public:
    explicit MouseReporting(TextScreen& screen) : screen_(screen), before_(screen.mouseReported()) {
        screen_.reportMouse(true);
    }
    ~MouseReporting() { screen_.reportMouse(before_); }
    MouseReporting(const MouseReporting&) = delete;
    MouseReporting& operator=(const MouseReporting&) = delete;

private:
    TextScreen& screen_;
    bool before_;
};

}  // namespace ba
