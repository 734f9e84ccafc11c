// The program dialog: the listing's colours per kind of line, the selection
// and the view, references followed and marked, the borrowed program's
// caption, the game's text window, and the page put back.
#include "dialogs/program_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/program_fixture.h"
#include "dialogs/screen_dump.h"

namespace ba {
namespace {

using testing::bytes;
using testing::ScriptedDevice;

// The listing's rows 6..22 hold line top + 1 on row 6 and on; numbers end in
// column 11, the mark of a reference that leads nowhere is in column 12 and
// the line's text runs over columns 14..73.
constexpr int kFirstListRow = 6;
constexpr int kListRows = 17;
constexpr int kTextColumn = 14;
constexpr int kLastTextColumn = 73;
constexpr std::uint8_t kBar = 0x30;
// The text window's selected row and its text columns.
constexpr int kWindowRow = 12;
constexpr int kWindowText = 9;

class ProgramDialogTest : public ::testing::Test {
protected:
    ProgramDialogTest() : screen(device), world(testing::readProgramWorld(testing::programTestWorld())) {
        screen.initVideo();
        screen.showPage(shownPage);
    }

    const BoardContents& creatures() const { return world.contents.boards[1]; }

    // Opens the dialog at `place` on `board` (Creatures unless given), runs
    // `keys` and keeps the shown page as it was before the last key.
    void show(ProgramPlace place, const std::vector<std::string>& keys, const BoardContents* board = nullptr) {
        device.keys.assign(keys.begin(), keys.end());
        device.onPoll = [this](ScriptedDevice& d) {
            if (d.keys.size() == 1) shown = screen.page(shownPage);
        };
        showProgram(screen, board ? *board : creatures(), place);
        EXPECT_TRUE(device.keys.empty()) << device.keys.size() << " keys left";
    }

    std::string text(int row, int first = 1, int last = kColumns) const {
        return testing::charactersAt(shown, row, first, last);
    }
    std::string attributes(int row, int first, int last) const {
        return testing::attributesAt(shown, row, first, last);
    }
    std::string trimmed(int row, int first, int last) const {
        std::string line = text(row, first, last);
        return line.substr(0, line.find_last_not_of(' ') + 1);
    }
    std::string caption() const { return trimmed(3, 4, 77).substr(text(3, 4, 77).find_first_not_of(' ')); }
    std::string status() const { return trimmed(4, 7, 74); }
    // The row whose cells carry the bar, or 0.
    int barRow() const {
        int found = 0;
        for (int row = kFirstListRow; row < kFirstListRow + kListRows; ++row)
            if (shown.at(static_cast<std::size_t>(cellOffset(row, 20) + 1)) == kBar) {
                EXPECT_EQ(found, 0) << "two rows under the bar";
                found = row;
            }
        return found;
    }
    // The line number shown on `row`.
    int numberOn(int row) const { return std::stoi(text(row, 7, 11)); }

    BoardContents boardWith(std::vector<std::string> programs) const {
        BoardContents board = creatures();
        board.objects.resize(1);
        std::uint8_t x = 2;
        for (std::string& program : programs) {
            BoardObject object;
            object.x = x++;
            object.y = 2;
            object.programLength = static_cast<std::int16_t>(program.size());
            object.program = std::move(program);
            board.objects.push_back(object);
        }
        return board;
    }

