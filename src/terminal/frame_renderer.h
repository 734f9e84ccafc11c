#pragma once
// Turns the shown page into the bytes that bring a terminal from the last
// frame it was sent to this one: rows that moved as a block scrolled within
// scroll margins, then only the cells that changed, a cursor jump over
// unchanged runs, blank runs erased where that is shorter, a colour change
// only where the colour changes, the line-drawing glyphs in the DEC graphics
// set where the terminal has it, nothing at all for an unchanged frame. Pure:
// no I/O, so the bytes of any frame can be measured in-process.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/device.h"
#include "console/text_screen.h"
#include "terminal/palette.h"
#include "terminal/terminal_traits.h"

namespace ba {

struct TerminalSize {
    int rows = 25;
    int columns = 80;
    friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

class FrameRenderer {
public:
    explicit FrameRenderer(ColourMode mode, TerminalSize size = {}, TerminalTraits traits = {});

    // Appends to `out` what the terminal needs to show `page`. The page is
    // kept, so a later repaint can show it again.
    void render(const Page& page, bool brightBackgrounds, std::string& out);
    std::string render(const Page& page, bool brightBackgrounds);

    // The terminal changed size; the next frame repaints everything.
    void resize(TerminalSize size);
    // The terminal's contents are unknown (after a resume); the next frame
    // repaints everything.
    void invalidate();
    // Everything again, for the last page given (a blank page before any).
    void repaint(std::string& out);

    TerminalSize size() const { return size_; }
    const TerminalTraits& traits() const { return traits_; }
    // True while the terminal is too small and shows the notice instead.
    bool showingNotice() const;
    // Where the page stands on a larger terminal: centred, the rows above it
    // and the columns left of it (0 on a terminal of the page's size or
    // smaller). The rest of the terminal is black.
    int pageTop() const;
    int pageLeft() const;

private:
    // How one cell looks: foreground, background 0..15 and blinking.
    struct Style {
        std::uint8_t foreground = 7;
        std::uint8_t background = 0;
        bool blink = false;
        friend bool operator==(const Style&, const Style&) = default;
    };

    // How `attribute` looks: bit 7 brightens the background when
    // `brightBackgrounds`, otherwise it blinks.
    static Style styleFor(std::uint8_t attribute, bool brightBackgrounds);
    Style styleOf(std::uint8_t attribute) const { return styleFor(attribute, bright_); }
    void fullFrame(std::string& out);
    // Blackens what the terminal has outside the page.
    void paintSurround(std::string& out);
    // A cursor move to page cell (row, column), wherever the page stands.
    void appendPosition(std::string& out, int row, int column) const;
    void noticeFrame(std::string& out);
    void changedCells(std::string& out);
    void moveTo(int row, int column, std::string& out);
    void setStyle(Style style, bool blankGlyph, std::string& out);
    void writeCell(int row, int column, std::string& out);
    // Bytes that writing the cell would take, colours and charset aside.
    std::size_t glyphCost(int row, int column) const;
    void selectGraphics(bool graphics, std::string& out);
    // Which cells of a row differ from what the terminal shows, and the last.
    struct RowChanges {
        std::array<bool, kColumns + 1> differs{};
        int last = 0;
    };
    // Erases the blank run from (row, column) when that is shorter than
    // writing it; the number of cells erased (0 for none). `runEnd` is the
    // run's last changed cell either way.
    int eraseRun(int row, int column, const RowChanges& changes, int& runEnd, std::string& out);
    bool cellDiffers(int row, int column) const;
    // Whether page row `row` shows as sent row `sentRow` does.
    bool sameCell(int row, int column, int sentRow) const;
    // Scrolls rows that moved as a block when that saves bytes.
    void scrollMovedRows(std::string& out);
    void scroll(int top, int bottom, int lines, std::string& out);

    ColourMode mode_;
    TerminalSize size_;
    TerminalTraits traits_;
    Page page_{};         // the page last given
    bool bright_ = false; // its blink setting
    Page sent_{};         // what the terminal shows now
    bool sentBright_ = false;
    bool sentValid_ = false;  // false: repaint everything next time
    // Rows whose contents on the terminal are unknown (scrolled in with the
    // default background): every cell is written again.
    std::array<bool, kRows> staleRow_{};
    // The scroll margins set on the terminal, 0 while unknown.
    int marginTop_ = 0;
    int marginBottom_ = 0;
    // The character set in use: ASCII, the DEC graphics, or unknown.
    enum class Charset { Unknown, Ascii, Graphics };
    Charset charset_ = Charset::Unknown;
    // The background scrolled-in rows are filled with (see scrollMovedRows).
    int fill_ = 0;
    bool noticeShown_ = false;
    // Where the terminal's cursor and colours stand; unknown after a repaint
    // starts or a write into the last column.
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
    bool styleKnown_ = false;
    Style style_{};
};

}  // namespace ba
