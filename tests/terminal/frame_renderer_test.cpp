// The frame renderer: what a terminal shows after replaying its bytes, and how
// few bytes it takes to get there.
#include <gtest/gtest.h>

#include <random>

#include "terminal/palette.h"
#include "terminal/frame_renderer.h"
#include "console/text_screen.h"
#include "terminal/render_virtual_terminal.h"
#include "support/page_on_screen.h"

namespace ba {
namespace {


using testing::VirtualTerminal;

constexpr ColourMode kModes[] = {ColourMode::Standard16, ColourMode::Cube256, ColourMode::TrueColour};



// Every cell of the terminal shows the page's glyph in the page's colours.
::testing::AssertionResult showsPage(const VirtualTerminal& vt, const Page& page, bool bright, ColourMode mode) {
    const std::string mismatch =
        testing::pageMismatch(page, bright, mode, [&](int row, int column) { return &vt.at(row, column); });
    if (mismatch.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << mismatch;
}

// The same with the page standing `top` rows down and `left` columns in.
::testing::AssertionResult showsPageAt(const VirtualTerminal& vt, const Page& page, bool bright, ColourMode mode, int top,
                                       int left) {
    const std::string mismatch = testing::pageMismatch(
        page, bright, mode, [&](int row, int column) { return &vt.at(row + top, column + left); });
    if (mismatch.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << mismatch;
}

// Every cell of the terminal outside the page, standing at (top, left), is a
// blank of background `black`.
::testing::AssertionResult blackAround(const VirtualTerminal& vt, int rows, int columns, int top, int left, int black) {
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            if (row > top && row <= top + kRows && column > left && column <= left + kColumns) continue;
            const VirtualTerminal::Cell& cell = vt.at(row, column);
            if (cell.glyph != U' ' || cell.background != black)
                return ::testing::AssertionFailure() << "cell " << row << "," << column << " background " << cell.background;
        }
    }
    return ::testing::AssertionSuccess();
}

// How many control sequences of `bytes` end in `final`.
int countSequences(std::string_view bytes, char final) {
    int count = 0;
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos; at = bytes.find("\x1b[", at + 1)) {
        const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
        if (end != std::string_view::npos && bytes[end] == final) ++count;
    }
    return count;
}

Page blankPage(std::uint8_t attribute = 0x07) {
    Page page{};
    for (std::size_t i = 0; i < page.size(); i += 2) {
        page[i] = ' ';
        page[i + 1] = attribute;
    }
    return page;
}

void put(Page& page, int row, int column, std::uint8_t glyph, std::uint8_t attribute) {
    const auto offset = static_cast<std::size_t>(cellOffset(row, column));
    page[offset] = glyph;
    page[offset + 1] = attribute;
}

// A page like the program's: a title bar, frames, names and a bright row.
Page samplePage() {
    Page page = blankPage(0x00);
    const std::string title = "\xDB\xB2\xB1\xB0  Boardatlas";
    for (std::size_t i = 0; i < title.size(); ++i) put(page, 1, static_cast<int>(i) + 1, static_cast<std::uint8_t>(title[i]), 0x1B);
    for (int column = 1; column <= kColumns; ++column) {
        put(page, 2, column, 0xC4, 0x19);
        put(page, 12, column, static_cast<std::uint8_t>(column), 0x8F);  // glyphs 1..80 on a bright background
    }
    for (int row = 3; row <= kRows; ++row) put(page, row, 80, 0xB3, 0x07);
    return page;
}

TEST(FrameRenderer, FirstFrameShowsEveryCellInEachColourMode) {
    for (const ColourMode mode : kModes) {
        for (const bool bright : {false, true}) {
            FrameRenderer renderer(mode);
            VirtualTerminal vt(25, 80);
            const Page page = samplePage();
            vt.feed(renderer.render(page, bright));
            EXPECT_TRUE(showsPage(vt, page, bright, mode)) << "mode " << int(mode) << " bright " << bright;
        }
    }
}

TEST(FrameRenderer, UnchangedFrameSendsNothing) {
    for (const ColourMode mode : kModes) {
        FrameRenderer renderer(mode);
        const Page page = samplePage();
        EXPECT_FALSE(renderer.render(page, true).empty());
        EXPECT_EQ(renderer.render(page, true), "");
        EXPECT_EQ(renderer.render(page, true), "");
    }
}

TEST(FrameRenderer, OneChangedCellTakesAFewBytes) {
    FrameRenderer renderer(ColourMode::TrueColour);
    Page page = samplePage();
    VirtualTerminal vt(25, 80);
    vt.feed(renderer.render(page, true));

    put(page, 14, 17, 16, 0x1B);  // a jump, new colours and a glyph
    std::string bytes = renderer.render(page, true);
    vt.feed(bytes);
    EXPECT_LE(bytes.size(), 45u) << bytes;
    EXPECT_TRUE(showsPage(vt, page, true, ColourMode::TrueColour));

    // Further cells in those colours: only a jump and the glyph.
    for (const auto& [row, column] : {std::pair{14, 30}, std::pair{20, 40}, std::pair{20, 41}}) {
        put(page, row, column, 'y', 0x1B);
        bytes = renderer.render(page, true);
        vt.feed(bytes);
        EXPECT_LE(bytes.size(), 9u) << bytes;
        EXPECT_TRUE(showsPage(vt, page, true, ColourMode::TrueColour));
    }
}

TEST(FrameRenderer, ColourIsSetOnlyWhereItChanges) {
    FrameRenderer renderer(ColourMode::Standard16);
    Page page = blankPage();
    renderer.render(page, true);
    // One run of text in one colour: a single SGR for the whole run.
    for (int column = 10; column < 30; ++column) put(page, 5, column, 'a', 0x1E);
    const std::string bytes = renderer.render(page, true);
    EXPECT_EQ(countSequences(bytes, 'm'), 1) << bytes;
    EXPECT_EQ(bytes.size(), std::string("\x1b[5;10H\x1b[93;44m").size() + 20) << bytes;
}

// The kinds of terminal the renderer tells apart, each with a model that
// erases as that kind does.
struct TraitsCase {
    const char* name;
    TerminalTraits traits;
};
constexpr TraitsCase kTraits[] = {
    {"plain", {}},
    {"linux console", {.eraseInColour = true}},
    {"line drawing, no erase in colour", {.lineDrawing = true, .scrollLines = true}},
    {"xterm", {.lineDrawing = true, .scrollLines = true, .eraseInColour = true}},
};

VirtualTerminal terminalFor(const TerminalTraits& traits, int rows = 25, int columns = 80) {
    VirtualTerminal vt(rows, columns);
    vt.setEraseInColour(traits.eraseInColour);
    return vt;
}

// Rows top..bottom of `page` moved up by `lines` (down when negative), the
// rows that come in filled with `fill`.
void moveRows(Page& page, int top, int bottom, int lines, std::uint8_t fill) {
    const Page old = page;
    for (int row = top; row <= bottom; ++row) {
        const int from = row + lines;
        for (int column = 1; column <= kColumns; ++column) {
            const auto to = static_cast<std::size_t>(cellOffset(row, column));
            if (from >= top && from <= bottom) {
                const auto at = static_cast<std::size_t>(cellOffset(from, column));
                page[to] = old[at];
                page[to + 1] = old[at + 1];
            } else {
                page[to] = static_cast<std::uint8_t>(column % 7 == 0 ? 0xC4 : ' ');
                page[to + 1] = fill;
            }
        }
    }
}

// Frames of random edits and random blocks of rows moved up or down, in
// every colour mode on every kind of terminal: after each frame the model
// shows the page.
TEST(FrameRenderer, RandomEditsAndMovedRowsKeepEveryKindOfTerminalInStep) {
    std::mt19937 random(19);
    for (const TraitsCase& kind : kTraits) {
        for (const ColourMode mode : kModes) {
            FrameRenderer renderer(mode, {}, kind.traits);
            VirtualTerminal vt = terminalFor(kind.traits);
            Page page = samplePage();
            bool bright = true;
            vt.feed(renderer.render(page, bright));
            for (int frame = 0; frame < 150; ++frame) {
                if (frame % 3 != 2) {
                    const int top = std::uniform_int_distribution<int>(1, 20)(random);
                    const int bottom = std::uniform_int_distribution<int>(top + 1, 25)(random);
                    const int most = bottom - top;
                    int lines = std::uniform_int_distribution<int>(-most, most)(random);
                    if (lines == 0) lines = 1;
                    moveRows(page, top, bottom, lines, static_cast<std::uint8_t>(random() & 0xFF));
                }
                const int edits = std::uniform_int_distribution<int>(0, 12)(random);
                for (int e = 0; e < edits; ++e) {
                    const int offset = std::uniform_int_distribution<int>(0, 3999)(random);
                    page[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(random());
                }
                if (frame % 41 == 40) bright = !bright;
                vt.feed(renderer.render(page, bright));
                ASSERT_TRUE(showsPage(vt, page, bright, mode)) << kind.name << " mode " << int(mode) << " frame " << frame;
            }
        }
    }
}

// A map-like page: rows of boxes three rows high under a title bar.
Page boxesPage() {
    Page page = blankPage(0x00);
    for (int column = 1; column <= kColumns; ++column) put(page, 1, column, 'T', 0x1B);
    for (int row = 2; row <= kRows; ++row) {
        for (int box = 0; box < 5; ++box) {
            const int left = box * 16 + 1;
            const int kind = (row - 2) % 3;
            const std::uint8_t attribute = static_cast<std::uint8_t>(0x07 + ((row - 2) / 3 + box) % 3);
            put(page, row, left, kind == 0 ? 0xDA : kind == 1 ? 0xB3 : 0xC0, attribute);
            put(page, row, left + 15, kind == 0 ? 0xBF : kind == 1 ? 0xB3 : 0xD9, attribute);
            for (int column = left + 1; column < left + 15; ++column) {
                const char name = static_cast<char>('a' + (row * 5 + column) % 26);
                put(page, row, column, kind == 1 ? (column - left < 10 ? name : ' ') : 0xC4, attribute);
            }
        }
    }
    return page;
}

TEST(FrameRenderer, RowsMovedAsABlockAreScrolledAndOnlyTheIncomingRowsDrawn) {
    for (const TraitsCase& kind : kTraits) {
        SCOPED_TRACE(kind.name);
        FrameRenderer renderer(ColourMode::TrueColour, {}, kind.traits);
        VirtualTerminal vt = terminalFor(kind.traits);
        Page page = boxesPage();
        vt.feed(renderer.render(page, true));

        for (const int lines : {3, -3, 6, -3}) {
            moveRows(page, 2, kRows, lines, 0x00);
            const std::string bytes = renderer.render(page, true);
            vt.feed(bytes);
            ASSERT_TRUE(showsPage(vt, page, true, ColourMode::TrueColour)) << lines;
            EXPECT_EQ(vt.marginTop(), 2) << "the title bar scrolled too: " << bytes;
            // The scroll and the incoming rows: not much more than their
            // share of the 24 rows of a whole repaint.
            const std::size_t whole = FrameRenderer(ColourMode::TrueColour, {}, kind.traits).render(page, true).size();
            EXPECT_LT(bytes.size() * 24, whole * static_cast<std::size_t>(std::abs(lines) + 2)) << lines << ": " << bytes;
        }
    }
}

TEST(FrameRenderer, MarginsAreSetOnceWhileTheyStayTheSame) {
    const TerminalTraits xterm = kTraits[3].traits;
    FrameRenderer renderer(ColourMode::Standard16, {}, xterm);
    Page page = boxesPage();
    renderer.render(page, true);
    moveRows(page, 2, kRows, 3, 0x00);
    EXPECT_NE(renderer.render(page, true).find("r\x1b[3S"), std::string::npos);
    moveRows(page, 2, kRows, -3, 0x00);
    const std::string second = renderer.render(page, true);
    EXPECT_EQ(countSequences(second, 'r'), 0) << second;
    EXPECT_NE(second.find("\x1b[3T"), std::string::npos) << second;
}

TEST(FrameRenderer, WithoutScrollByLinesItIndexesAtTheMargin) {
    FrameRenderer renderer(ColourMode::Standard16, {}, TerminalTraits{});
    Page page = boxesPage();
    renderer.render(page, true);
    moveRows(page, 2, kRows, 3, 0x00);
    const std::string up = renderer.render(page, true);
    EXPECT_NE(up.find("\x1b[25H\x1b" "D\x1b" "D\x1b" "D"), std::string::npos) << up;
    moveRows(page, 2, kRows, -3, 0x00);
    const std::string down = renderer.render(page, true);
    EXPECT_NE(down.find("\x1b[2H\x1bM\x1bM\x1bM"), std::string::npos) << down;
    EXPECT_EQ(up.find("\x1b(0"), std::string::npos) << "no DEC graphics on an unknown terminal";
}

// On a larger terminal the page stands centred and the rest stays black
// while rows move: on a wider one the rows are written, as scrolling whole
// rows would bring other colours in beside the page; on one only taller they
// scroll within margins round the page's rows.
TEST(FrameRenderer, MovedRowsOnALargerTerminalKeepThePageCentredInBlack) {
    const struct {
        int rows, columns;
        bool scrolls;
    } sizes[] = {{30, 100, false}, {40, 80, true}};
    for (const auto& size : sizes) {
        for (const TraitsCase& kind : kTraits) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(size.columns) + " x " + std::to_string(size.rows));
            FrameRenderer renderer(ColourMode::Cube256, {size.rows, size.columns}, kind.traits);
            VirtualTerminal vt = terminalFor(kind.traits, size.rows, size.columns);
            const int top = (size.rows - kRows) / 2, left = (size.columns - kColumns) / 2;
            Page page = boxesPage();
            vt.feed(renderer.render(page, true));
            const int black = vt.at(top + 2, left + 2).background;  // a blank of the page on black
            moveRows(page, 2, kRows, 3, 0x40);
            const std::string bytes = renderer.render(page, true);
            vt.feed(bytes);
            ASSERT_TRUE(showsPageAt(vt, page, true, ColourMode::Cube256, top, left));
            EXPECT_TRUE(blackAround(vt, size.rows, size.columns, top, left, black));
            EXPECT_EQ(countSequences(bytes, 'r') > 0, size.scrolls) << bytes;
            if (size.scrolls) {
                EXPECT_EQ(vt.marginTop(), top + 2);
            }
        }
    }
}

