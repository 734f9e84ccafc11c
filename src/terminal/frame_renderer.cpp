#include "terminal/frame_renderer.h"

#include <algorithm>
#include <string_view>

#include "console/cp437.h"
#include "console/text_screen.h"

namespace ba {

namespace {

// Glyphs that show nothing but their background.
bool isBlank(std::uint8_t glyph) { return glyph == 0 || glyph == ' ' || glyph == 0xFF; }

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

// Bytes of a cursor move to (row, column), 1-based.
void appendCursorPosition(std::string& out, int row, int column) {
    out += "\x1b[";
    if (row != 1 || column != 1) {
        appendNumber(out, row);
        if (column != 1) {
            out += ';';
            appendNumber(out, column);
        }
    }
    out += 'H';
}

std::size_t cursorForwardCost(int count) { return count == 1 ? 3 : 3 + std::to_string(count).size(); }

constexpr std::string_view kClear = "\x1b[0m\x1b[H\x1b[2J";

}  // namespace

FrameRenderer::FrameRenderer(ColourMode mode, TerminalSize size) : mode_(mode), size_(size) {
    for (std::size_t i = 0; i < page_.size(); i += 2) {
        page_[i] = ' ';
        page_[i + 1] = 0x07;
    }
}

bool FrameRenderer::showingNotice() const { return size_.rows < kRows || size_.columns < kColumns; }

void FrameRenderer::resize(TerminalSize size) {
    size_ = size;
    invalidate();
}

void FrameRenderer::invalidate() {
    sentValid_ = false;
    noticeShown_ = false;
}

void FrameRenderer::repaint(std::string& out) {
    invalidate();
    render(page_, bright_, out);
}

std::string FrameRenderer::render(const Page& page, bool brightBackgrounds) {
    std::string out;
    render(page, brightBackgrounds, out);
    return out;
}

void FrameRenderer::render(const Page& page, bool brightBackgrounds, std::string& out) {
    page_ = page;
    bright_ = brightBackgrounds;
    if (showingNotice()) {
        if (!noticeShown_) noticeFrame(out);
        return;
    }
    if (!sentValid_) {
        fullFrame(out);
        return;
    }
    if (page_ == sent_ && bright_ == sentBright_) return;
    changedCells(out);
}

FrameRenderer::Style FrameRenderer::styleFor(std::uint8_t attribute, bool brightBackgrounds) {
    Style style;
    style.foreground = attribute & 0x0F;
    style.background = (attribute >> 4) & 0x07;
    if (attribute & 0x80) {
        if (brightBackgrounds) {
            style.background += 8;
        } else {
            style.blink = true;
        }
    }
    return style;
}

bool FrameRenderer::cellDiffers(int row, int column) const {
    const auto offset = static_cast<std::size_t>(cellOffset(row, column));
    const std::uint8_t glyph = page_[offset], oldGlyph = sent_[offset];
    const std::uint8_t attribute = page_[offset + 1], oldAttribute = sent_[offset + 1];
    if (glyph == oldGlyph && attribute == oldAttribute && bright_ == sentBright_) return false;

    // Compare what shows: a blank shows only its background.
    const Style now = styleFor(attribute, bright_);
    const Style before = styleFor(oldAttribute, sentBright_);
    if (isBlank(glyph) && isBlank(oldGlyph)) return now.background != before.background;
    if (glyph != oldGlyph) return true;
    return now != before;
}

void FrameRenderer::setStyle(Style style, bool blankGlyph, std::string& out) {
    if (blankGlyph && styleKnown_) {
        // The foreground and blinking of a blank cannot be seen; keep them.
        style.foreground = style_.foreground;
        style.blink = style_.blink;
    }
    if (styleKnown_ && style == style_) return;

    out += "\x1b[";
    if (!styleKnown_) {
        out += style.blink ? "0;5;" : "0;";
        appendForeground(out, mode_, style.foreground);
        out += ';';
        appendBackground(out, mode_, style.background);
    } else {
        bool first = true;
        auto separate = [&] {
            if (!first) out += ';';
            first = false;
        };
        if (style.blink != style_.blink) {
            separate();
            out += style.blink ? "5" : "25";
        }
        if (style.foreground != style_.foreground) {
            separate();
            appendForeground(out, mode_, style.foreground);
        }
        if (style.background != style_.background) {
            separate();
            appendBackground(out, mode_, style.background);
        }
    }
    out += 'm';
    style_ = style;
    styleKnown_ = true;
}

void FrameRenderer::writeCell(int row, int column, std::string& out) {
    const auto offset = static_cast<std::size_t>(cellOffset(row, column));
    const std::uint8_t glyph = page_[offset];
    setStyle(styleOf(page_[offset + 1]), isBlank(glyph), out);
    out += cp437::toUtf8(glyph);
    if (column >= size_.columns) {
        cursorRow_ = 0;  // the terminal may hold the cursor here or wrap; don't rely on either
    } else {
        cursorRow_ = row;
        cursorColumn_ = column + 1;
    }
}

void FrameRenderer::moveTo(int row, int column, std::string& out) {
    if (cursorRow_ == row && cursorColumn_ == column) return;
    if (cursorRow_ == row && cursorColumn_ < column) {
        const int gap = column - cursorColumn_;
        // Rewriting a short unchanged run costs less than a jump when it needs
        // no colour change.
        if (styleKnown_ && gap <= 8) {
            std::size_t cost = 0;
            bool sameStyle = true;
            for (int c = cursorColumn_; c < column && sameStyle; ++c) {
                const auto offset = static_cast<std::size_t>(cellOffset(row, c));
                Style style = styleOf(page_[offset + 1]);
                if (isBlank(page_[offset])) {
                    sameStyle = style.background == style_.background;
                } else {
                    sameStyle = style == style_;
                }
                cost += cp437::toUtf8(page_[offset]).size();
            }
            if (sameStyle && cost <= cursorForwardCost(gap)) {
                for (int c = cursorColumn_; c < column; ++c) writeCell(row, c, out);
                return;
            }
        }
        out += "\x1b[";
        if (gap != 1) appendNumber(out, gap);
        out += 'C';
        cursorColumn_ = column;
        return;
    }
    appendCursorPosition(out, row, column);
    cursorRow_ = row;
    cursorColumn_ = column;
}

void FrameRenderer::changedCells(std::string& out) {
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            if (!cellDiffers(row, column)) continue;
            moveTo(row, column, out);
            writeCell(row, column, out);
        }
    }
    sent_ = page_;
    sentBright_ = bright_;
}

