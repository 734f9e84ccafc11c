#pragma once
// Turns the shown page into the bytes that bring a terminal from the last
// frame it was sent to this one: only the cells that changed, a cursor jump
// over unchanged runs, a colour change only where the colour changes, nothing
// at all for an unchanged frame. Pure: no I/O, so the bytes of any frame can be
// measured in-process.

#include <cstdint>
#include <string>
#include <vector>

#include "console/device.h"
#include "terminal/palette.h"

namespace ba {

struct TerminalSize {
    int rows = 25;
    int columns = 80;
    friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

class FrameRenderer {
public:
    explicit FrameRenderer(ColourMode mode, TerminalSize size = {});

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
    // True while the terminal is too small and shows the notice instead.
    bool showingNotice() const;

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
    void noticeFrame(std::string& out);
    void changedCells(std::string& out);
    void moveTo(int row, int column, std::string& out);
    void setStyle(Style style, bool blankGlyph, std::string& out);
    void writeCell(int row, int column, std::string& out);
    bool cellDiffers(int row, int column) const;

    ColourMode mode_;
    TerminalSize size_;
    Page page_{};         // the page last given
    bool bright_ = false; // its blink setting
    Page sent_{};         // what the terminal shows now
    bool sentBright_ = false;
    bool sentValid_ = false;  // false: repaint everything next time
    bool noticeShown_ = false;
    // Where the terminal's cursor and colours stand; unknown after a repaint
    // starts or a write into the last column.
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
    bool styleKnown_ = false;
    Style style_{};
};

}  // namespace ba