// A blank (a space, NUL or 0xFF) shows only its background: changing its
// foreground or blink, or one blank for another, sends nothing; a glyph for a
// blank of the same background is sent.
TEST(FrameRenderer, ABlankShowsOnlyItsBackground) {
    const struct {
        std::uint8_t glyph, attribute, newGlyph, newAttribute;
        bool sends;
    } cases[] = {
        {' ', 0x1F, ' ', 0x1E, false},
        {0x00, 0x1F, 0x00, 0x14, false},
        {0xFF, 0x1F, 0xFF, 0x1E, false},
        {0xFF, 0x1F, ' ', 0x1A, false},
        {0x00, 0x1F, 0xFF, 0x1F, false},
        {0xFF, 0x1F, 0xFF, 0x9F, false},  // blinking, on a page that blinks
        {0xFF, 0x1F, 0xFF, 0x2F, true},   // another background
        {0xFF, 0x1F, 'x', 0x1F, true},
        {'x', 0x1F, 'x', 0x1E, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.glyph) + " to " + std::to_string(c.newGlyph) + ", " + std::to_string(c.newAttribute));
        FrameRenderer renderer(ColourMode::Standard16);
        VirtualTerminal vt(25, 80);
        Page page = samplePage();
        for (int column = 20; column < 30; ++column) put(page, 6, column, c.glyph, c.attribute);
        vt.feed(renderer.render(page, false));
        for (int column = 20; column < 30; ++column) put(page, 6, column, c.newGlyph, c.newAttribute);
        const std::string bytes = renderer.render(page, false);
        vt.feed(bytes);
        EXPECT_EQ(!bytes.empty(), c.sends) << bytes;
        EXPECT_TRUE(showsPage(vt, page, false, ColourMode::Standard16));
    }
}

