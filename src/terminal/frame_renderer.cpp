#include "terminal/frame_renderer.h"

#include <algorithm>
#include <cstring>
#include <optional>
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

std::size_t digits(int value) { return std::to_string(value).size(); }

// Bytes of a sequence ESC [ n F that leaves n out when it is 1.
std::size_t countedSequenceCost(int count) { return count == 1 ? 3 : 3 + digits(count); }

constexpr std::string_view kClear = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view kGraphicsSet = "\x1b(0";
constexpr std::string_view kAsciiSet = "\x1b(B";

// The DEC special graphics character that draws line-drawing glyph `glyph`
// of code page 437, or 0 for a glyph that is none of them.
char lineDrawingCharacter(std::uint8_t glyph) {
    switch (glyph) {
    case 0xC4: return 'q';  // horizontal
    case 0xB3: return 'x';  // vertical
    case 0xDA: return 'l';  // corners: top left, top right, bottom left, bottom right
    case 0xBF: return 'k';
    case 0xC0: return 'm';
    case 0xD9: return 'j';
    case 0xC3: return 't';  // tees: from the left, from the right, down, up
    case 0xB4: return 'u';
    case 0xC2: return 'w';
    case 0xC1: return 'v';
    case 0xC5: return 'n';  // cross
    default: return 0;
    }
}

// ASCII characters that the DEC graphics set draws as something else.
bool graphicsReplaces(std::string_view utf8) { return utf8.size() == 1 && utf8[0] >= 0x5F && utf8[0] <= 0x7E; }

// Roughly the bytes that writing the cells of a row for which `write` holds
// takes: one a cell, and a cursor jump for each run of them.
template <typename Predicate>
int rowCost(Predicate write) {
    constexpr int kJump = 6;
    int cost = 0;
    bool inRun = false;
    for (int column = 1; column <= kColumns; ++column) {
        const bool written = write(column);
        if (written) cost += inRun ? 1 : 1 + kJump;
        inRun = written;
    }
    return cost;
}

// A blank cell that shows background `background` when bit 7 means a bright background
// (`bright`); nothing when it cannot show it.
std::optional<std::uint8_t> blankAttribute(int background, bool bright) {
    if (background < 8) return static_cast<std::uint8_t>(background << 4);
    if (!bright) return std::nullopt;
    return static_cast<std::uint8_t>(0x80 | ((background - 8) << 4));
}

}  // namespace

FrameRenderer::FrameRenderer(ColourMode mode, TerminalSize size, TerminalTraits traits)
    : mode_(mode), size_(size), traits_(traits) {
    for (std::size_t i = 0; i < page_.size(); i += 2) {
        page_[i] = ' ';
        page_[i + 1] = 0x07;
    }
}

bool FrameRenderer::showingNotice() const { return size_.rows < kRows || size_.columns < kColumns; }

int FrameRenderer::pageTop() const { return size_.rows > kRows ? (size_.rows - kRows) / 2 : 0; }

int FrameRenderer::pageLeft() const { return size_.columns > kColumns ? (size_.columns - kColumns) / 2 : 0; }

void FrameRenderer::appendPosition(std::string& out, int row, int column) const {
    appendCursorPosition(out, row + pageTop(), column + pageLeft());
}

void FrameRenderer::resize(TerminalSize size) {
    size_ = size;
    invalidate();
}