    ScriptedDevice device;
    TextScreen screen;
    testing::ProgramWorld world;
    Page shown{};
};

TEST_F(ProgramDialogTest, ColoursEachKindOfLine) {
    // The last line selected, so that the bar lies on none of the rows read.
    show({1, 12, ProgramLook::Listing}, {keys::Esc});
    SCOPED_TRACE(testing::pageAsText(screen, shownPage));
    ASSERT_EQ(numberOn(kFirstListRow), 1);

    struct Case {
        int line;
        const char* text;
        std::uint8_t attribute;
    };
    const Case cases[] = {
        {1, "@Guard", 0x19},           {2, ":start", 0x1A},      {3, "#send door:open", 0x1B},
        {5, "/n?e", 0x12},             {6, "$A centred line", 0x1F}, {7, "!start;Go back", 0x1D},
        {8, "'a comment", 0x17},       {9, "Hello there", 0x1E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int row = kFirstListRow + c.line - 1;
        const int last = kTextColumn + static_cast<int>(std::string(c.text).size()) - 1;
        EXPECT_EQ(text(row, kTextColumn, last), c.text);
        EXPECT_EQ(attributes(row, kTextColumn, last), bytes(std::string(c.text).size(), c.attribute));
        EXPECT_EQ(numberOn(row), c.line);
        EXPECT_EQ(attributes(row, 11, 11), bytes(1, 0x13));
    }
    EXPECT_EQ(caption(), "@Guard");
    EXPECT_EQ(barRow(), kFirstListRow + 12);
    EXPECT_EQ(status().substr(0, 13), "Line 13 of 13");
    // The listing's keys, every one it takes but the list's steps.
    EXPECT_EQ(text(4, 28, 71), "Enter follow  Bksp back  Tab turn  Esc close");
}

TEST_F(ProgramDialogTest, TheBarMovesAndTheViewKeepsItShown) {
    std::string program;
    for (int line = 1; line <= 100; ++line) program += "line " + std::to_string(line) + "\r";
    const BoardContents board = boardWith({program});

    struct Case {
        const char* what;
        std::size_t openAt;
        std::vector<std::string> keys;
        int selected;  // 1-based
        int top;       // the number on the first row
    };
    const Case cases[] = {
        {"opened", 0, {}, 1, 1},
        {"three down", 0, {keys::Down, keys::Down, keys::Down}, 4, 1},
        {"up at the first line", 0, {keys::Up}, 1, 1},
        {"a page down", 0, {keys::PgDn}, 15, 1},
        {"two pages down: the view follows", 0, {keys::PgDn, keys::PgDn}, 29, 13},
        {"the end", 0, {keys::End}, 100, 84},
        {"down at the last line", 0, {keys::End, keys::Down}, 100, 84},
        {"the wheel down three notches and up one", 0,
         {keys::WheelDown, keys::WheelDown, keys::WheelDown, keys::WheelUp}, 3, 1},
        {"up off the top of the view", 0, {keys::End, keys::PgUp, keys::PgUp}, 72, 72},
        {"home again", 0, {keys::End, keys::Home}, 1, 1},
        {"a page up from the third line", 2, {keys::PgUp}, 1, 1},
        {"opened at a line: it is in the middle", 50, {}, 51, 43},
        {"opened near the end: no rows left empty", 95, {}, 96, 84},
        {"opened beyond the end: the last line", 500, {}, 100, 84},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> keys = c.keys;
        keys.push_back(keys::Esc);
        show({1, c.openAt, ProgramLook::Listing}, keys, &board);
        EXPECT_EQ(numberOn(kFirstListRow), c.top);
        const int row = barRow();
        ASSERT_NE(row, 0);
        EXPECT_EQ(numberOn(row), c.selected);
        EXPECT_EQ(trimmed(row, kTextColumn, kLastTextColumn), "line " + std::to_string(c.selected));
        EXPECT_EQ(status().substr(0, 16), "Line " + std::to_string(c.selected) + " of 100" +
                                               std::string(16 - 12 - std::to_string(c.selected).size(), ' '));
    }
}

TEST_F(ProgramDialogTest, EnterFollowsALabelHereOrInTheNamedObject) {
    struct Case {
        const char* what;
        std::size_t line;  // 0-based where the dialog opens
        const char* caption;
        int selected;  // 1-based after Enter
        const char* note;
    };
    const Case cases[] = {
        {"#zap start: its own label", 3, "@Guard", 2, ""},
        {"a choice: its own label", 6, "@Guard", 2, ""},
        {"#send door:open: the other object's label", 2, "@Door", 3, ""},
        {"a name no object has", 9, "@Guard", 10, "No object named nobody"},
        {"a label nobody has", 10, "@Guard", 11, "No label :nowhere"},
        {"a line with no label in it", 8, "@Guard", 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show({1, c.line, ProgramLook::Listing}, {keys::Enter, keys::Esc});
        EXPECT_EQ(caption(), c.caption);
        const int row = barRow();
        ASSERT_NE(row, 0);
        EXPECT_EQ(numberOn(row), c.selected);
        if (c.note[0] != '\0') {
            EXPECT_EQ(text(4, 28, 27 + static_cast<int>(std::string(c.note).size())), c.note);
            EXPECT_EQ(attributes(4, 28, 29), bytes(2, 0x1C));
        }
    }

    // From @Door's label, Esc closes the whole dialog: no second Esc needed.
    show({1, 2, ProgramLook::Listing}, {keys::Enter, keys::Down, keys::Esc});
    EXPECT_EQ(caption(), "@Door");
    EXPECT_EQ(numberOn(barRow()), 4);
}

TEST_F(ProgramDialogTest, ACommandAfterAMovementIsFollowedAndMarkedLikeAnyOther) {
    // Object 1 moves, then sends on the same line; object 2 has the label.
    const BoardContents board = boardWith({"@mover\r/i#helper:go\r?n/n#nowhere\r", "@helper\r#end\r:go\r"});
    show({1, 1, ProgramLook::Listing}, {keys::Enter, keys::Esc}, &board);
    EXPECT_EQ(caption(), "@helper");
    EXPECT_EQ(numberOn(barRow()), 3);

    show({1, 0, ProgramLook::Listing}, {keys::Esc}, &board);
    EXPECT_EQ(text(kFirstListRow + 1, 12, 12), " ");
    EXPECT_EQ(text(kFirstListRow + 2, 12, 12), "\x13");
    // Coloured as the movement it starts with.
    EXPECT_EQ(attributes(kFirstListRow + 2, kTextColumn, kTextColumn), bytes(1, 0x12));
    show({1, 2, ProgramLook::Listing}, {keys::Enter, keys::Esc}, &board);
    EXPECT_EQ(caption(), "@mover");
    EXPECT_EQ(status().substr(status().size() - 17), "No label :nowhere");
}

TEST_F(ProgramDialogTest, BackspaceGoesBackWhereEnterCameFrom) {
    struct Case {
        const char* what;
        std::size_t line;
        std::vector<std::string> keys;
        const char* caption;
        int selected;
    };
    const Case cases[] = {
        {"from @Door back to @Guard", 2, {keys::Enter, keys::Down, "\x08"}, "@Guard", 3},
        {"delete (127) as well", 2, {keys::Enter, "\x7f"}, "@Guard", 3},
        {"two steps, two back", 3, {keys::Enter, keys::Down, keys::Enter, "\x08", "\x08"}, "@Guard", 4},
        {"two steps, one back", 3, {keys::Enter, keys::Down, keys::Enter, "\x08"}, "@Guard", 3},
        {"nothing to go back to", 5, {"\x08", keys::Enter, "\x08"}, "@Guard", 6},
        {"a reference nowhere leaves nothing to go back to", 9, {keys::Enter, keys::Up, "\x08"}, "@Guard", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> keys = c.keys;
        keys.push_back(keys::Esc);
        show({1, c.line, ProgramLook::Listing}, keys);
        EXPECT_EQ(caption(), c.caption);
        EXPECT_EQ(numberOn(barRow()), c.selected);
    }
}

TEST_F(ProgramDialogTest, APressOnALineSelectsItAndOnTheSelectedOneFollowsIt) {
    show({1, 0, ProgramLook::Listing}, {keys::mouseClick(kFirstListRow + 8, 30), keys::Esc});
    EXPECT_EQ(numberOn(barRow()), 9);
    show({1, 0, ProgramLook::Listing},
         {keys::mouseClick(kFirstListRow + 2, 30), keys::mouseClick(kFirstListRow + 2, 50), keys::Esc});
    EXPECT_EQ(caption(), "@Door");
    EXPECT_EQ(numberOn(barRow()), 3);
    // Off the lines: the frame, the status row, rows below the last line.
    show({1, 4, ProgramLook::Listing},
         {keys::mouseClick(3, 30), keys::mouseClick(4, 30), keys::mouseClick(kFirstListRow + 15, 30),
          keys::mouseClick(23, 30), keys::Esc});
    EXPECT_EQ(numberOn(barRow()), 5);
    // In the window a press on the next row selects the next shown line.
    show({4, 0, ProgramLook::TextWindow}, {keys::mouseClick(kWindowRow + 1, 20), keys::Esc});
    EXPECT_EQ(trimmed(kWindowRow, kWindowText, 50), "Read me, traveller.");
    show({4, 0, ProgramLook::TextWindow}, {keys::mouseClick(kWindowRow - 1, 20), keys::Esc});
    EXPECT_EQ(trimmed(kWindowRow, kWindowText, 50).substr(16), "Old scroll");
}

TEST_F(ProgramDialogTest, MarksReferencesThatLeadNowhereWithoutEnter) {
    show({1, 0, ProgramLook::Listing}, {keys::Esc});
    for (int line = 1; line <= 13; ++line) {
        SCOPED_TRACE(line);
        const int row = kFirstListRow + line - 1;
        const bool nowhere = line == 10 || line == 11;
        EXPECT_EQ(text(row, 12, 12), nowhere ? "\x13" : " ");
        if (nowhere) {
            EXPECT_EQ(attributes(row, 12, 12), bytes(1, 0x1C));
        }
    }
    // On the bar the mark stays red.
    show({1, 9, ProgramLook::Listing}, {keys::Esc});
    EXPECT_EQ(text(kFirstListRow + 9, 12, 12), "\x13");
    EXPECT_EQ(attributes(kFirstListRow + 9, 12, 12), bytes(1, 0x34));
}

TEST_F(ProgramDialogTest, CaptionsNameTheObjectOrWhereItIs) {
    BoardContents board = creatures();
    board.objects.push_back(board.objects[3]);  // borrows object 2's program
    board.objects.back().programLength = -4;    // the scroll's, which has no name
    board.objects.push_back(board.objects[3]);
    board.objects.back().programLength = -40;   // an object the board lacks

    struct Case {
        std::size_t object;
        const char* caption;
        const char* status;
    };
    const Case cases[] = {
        {1, "@Guard", "Line 1 of 13"},
        {3, "Program of @Door (object 2)", "Line 1 of 4"},
        {4, "Scroll at 30,5", "Line 1 of 6"},
        {5, "Object at 40,5", "Line 1 of 2"},
        {6, "Program of Scroll at 30,5 (object 4)", "Line 1 of 6"},
        {7, "Object at 12,5", "No object 40 to borrow a program from"},
        {0, "Object at 30,12", "No program"},
        {99, "No object 99", "The board has no object 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        show({c.object, 0, ProgramLook::Listing}, {keys::Esc}, &board);
        EXPECT_EQ(caption(), c.caption);
        EXPECT_NE(status().find(c.status), std::string::npos) << status();
        // Every key on a program with no lines, or with few, leaves it so.
        show({c.object, 0, ProgramLook::Listing},
             {keys::Down, keys::End, keys::PgDn, keys::Enter, keys::Tab, keys::PgUp, keys::Enter, keys::Tab, keys::Esc},
             &board);
        EXPECT_EQ(caption(), c.caption);
    }
}

TEST_F(ProgramDialogTest, TheTextWindowShowsWhatTheGameShows) {
    testing::fillWithPattern(screen);
    const Page before = screen.page(drawingPage);
    show({4, 0, ProgramLook::TextWindow}, {keys::Down, keys::Esc});
    SCOPED_TRACE(testing::pageAsText(screen, shownPage));

    // The frame, the title centred over the text, the pointers on the middle row.
    EXPECT_EQ(text(3, 5, 8), "\xC6\xD1\xCD\xCD");
    EXPECT_EQ(text(20, 51, 54), "\xCD\xCD\xCF\xB5");
    EXPECT_EQ(trimmed(4, 7, 52).substr(text(4, 7, 52).find_first_not_of(' ')), "Scroll at 30,5");
    EXPECT_EQ(text(5, 6, 7), "\xC6\xCD");
    EXPECT_EQ(text(kWindowRow, 7, 7), "\xAF");
    EXPECT_EQ(text(kWindowRow, 52, 52), "\xAE");
    EXPECT_EQ(attributes(kWindowRow, 7, 7), bytes(1, 0x1C));

    // Text yellow from the text column, the centred line white and centred in
    // the 42 columns, the choice's arrow and its text; no command, no label.
    EXPECT_EQ(trimmed(kWindowRow, kWindowText, 50), "Read me, traveller.");
    EXPECT_EQ(attributes(kWindowRow, kWindowText, kWindowText + 3), bytes(4, 0x1E));
    EXPECT_EQ(text(kWindowRow - 1, 25, 34), "Old scroll");
    EXPECT_EQ(text(kWindowRow - 1, 9, 24), std::string(16, ' '));
    EXPECT_EQ(attributes(kWindowRow - 1, 25, 34), bytes(10, 0x1F));
    EXPECT_EQ(text(kWindowRow + 1, 11, 11), "\x10");
    EXPECT_EQ(attributes(kWindowRow + 1, 11, 11), bytes(1, 0x1D));
    EXPECT_EQ(trimmed(kWindowRow + 1, 12, 50), "  Read on");
    EXPECT_EQ(attributes(kWindowRow + 1, 14, 20), bytes(7, 0x1F));
    EXPECT_EQ(trimmed(kWindowRow + 2, kWindowText, 50), "The end.");
    // Dotted rows before the first line and after the last, nothing beyond.
    EXPECT_EQ(text(kWindowRow - 2, 11, 11), "\x07");
    EXPECT_EQ(text(kWindowRow + 3, 11, 11), "\x07");
    EXPECT_EQ(trimmed(kWindowRow + 4, kWindowText, 50), "");
    EXPECT_EQ(trimmed(kWindowRow - 3, kWindowText, 50), "");

    // Drawn over the page that was there, which shows around it.
    EXPECT_EQ(testing::charactersAt(shown, 1, 1, 80), testing::charactersAt(before, 1, 1, 80));
    EXPECT_EQ(testing::charactersAt(shown, 12, 56, 80), testing::charactersAt(before, 12, 56, 80));
    EXPECT_EQ(testing::attributesAt(shown, 21, 1, 80), testing::attributesAt(before, 21, 1, 80));
}

TEST_F(ProgramDialogTest, TabTurnsBetweenTheListingAndTheWindowAtTheSamePlace) {
    // The listing on "#end" (line 3), which the window does not show: the
    // window opens on the choice after it, and turns back to the choice's line.
    show({4, 2, ProgramLook::Listing}, {keys::Tab, keys::Esc});
    EXPECT_EQ(text(kWindowRow, 11, 11), "\x10");
    show({4, 2, ProgramLook::Listing}, {keys::Tab, keys::Tab, keys::Esc});
    EXPECT_EQ(numberOn(barRow()), 4);
    // In the window the selection moves over the shown lines only.
    show({4, 0, ProgramLook::TextWindow}, {keys::End, keys::Tab, keys::Esc});
    EXPECT_EQ(numberOn(barRow()), 6);
    show({4, 0, ProgramLook::TextWindow}, {keys::Down, keys::Down, keys::Tab, keys::Esc});
    EXPECT_EQ(numberOn(barRow()), 4);
    // Enter on the choice goes to its label and shows the line after it.
    show({4, 3, ProgramLook::TextWindow}, {keys::Enter, keys::Esc});
    EXPECT_EQ(trimmed(kWindowRow, kWindowText, 50), "The end.");
}

TEST_F(ProgramDialogTest, PutsThePageBackAsItWas) {
    testing::fillWithPattern(screen);
    const Page before = screen.page(drawingPage);
    show({1, 0, ProgramLook::Listing},
         {keys::Down, keys::PgDn, keys::Enter, keys::Tab, keys::Down, keys::Enter, keys::Tab, keys::End, keys::Esc});
    EXPECT_EQ(screen.page(drawingPage), before);
    show({4, 0, ProgramLook::TextWindow}, {keys::Esc});
    EXPECT_EQ(screen.page(drawingPage), before);
}

TEST_F(ProgramDialogTest, DrawsEveryByteAsItsGlyph) {
    // Line 2 of the nameless object holds the console's control bytes.
    show({5, 0, ProgramLook::Listing}, {keys::Esc});
    EXPECT_EQ(text(kFirstListRow + 1, kTextColumn, kTextColumn + 10), testing::kControlLine);
    EXPECT_EQ(caption(), "Object at 40,5");
    // In the window, too; and a name of control bytes in the caption.
    const BoardContents board = boardWith({"@\x07\x0A\x0C\x1D" "door\r" + testing::kControlLine + "\r"});
    show({1, 0, ProgramLook::TextWindow}, {keys::Esc}, &board);
    EXPECT_EQ(text(kWindowRow, kWindowText, kWindowText + 10), testing::kControlLine);
    show({1, 0, ProgramLook::Listing}, {keys::Esc}, &board);
    EXPECT_EQ(caption(), "@\x07\x0A\x0C\x1D" "door");
    EXPECT_EQ(screen.cursorRow(), 1);
}

TEST_F(ProgramDialogTest, CutsALongLineAndMarksThatItGoesOn) {
    const std::string longLine(70, 'x');
    const std::string fits(60, 'y');
    const BoardContents board = boardWith({longLine + "\r" + fits + "\r"});
    show({1, 1, ProgramLook::Listing}, {keys::Esc}, &board);
    EXPECT_EQ(text(kFirstListRow, kTextColumn, 75), std::string(60, 'x') + "\xAF" + " ");
    EXPECT_EQ(text(kFirstListRow + 1, kTextColumn, 75), fits + "  ");
    show({1, 0, ProgramLook::TextWindow}, {keys::Esc}, &board);
    EXPECT_EQ(text(kWindowRow, kWindowText, 52), std::string(42, 'x') + " \xAE");
}

}  // namespace
}  // namespace ba