// Scroll margins round the whole screen are set in their short form; on a
// taller terminal they stand round the centred page's rows. A page moved
// whole, its first row with it, scrolls.
TEST(FrameRenderer, AWholePageMovedScrollsWithMarginsRoundIt) {
    const struct {
        int rows;
        const char* margins;
    } sizes[] = {{25, "\x1b[r"}, {40, "\x1b[8;32r"}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.rows);
        FrameRenderer renderer(ColourMode::Standard16, {size.rows, kColumns}, kTraits[3].traits);
        VirtualTerminal vt = terminalFor(kTraits[3].traits, size.rows, kColumns);
        Page page = boxesPage();
        vt.feed(renderer.render(page, true));
        moveRows(page, 1, kRows, 3, 0x00);
        const std::string bytes = renderer.render(page, true);
        vt.feed(bytes);
        EXPECT_TRUE(showsPageAt(vt, page, true, ColourMode::Standard16, (size.rows - kRows) / 2, 0));
        EXPECT_NE(bytes.find(std::string(size.margins) + "\x1b[3S"), std::string::npos) << bytes;
        EXPECT_EQ(countSequences(bytes, 'r'), 1) << bytes;
    }
}

// A scroll costs bytes of its own: rows that moved are scrolled only when
// that is shorter than writing the cells that changed, as a terminal one
// column wider (where nothing scrolls, the page where it was) is sent; on a
// terminal that scrolls by lines and on one that indexes alike.
TEST(FrameRenderer, RowsScrollOnlyWhereThatSavesBytes) {
    const struct {
        int rows;    // how many rows move up by one
        int length;  // glyphs on each of them
        bool scrollsIndexing, scrollsByLines;
    } cases[] = {{1, 1, false, false}, {2, 1, false, true}, {4, 1, false, true}, {12, 20, true, true}};
    for (const TraitsCase& kind : {kTraits[0], kTraits[3]}) {
        for (const auto& c : cases) {
            const bool scrolls = kind.traits.scrollLines ? c.scrollsByLines : c.scrollsIndexing;
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(c.rows) + " rows of " + std::to_string(c.length));
            FrameRenderer renderer(ColourMode::Standard16, {}, kind.traits);
            FrameRenderer writing(ColourMode::Standard16, {kRows, kColumns + 1}, kind.traits);
            VirtualTerminal vt = terminalFor(kind.traits);
            Page page = blankPage(0x07);
            constexpr int kTop = 8;
            for (int row = kTop + 1; row <= kTop + c.rows; ++row)
                for (int column = 1; column <= c.length; ++column)
                    put(page, row, column * 3, static_cast<std::uint8_t>('a' + row + column), 0x07);
            vt.feed(renderer.render(page, false));
            writing.render(page, false);
            // Up a row, a blank row coming in.
            for (int row = kTop; row <= kTop + c.rows; ++row)
                for (int column = 1; column <= kColumns; ++column)
                    put(page, row, column, row < kTop + c.rows ? page[static_cast<std::size_t>(cellOffset(row + 1, column))] : ' ', 0x07);
            const std::string bytes = renderer.render(page, false);
            const std::string written = writing.render(page, false);
            vt.feed(bytes);
            EXPECT_TRUE(showsPage(vt, page, false, ColourMode::Standard16));
            EXPECT_EQ(countSequences(bytes, 'r') > 0, scrolls) << bytes;
            if (scrolls) {
                EXPECT_LT(bytes.size(), written.size());
            } else {
                EXPECT_EQ(bytes, written);
            }
        }
    }
}