void FrameRenderer::invalidate() {
    sentValid_ = false;
    noticeShown_ = false;
    marginTop_ = marginBottom_ = 0;
    charset_ = Charset::Unknown;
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
    scrollMovedRows(out);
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

bool FrameRenderer::sameCell(int row, int column, int sentRow) const {
    const auto offset = static_cast<std::size_t>(cellOffset(row, column));
    const auto sentOffset = static_cast<std::size_t>(cellOffset(sentRow, column));
    const std::uint8_t glyph = page_[offset], oldGlyph = sent_[sentOffset];
    const std::uint8_t attribute = page_[offset + 1], oldAttribute = sent_[sentOffset + 1];
    if (glyph == oldGlyph && attribute == oldAttribute && bright_ == sentBright_) return true;

    // Compare what shows: a blank shows only its background.
    const Style now = styleFor(attribute, bright_);
    const Style before = styleFor(oldAttribute, sentBright_);
    if (isBlank(glyph) && isBlank(oldGlyph)) return now.background == before.background;
    if (glyph != oldGlyph) return false;
    return now == before;
}

bool FrameRenderer::cellDiffers(int row, int column) const {
    return staleRow_[static_cast<std::size_t>(row - 1)] || !sameCell(row, column, row);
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

void FrameRenderer::selectGraphics(bool graphics, std::string& out) {
    const Charset wanted = graphics ? Charset::Graphics : Charset::Ascii;
    if (charset_ == wanted) return;
    out += graphics ? kGraphicsSet : kAsciiSet;
    charset_ = wanted;
}

void FrameRenderer::writeCell(int row, int column, std::string& out) {
    const auto offset = static_cast<std::size_t>(cellOffset(row, column));
    const std::uint8_t glyph = page_[offset];
    setStyle(styleOf(page_[offset + 1]), isBlank(glyph), out);
    const char lineDrawing = traits_.lineDrawing ? lineDrawingCharacter(glyph) : 0;
    if (lineDrawing != 0) {
        selectGraphics(true, out);
        out += lineDrawing;
    } else {
        const std::string_view utf8 = cp437::toUtf8(glyph);
        if (traits_.lineDrawing && graphicsReplaces(utf8)) selectGraphics(false, out);
        out += utf8;
    }
    if (column + pageLeft() >= size_.columns) {
        cursorRow_ = 0;  // the terminal may hold the cursor here or wrap; don't rely on either
    } else {
        cursorRow_ = row;
        cursorColumn_ = column + 1;
    }
}

std::size_t FrameRenderer::glyphCost(int row, int column) const {
    const std::uint8_t glyph = page_[static_cast<std::size_t>(cellOffset(row, column))];
    if (traits_.lineDrawing && lineDrawingCharacter(glyph) != 0) {
        return charset_ == Charset::Graphics ? 1 : 1 + kGraphicsSet.size();
    }
    const std::string_view utf8 = cp437::toUtf8(glyph);
    if (traits_.lineDrawing && graphicsReplaces(utf8) && charset_ != Charset::Ascii) return 1 + kAsciiSet.size();
    return utf8.size();
}

int FrameRenderer::eraseRun(int row, int column, const RowChanges& changes, int& runEnd, std::string& out) {
    runEnd = column;
    if (!traits_.eraseInColour) return 0;
    const auto at = [&](int c) { return static_cast<std::size_t>(cellOffset(row, c)); };
    if (!isBlank(page_[at(column)])) return 0;
    const Style style = styleOf(page_[at(column) + 1]);
    // The blank run of this background, up to its last cell that changed.
    int last = column;
    for (int c = column; c <= kColumns && isBlank(page_[at(c)]) && styleOf(page_[at(c) + 1]).background == style.background; ++c) {
        if (changes.differs[static_cast<std::size_t>(c)]) last = c;
    }
    runEnd = last;
    const int count = last - column + 1;
    const bool more = changes.last > last;
    // The cursor stays where the erasing starts: anything after it needs a jump.
    const std::size_t cost = countedSequenceCost(count) + (more ? countedSequenceCost(count) : 0);
    std::size_t writing = 0;
    for (int c = column; c <= last; ++c) writing += glyphCost(row, c);
    if (cost >= writing) return 0;
    moveTo(row, column, out);
    setStyle(style, true, out);
    out += "\x1b[";
    if (count != 1) appendNumber(out, count);
    out += 'X';
    return count;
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
                cost += glyphCost(row, c);
            }
            if (sameStyle && cost <= countedSequenceCost(gap)) {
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
    appendPosition(out, row, column);
    cursorRow_ = row;
    cursorColumn_ = column;
}

void FrameRenderer::changedCells(std::string& out) {
    RowChanges changes;
    for (int row = 1; row <= kRows; ++row) {
        const auto offset = static_cast<std::size_t>(cellOffset(row, 1));
        if (!staleRow_[static_cast<std::size_t>(row - 1)] && bright_ == sentBright_ &&
            std::memcmp(page_.data() + offset, sent_.data() + offset, 2 * kColumns) == 0) {
            continue;
        }
        changes.last = 0;
        const bool stale = staleRow_[static_cast<std::size_t>(row - 1)];
        for (int column = 1; column <= kColumns; ++column) {
            // Cells stored alike show alike under the same blink setting;
            // only the others are compared by what they show.
            const std::size_t cell = offset + static_cast<std::size_t>(2 * (column - 1));
            const bool stored = bright_ == sentBright_ && page_[cell] == sent_[cell] && page_[cell + 1] == sent_[cell + 1];
            const bool differs = stale || (!stored && !sameCell(row, column, row));
            changes.differs[static_cast<std::size_t>(column)] = differs;
            if (differs) changes.last = column;
        }
        // Past a blank run that was not worth erasing, its cells are written.
        int writtenUpTo = 0;
        for (int column = 1; column <= changes.last;) {
            int runEnd = column;
            if (!changes.differs[static_cast<std::size_t>(column)]) {
                ++column;
                continue;
            }
            if (column > writtenUpTo) {
                if (const int erased = eraseRun(row, column, changes, runEnd, out); erased > 0) {
                    column += erased;
                    continue;
                }
                writtenUpTo = runEnd;
            }
            moveTo(row, column, out);
            writeCell(row, column, out);
            ++column;
        }
    }
    sent_ = page_;
    sentBright_ = bright_;
    staleRow_.fill(false);
}

void FrameRenderer::scrollMovedRows(std::string& out) {
    if (bright_ != sentBright_) return;
    // On a wider terminal rows scroll whole: the black either side of the
    // page would come in in other colours. The cells are written instead.
    if (size_.columns != kColumns) return;
    constexpr auto rowBytes = static_cast<std::size_t>(2 * kColumns);
    const auto pageRow = [&](int row) { return page_.data() + static_cast<std::size_t>(cellOffset(row, 1)); };
    const auto sentRow = [&](int row) { return sent_.data() + static_cast<std::size_t>(cellOffset(row, 1)); };
    std::array<int, kRows> changed{};  // the rows that changed, in order
    std::size_t changedCount = 0;
    for (int row = 1; row <= kRows; ++row) {
        if (std::memcmp(pageRow(row), sentRow(row), rowBytes) != 0) changed[changedCount++] = row;
    }
    if (changedCount == 0) return;

    // Shifts under which changed rows find their old contents, by how many
    // do; the few with most are costed.
    constexpr int kShifts = 2 * kRows - 1;
    std::array<int, kShifts> matches{};
    for (int lines = 1 - kRows; lines < kRows; ++lines) {
        if (lines == 0) continue;
        for (std::size_t i = 0; i < changedCount; ++i) {
            const int row = changed[i];
            const int from = row + lines;
            if (from >= 1 && from <= kRows && !staleRow_[static_cast<std::size_t>(from - 1)] &&
                std::memcmp(pageRow(row), sentRow(from), rowBytes) == 0) {
                ++matches[static_cast<std::size_t>(lines + kRows - 1)];
            }
        }
    }
    std::array<int, 3> candidates{};
    for (int& candidate : candidates) {
        const auto most = std::max_element(matches.begin(), matches.end());
        if (*most == 0) break;
        candidate = static_cast<int>(most - matches.begin()) - (kRows - 1);
        *most = 0;
    }
    if (candidates[0] == 0) return;

    // The background most blanks of the page show: what a terminal that
    // erases in colour is asked to fill scrolled-in rows with.
    std::array<int, 16> blanks{};
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const auto offset = static_cast<std::size_t>(cellOffset(row, column));
            if (isBlank(page_[offset])) ++blanks[styleOf(page_[offset + 1]).background];
        }
    }
    fill_ = static_cast<int>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
    const bool fillKnown = traits_.eraseInColour && size_.columns == kColumns && blankAttribute(fill_, bright_);

    // Bytes to write, summed over rows 1..r: as things stand, for the rows
    // scrolled in, and for the rows under a shift.
    std::array<int, kRows + 1> asIs{}, incoming{};
    for (int row = 1; row <= kRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        asIs[r] = asIs[r - 1] + rowCost([&](int column) { return cellDiffers(row, column); });
        incoming[r] = incoming[r - 1] + rowCost([&](int column) {
                          const auto offset = static_cast<std::size_t>(cellOffset(row, column));
                          return !(fillKnown && isBlank(page_[offset]) && styleOf(page_[offset + 1]).background == fill_);
                      });
    }
    int bestGain = 0, bestTop = 0, bestBottom = 0, bestLines = 0;
    for (const int lines : candidates) {
        if (lines == 0) break;
        std::array<int, kRows + 1> moved{};
        for (int row = 1; row <= kRows; ++row) {
            const int from = row + lines;
            int cost = 0;
            if (from >= 1 && from <= kRows) {
                const bool stale = staleRow_[static_cast<std::size_t>(from - 1)];
                if (stale || std::memcmp(pageRow(row), sentRow(from), rowBytes) != 0) {
                    cost = rowCost([&](int column) { return stale || !sameCell(row, column, from); });
                }
            }
            moved[static_cast<std::size_t>(row)] = moved[static_cast<std::size_t>(row - 1)] + cost;
        }
        // Rows top..bottom scroll by `lines` (up when positive): the rows
        // whose old contents lie in the band show them moved, the others
        // (the `span` rows at one end) come in.
        const int span = lines > 0 ? lines : -lines;
        const auto sum = [](const std::array<int, kRows + 1>& totals, int from, int to) {
            return totals[static_cast<std::size_t>(to)] - totals[static_cast<std::size_t>(from - 1)];
        };
        for (int top = 1; top + span <= kRows; ++top) {
            for (int bottom = top + span; bottom <= kRows; ++bottom) {
                const int after = lines > 0 ? sum(moved, top, bottom - span) + sum(incoming, bottom - span + 1, bottom)
                                            : sum(incoming, top, top + span - 1) + sum(moved, top + span, bottom);
                const int gain = sum(asIs, top, bottom) - after;
                if (gain > bestGain) {
                    bestGain = gain;
                    bestTop = top;
                    bestBottom = bottom;
                    bestLines = lines;
                }
            }
        }
    }
    // A scroll costs a dozen bytes or so of its own.
    if (bestGain > 16) scroll(bestTop, bestBottom, bestLines, out);
}