void FrameRenderer::fullFrame(std::string& out) {
    out += kClear;
    styleKnown_ = false;
    cursorRow_ = 1;
    cursorColumn_ = 1;
    for (int row = 1; row <= kRows; ++row) {
        moveTo(row, 1, out);
        for (int column = 1; column <= kColumns; ++column) writeCell(row, column, out);
    }
    sent_ = page_;
    sentBright_ = bright_;
    sentValid_ = true;
}

void FrameRenderer::noticeFrame(std::string& out) {
    out += kClear;
    styleKnown_ = false;
    cursorRow_ = 0;
    sentValid_ = false;
    noticeShown_ = true;
    if (size_.rows < 1 || size_.columns < 1) return;

    std::vector<std::string> lines;
    if (size_.rows >= 2) lines.emplace_back("Terminal too small");
    lines.push_back("needs " + std::to_string(kColumns) + " x " + std::to_string(kRows) + ", has " +
                    std::to_string(size_.columns) + " x " + std::to_string(size_.rows));
    const int top = (size_.rows - static_cast<int>(lines.size())) / 2 + 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        if (static_cast<int>(line.size()) > size_.columns) line.resize(static_cast<std::size_t>(size_.columns));
        const int left = (size_.columns - static_cast<int>(line.size())) / 2 + 1;
        appendCursorPosition(out, top + static_cast<int>(i), left);
        out += line;
    }
}

}  // namespace ba