// After the plain colours a scroll may ask for (rows come in in the
// terminal's default colours), the colour is sent again before the next
// glyph, even one in the colour last sent.
TEST(FrameRenderer, TheColourIsSentAgainAfterAScrollResetIt) {
    for (const TraitsCase& kind : kTraits) {
        SCOPED_TRACE(kind.name);
        FrameRenderer renderer(ColourMode::Standard16, {}, kind.traits);
        VirtualTerminal vt = terminalFor(kind.traits);
        Page page = blankPage(0x1F);
        for (int row = 2; row <= kRows; ++row)
            for (int column = 1; column <= kColumns; ++column)
                put(page, row, column, static_cast<std::uint8_t>('A' + (row * 7 + column) % 26), 0x1F);
        vt.feed(renderer.render(page, true));
        moveRows(page, 2, kRows, 3, 0x1F);
        for (int row = 23; row <= kRows; ++row)
            for (int column = 1; column <= kColumns; ++column) put(page, row, column, 'z', 0x1F);
        vt.feed(renderer.render(page, true));
        EXPECT_TRUE(showsPage(vt, page, true, ColourMode::Standard16));
    }
}

// Frames that flip the blink setting while rows move: what shows follows
// the page on every kind of terminal.
TEST(FrameRenderer, TheBlinkSettingFlippedWhileRowsMove) {
    for (const TraitsCase& kind : kTraits) {
        SCOPED_TRACE(kind.name);
        FrameRenderer renderer(ColourMode::Cube256, {}, kind.traits);
        VirtualTerminal vt = terminalFor(kind.traits);
        Page page = boxesPage();
        for (int row = 2; row <= kRows; row += 2) put(page, row, 40, 'B', 0x9E);  // bit 7 on some rows
        bool bright = true;
        vt.feed(renderer.render(page, bright));
        for (const int lines : {3, -2, 4}) {
            moveRows(page, 2, kRows, lines, 0x8C);
            bright = !bright;
            vt.feed(renderer.render(page, bright));
            EXPECT_TRUE(showsPage(vt, page, bright, ColourMode::Cube256)) << lines;
        }
    }
}