void FrameRenderer::scroll(int top, int bottom, int lines, std::string& out) {
    const std::optional<std::uint8_t> fillAttribute =
        traits_.eraseInColour && size_.columns == kColumns ? blankAttribute(fill_, bright_) : std::nullopt;
    if (fillAttribute) {
        Style fill = style_;
        fill.background = static_cast<std::uint8_t>(fill_);
        setStyle(fill, true, out);
    } else {
        // Rows come in blank in the default colours (on wider terminals, so
        // do the columns right of the screen); the rows are written whole.
        out += "\x1b[0m";
        styleKnown_ = false;
    }
    if (marginTop_ != top || marginBottom_ != bottom) {
        out += "\x1b[";
        if (top + pageTop() != 1 || bottom + pageTop() != size_.rows) {
            appendNumber(out, top + pageTop());
            out += ';';
            appendNumber(out, bottom + pageTop());
        }
        out += 'r';
        marginTop_ = top;
        marginBottom_ = bottom;
        // Setting the margins homes the cursor to the terminal's corner.
        cursorRow_ = pageTop() == 0 && pageLeft() == 0 ? 1 : 0;
        cursorColumn_ = 1;
    }
    const int span = lines > 0 ? lines : -lines;
    if (traits_.scrollLines) {
        out += "\x1b[";
        if (span != 1) appendNumber(out, span);
        out += lines > 0 ? 'S' : 'T';
    } else {
        // Index at the bottom margin, reverse index at the top one.
        const int edge = lines > 0 ? bottom : top;
        appendPosition(out, edge, 1);
        cursorRow_ = edge;
        cursorColumn_ = 1;
        for (int i = 0; i < span; ++i) out += lines > 0 ? "\x1b" "D" : "\x1b" "M";
    }

    // What the terminal shows now.
    const Page old = sent_;
    const std::array<bool, kRows> oldStale = staleRow_;
    constexpr auto rowBytes = static_cast<std::size_t>(2 * kColumns);
    for (int row = top; row <= bottom; ++row) {
        const int from = row + lines;
        const auto r = static_cast<std::size_t>(row - 1);
        std::uint8_t* cells = sent_.data() + static_cast<std::size_t>(cellOffset(row, 1));
        if (from >= top && from <= bottom) {
            std::copy_n(old.data() + static_cast<std::size_t>(cellOffset(from, 1)), rowBytes, cells);
            staleRow_[r] = oldStale[static_cast<std::size_t>(from - 1)];
        } else if (fillAttribute) {
            for (std::size_t i = 0; i < rowBytes; i += 2) {
                cells[i] = ' ';
                cells[i + 1] = *fillAttribute;
            }
            staleRow_[r] = false;
        } else {
            staleRow_[r] = true;
        }
    }
}