TEST(FrameRenderer, BlankRunsAreErasedWhereThatIsShorter) {
    struct Case {
        int length;
        bool erased;
    };
    // Erasing n cells and jumping past them (ESC [ n X, ESC [ n C) against
    // writing n spaces.
    for (const Case c : {Case{3, false}, Case{8, false}, Case{9, true}, Case{40, true}}) {
        FrameRenderer renderer(ColourMode::Standard16, {}, kTraits[3].traits);
        FrameRenderer writing(ColourMode::Standard16, {}, kTraits[2].traits);  // does not erase in colour
        VirtualTerminal vt = terminalFor(kTraits[3].traits);
        Page page = samplePage();
        for (int column = 10; column < 10 + c.length; ++column) put(page, 5, column, 'x', 0x1E);
        vt.feed(renderer.render(page, true));
        writing.render(page, true);
        for (int column = 10; column < 10 + c.length; ++column) put(page, 5, column, ' ', 0x40);
        put(page, 5, 10 + c.length, 'y', 0x4F);  // something after the run
        const std::string bytes = renderer.render(page, true);
        vt.feed(bytes);
        EXPECT_TRUE(showsPage(vt, page, true, ColourMode::Standard16)) << c.length;
        EXPECT_EQ(countSequences(bytes, 'X'), c.erased ? 1 : 0) << c.length << ": " << bytes;
        const std::size_t written = writing.render(page, true).size();
        if (c.erased) {
            EXPECT_LT(bytes.size(), written) << bytes;
        } else {
            EXPECT_EQ(bytes.size(), written) << bytes;
        }
    }
}