void FrameRenderer::paintSurround(std::string& out) {
    const int top = pageTop(), left = pageLeft();
    if (size_.rows == kRows && size_.columns == kColumns) return;
    Style black;
    black.background = 0;
    setStyle(black, true, out);
    if (traits_.eraseInColour) {
        out += "\x1b[2J";  // the page's cells are all written after it
        return;
    }
    const auto blanks = [&](int terminalRow, int column, int count) {
        if (count <= 0) return;
        appendCursorPosition(out, terminalRow, column);
        out.append(static_cast<std::size_t>(count), ' ');
    };
    for (int row = 1; row <= size_.rows; ++row) {
        if (row <= top || row > top + kRows) {
            blanks(row, 1, size_.columns);
        } else {
            blanks(row, 1, left);
            blanks(row, left + kColumns + 1, size_.columns - left - kColumns);
        }
    }
}

void FrameRenderer::fullFrame(std::string& out) {
    out += kClear;
    styleKnown_ = false;
    paintSurround(out);
    // Home after the clear, unless the surround was painted.
    cursorRow_ = size_ == TerminalSize{kRows, kColumns} ? 1 : 0;
    cursorColumn_ = 1;
    // Cleared in the default colours, which no cell has: every cell is written.
    staleRow_.fill(true);
    sentBright_ = bright_;
    changedCells(out);
    sentValid_ = true;
}

void FrameRenderer::noticeFrame(std::string& out) {
    out += kClear;
    if (traits_.lineDrawing) selectGraphics(false, out);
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