TEST(FrameRenderer, LineDrawingGlyphsGoOutAsDecGraphicsWhereTheTerminalHasThem) {
    Page page = blankPage();
    // A frame row, then letters that the graphics set would draw as lines.
    put(page, 3, 1, 0xDA, 0x07);
    for (int column = 2; column < 40; ++column) put(page, 3, column, 0xC4, 0x07);
    put(page, 3, 40, 0xBF, 0x07);
    const std::string word = "_`jqx~ AZ";
    for (std::size_t i = 0; i < word.size(); ++i) put(page, 3, 41 + static_cast<int>(i), static_cast<std::uint8_t>(word[i]), 0x07);
    put(page, 3, 50, 0xC5, 0x07);
    put(page, 4, 1, 'q', 0x07);

    FrameRenderer graphics(ColourMode::Standard16, {}, kTraits[3].traits);
    FrameRenderer utf8(ColourMode::Standard16);
    VirtualTerminal vt(25, 80);
    const std::string bytes = graphics.render(page, false);
    vt.feed(bytes);
    EXPECT_TRUE(showsPage(vt, page, false, ColourMode::Standard16));
    EXPECT_NE(bytes.find("\x1b(0l" + std::string(38, 'q') + "k\x1b(B_`jqx~ AZ\x1b(0n"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("\u2500"), std::string::npos);
    EXPECT_NE(bytes.find("\x1b[4H\x1b(Bq"), std::string::npos) << bytes;
    EXPECT_LT(bytes.size() + 2 * 30, utf8.render(page, false).size());

    // The notice of a terminal grown too small is in plain letters again.
    graphics.resize({20, 70});
    vt.resize(20, 70);
    vt.feed(graphics.render(page, false));
    EXPECT_FALSE(vt.graphicsSelected());
    EXPECT_NE(vt.text(10).find("Terminal too small"), std::string::npos) << vt.text(10);
}

TEST(FrameRenderer, RandomEditsKeepTheTerminalInStepWithThePage) {
    std::mt19937 random(2024);
    for (const ColourMode mode : kModes) {
        FrameRenderer renderer(mode);
        VirtualTerminal vt(25, 80);
        Page page = samplePage();
        bool bright = false;
        vt.feed(renderer.render(page, bright));
        for (int frame = 0; frame < 200; ++frame) {
            const int edits = std::uniform_int_distribution<int>(0, 40)(random);
            for (int e = 0; e < edits; ++e) {
                const int offset = std::uniform_int_distribution<int>(0, 3999)(random);
                page[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(random());
            }
            if (frame % 37 == 0) bright = !bright;
            vt.feed(renderer.render(page, bright));
            ASSERT_TRUE(showsPage(vt, page, bright, mode)) << "mode " << int(mode) << " frame " << frame;
        }
    }
}

TEST(FrameRenderer, BlinkSettingRedrawsOnlyCellsWithBitSeven) {
    FrameRenderer renderer(ColourMode::Cube256);
    VirtualTerminal vt(25, 80);
    Page page = blankPage();
    put(page, 3, 3, 'A', 0x8F);
    vt.feed(renderer.render(page, false));
    EXPECT_TRUE(vt.at(3, 3).blink);

    const std::string bytes = renderer.render(page, true);
    vt.feed(bytes);
    EXPECT_TRUE(showsPage(vt, page, true, ColourMode::Cube256));
    EXPECT_FALSE(vt.at(3, 3).blink);
    EXPECT_EQ(vt.at(3, 3).background, 0x2000000 | cubeIndexFor(8));
    EXPECT_LT(bytes.size(), 40u);
}

TEST(FrameRenderer, ControlBytesInThePageReachTheTerminalAsGlyphs) {
    // A board name holding ESC ] 0 ; ... BEL (set the window title) and every
    // other byte below 32 and 127.
    FrameRenderer renderer(ColourMode::TrueColour);
    VirtualTerminal vt(25, 80);
    Page page = blankPage();
    const std::string name = "\x1b]0;owned\x07\x1b[2J\x9b" "1m";
    for (std::size_t i = 0; i < name.size(); ++i) put(page, 2, static_cast<int>(i) + 1, static_cast<std::uint8_t>(name[i]), 0x0F);
    for (int code = 0; code < 32; ++code) put(page, 3, code + 1, static_cast<std::uint8_t>(code), 0x0F);
    put(page, 3, 33, 127, 0x0F);
    const std::string bytes = renderer.render(page, false);
    vt.feed(bytes);  // fails on any control code outside the renderer's own sequences
    EXPECT_TRUE(showsPage(vt, page, false, ColourMode::TrueColour));
    EXPECT_EQ(bytes.find('\x07'), std::string::npos);
    EXPECT_EQ(bytes.find("\x1b]"), std::string::npos);
    EXPECT_EQ(vt.text(2).substr(0, 14), "\u2190]0;owned\u2022");
}

TEST(FrameRenderer, SmallTerminalShowsANoticeUntilItIsLargeEnough) {
    FrameRenderer renderer(ColourMode::TrueColour);
    VirtualTerminal vt(25, 80);
    Page page = samplePage();
    vt.feed(renderer.render(page, true));

    renderer.resize({20, 70});
    vt.resize(20, 70);
    vt.feed(renderer.render(page, true));
    std::string notice;
    int noticeRow = 0;
    for (int row = 1; row <= 20; ++row) {
        if (vt.text(row).find("has 70 x 20") != std::string::npos) {
            notice = vt.text(row);
            noticeRow = row;
        }
    }
    ASSERT_NE(noticeRow, 0) << "no notice on screen";
    EXPECT_NE(notice.find("needs 80 x 25"), std::string::npos);
    EXPECT_GE(noticeRow, 9);
    EXPECT_LE(noticeRow, 12);
    const std::size_t left = notice.find_first_not_of(' ');
    const std::size_t right = notice.size() - 1 - notice.find_last_not_of(' ');
    EXPECT_LE(left > right ? left - right : right - left, 1u) << "not centred: " << notice;

    // While too small, frames change nothing on the terminal.
    put(page, 5, 5, 'Z', 0x4E);
    EXPECT_EQ(renderer.render(page, true), "");

    renderer.resize({25, 80});
    vt.resize(25, 80);
    vt.feed(renderer.render(page, true));
    EXPECT_TRUE(showsPage(vt, page, true, ColourMode::TrueColour));
}

// A terminal larger than the page has it centred, whatever was on the
// terminal before, and black around it; one of the page's size has it as
// before.
TEST(FrameRenderer, LargerTerminalHasThePageCentredAndTheRestBlack) {
    const struct {
        int rows, columns;
    } sizes[] = {{25, 80}, {40, 120}, {30, 100}, {26, 81}, {25, 100}, {31, 80}};
    for (const auto& size : sizes) {
        for (const TraitsCase& kind : {kTraits[0], kTraits[1]}) {  // written blanks; erased in colour
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(size.columns) + " x " + std::to_string(size.rows));
            FrameRenderer renderer(ColourMode::Standard16, {size.rows, size.columns}, kind.traits);
            VirtualTerminal vt = terminalFor(kind.traits, size.rows, size.columns);
            // Leftovers of whatever was on the terminal before.
            for (int row = 1; row <= size.rows; ++row) vt.feed("\x1b[" + std::to_string(row) + "H\x1b[44m" + std::string(static_cast<std::size_t>(size.columns), '#'));
            vt.feed("\x1b[0m");
            const Page page = samplePage();
            vt.feed(renderer.render(page, true));
            const int top = (size.rows - kRows) / 2, left = (size.columns - kColumns) / 2;
            EXPECT_EQ(renderer.pageTop(), top);
            EXPECT_EQ(renderer.pageLeft(), left);
            EXPECT_TRUE(showsPageAt(vt, page, true, ColourMode::Standard16, top, left));
            EXPECT_TRUE(blackAround(vt, size.rows, size.columns, top, left, vt.at(top + 3, left + 1).background));
        }
    }
}

// After a resume or a resize the terminal is as a fresh one: the ASCII set,
// margins round the whole screen (the program gives the terminal back so
// when it stops, and a reset does the same). Whatever the renderer had
// selected and set before, the notice and the repaint show right, and a
// later scroll sets its margins again.
TEST(FrameRenderer, RepaintAfterResumeOrResizeStartsFromAFreshTerminal) {
    enum class Way { Resume, ResizeSame, TooSmallThenBack };
    for (const Way way : {Way::Resume, Way::ResizeSame, Way::TooSmallThenBack}) {
        for (const TraitsCase& kind : kTraits) {
            SCOPED_TRACE(std::string(kind.name) + " way " + std::to_string(static_cast<int>(way)));
            FrameRenderer renderer(ColourMode::Cube256, {}, kind.traits);
            VirtualTerminal before = terminalFor(kind.traits);
            Page page = boxesPage();  // its last row is lines: the DEC set is left selected
            before.feed(renderer.render(page, true));
            moveRows(page, 2, kRows, 3, 0x00);  // margins 2..25 set
            before.feed(renderer.render(page, true));

            // Given back and taken again, the terminal is fresh; resized, it
            // is as the frames left it.
            VirtualTerminal vt = way == Way::Resume ? terminalFor(kind.traits) : before;
            std::string bytes;
            if (way == Way::Resume) {
                renderer.repaint(bytes);
            } else if (way == Way::ResizeSame) {
                renderer.resize({kRows, kColumns});
                renderer.render(page, true, bytes);
            } else {
                renderer.resize({20, 70});
                vt.resize(20, 70);
                vt.feed(renderer.render(page, true));
                EXPECT_FALSE(vt.graphicsSelected());
                EXPECT_NE(vt.text(10).find("Terminal too small"), std::string::npos) << vt.text(10);
                renderer.resize({kRows, kColumns});
                vt.resize(kRows, kColumns);
                renderer.render(page, true, bytes);
            }
            vt.feed(bytes);
            EXPECT_TRUE(showsPage(vt, page, true, ColourMode::Cube256));
            EXPECT_EQ(renderer.render(page, true), "");

            moveRows(page, 2, kRows, -3, 0x00);  // back, in the same band
            const std::string back = renderer.render(page, true);
            vt.feed(back);
            EXPECT_EQ(countSequences(back, 'r'), 1) << back;
            EXPECT_TRUE(showsPage(vt, page, true, ColourMode::Cube256));
        }
    }
}

}  // namespace
}  // namespace ba
