// The board view's cursor as the user meets it: C shows it, the arrows move
// it to the board's edges, a mouse press places it through the part of the
// board shown, Enter opens the program under it, C or Esc hides it; the
// mouse is reported while the view is open and only then.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "display/element_table.h"
#include "support/page_reading.h"
#include "support/scripted_device.h"
#include "support/world_builder.h"
#include "viewer/app.h"

namespace ba {
namespace {

using testing::addPassage;
using testing::board;
using testing::charactersAt;
using testing::ScriptedDevice;
using testing::TempFolder;
using testing::TestObject;
using testing::TestWorld;

const std::string kGuardProgram = "@Guard\r#end\r:touch\rHalt!\r";

// 0 Title; 1 Town (start, player at 30,12): a passage at 10,5 to Gate, the
// object @Guard at 20,8, a scroll at 5,20; 2 Gate.
TestWorld townWorld() {
    TestWorld world;
    world.boards = {board("Title"), board("Town"), board("Gate")};
    addPassage(world.boards[1], 10, 5, 2, 0x1F);
    world.boards[1].tiles.push_back({20, 8, element::Object, 0x0E});
    TestObject guard;
    guard.x = 20;
    guard.y = 8;
    guard.parameters = {0x01, 0, 0};
    guard.program = kGuardProgram;
    world.boards[1].objects.push_back(guard);
    world.boards[1].tiles.push_back({5, 20, element::Scroll, 0x0F});
    TestObject scroll;
    scroll.x = 5;
    scroll.y = 20;
    scroll.program = "$Welcome\r\rto town.";
    world.boards[1].objects.push_back(scroll);
    world.startBoard = 1;
    world.title = "Town";
    return world;
}

// A Super ZZT world: 1 Field (start), its view starting at tile 11,21 (the
// game's own view, from its camera at 29,23, in the middle).
TestWorld fieldWorld() {
    TestWorld world;
    world.format = WorldFormat::Super;
    world.boards = {board("Title"), board("Field")};
    world.boards[1].cameraX = 29;
    world.boards[1].cameraY = 23;
    world.boards[1].playerX = 50;
    world.boards[1].playerY = 40;
    world.startBoard = 1;
    return world;
}

std::string panelRow(const TextScreen& screen, int row) {
    std::string text = charactersAt(screen, row, 62, 80, shownPage);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::vector<std::string> repeated(const std::string& key, int times) { return std::vector<std::string>(static_cast<std::size_t>(times), key); }

class BoardViewCursorTest : public ::testing::Test {
protected:
    void open(const std::string& file, const TestWorld& world) {
        folder.add(file, world);
        app.startUp();
        device.press({"L", keys::Enter});
        ASSERT_TRUE(app.runPass());
    }

    // V, the keys and the closing keys in one pass of the map; returns panel
    // row `row` as it stood before each key after V (the last: before the
    // first closing key).
    std::vector<std::string> view(const std::vector<std::string>& keys, int row = 11,
                                  const std::vector<std::string>& closing = {keys::Esc, keys::Esc}) {
        std::vector<std::string> seen;
        device.keys = {"V"};
        for (const std::string& key : keys) device.keys.push_back(key);
        const std::size_t left = closing.size();
        for (const std::string& key : closing) device.keys.push_back(key);
        const std::size_t total = device.keys.size();
        device.onPoll = [&, row, total, left](ScriptedDevice& d) {
            if (d.keys.size() < total && d.keys.size() >= left) seen.push_back(panelRow(screen, row));
        };
        EXPECT_TRUE(app.runPass());
        device.onPoll = nullptr;
        EXPECT_TRUE(device.keys.empty());
        return seen;
    }

    // The keys in one pass of the map; returns the screen as it stood before
    // each of them after the first (the last: before the last key).
    std::vector<std::vector<std::string>> screens(const std::vector<std::string>& keys) {
        std::vector<std::vector<std::string>> seen;
        device.keys.assign(keys.begin(), keys.end());
        const std::size_t total = device.keys.size();
        device.onPoll = [&, total](ScriptedDevice& d) {
            if (d.keys.size() >= total || d.keys.empty()) return;
            std::vector<std::string> rows;
            for (int row = 1; row <= kRows; ++row) rows.push_back(charactersAt(screen, row, 1, kColumns, shownPage));
            seen.push_back(rows);
        };
        EXPECT_TRUE(app.runPass());
        device.onPoll = nullptr;
        EXPECT_TRUE(device.keys.empty());
        return seen;
    }

    TempFolder folder;
    ScriptedDevice device;
    TextScreen screen{device};
    App app{screen, folder.path()};
};

TEST_F(BoardViewCursorTest, StartsOnThePlayerAndTheArrowsMoveItToTheBoardsEdges) {
    open("TOWN.ZZT", townWorld());
    std::vector<std::string> keys = {"C"};
    for (const std::string& key : repeated(keys::Up, 12)) keys.push_back(key);     // to 30,1 and one past
    for (const std::string& key : repeated(keys::Left, 30)) keys.push_back(key);   // to 1,1 and one past
    for (const std::string& key : repeated(keys::Down, 25)) keys.push_back(key);   // to 1,25 and one past
    for (const std::string& key : repeated(keys::Right, 60)) keys.push_back(key);  // to 60,25 and one past
    const std::vector<std::string> seen = view(keys);
    ASSERT_EQ(seen.size(), keys.size() + 1);
    EXPECT_EQ(seen[0], "Objects: 4");  // before C: the board's rows
    EXPECT_EQ(seen[1], "30,12 player");
    EXPECT_EQ(seen[12], "30,1 normal wall");
    EXPECT_EQ(seen[13], "30,1 normal wall");
    EXPECT_EQ(seen[42], "1,1 normal wall");
    EXPECT_EQ(seen[43], "1,1 normal wall");
    EXPECT_EQ(seen[67], "1,25 normal wall");
    EXPECT_EQ(seen[68], "1,25 normal wall");
    EXPECT_EQ(seen[126], "59,25 normal wall");
    EXPECT_EQ(seen[127], "60,25 normal wall");
    EXPECT_EQ(seen[128], "60,25 normal wall");
    // The last Right stopped at the edge; the first Esc hid the cursor, the second left.
    EXPECT_EQ(app.state().currentBoard, 1);
}

TEST_F(BoardViewCursorTest, EscHidesTheCursorAndStaysCAgainShowsItOnTheSelectedPassage) {
    open("TOWN.ZZT", townWorld());
    // C, Esc (hidden, still in the view), Tab (a passage), C (on it), C (hidden), Up (walks off: no exit).
    const std::vector<std::string> keys = {"C", keys::Esc, keys::Tab, "C", "C", keys::Up};
    const std::vector<std::string> rows = view(keys, 11, {keys::Esc});
    ASSERT_EQ(rows.size(), keys.size() + 1);
    EXPECT_EQ(rows[1], "30,12 player");
    EXPECT_EQ(rows[2], "Objects: 4");
    EXPECT_EQ(rows[3], "Objects: 4");
    EXPECT_EQ(rows[4], "10,5 passage");
    EXPECT_EQ(rows[5], "Objects: 4");
    EXPECT_EQ(view({"C", keys::Up, keys::Esc, keys::Up}, 19, {keys::Esc}).back(), "No exit north");
}

TEST_F(BoardViewCursorTest, EnterOnATileWithoutAProgramSaysSoAndTheNoteGoesWithTheNextMove) {
    open("TOWN.ZZT", townWorld());
    const std::vector<std::string> seen = view({"C", keys::Enter, keys::Left}, 19);
    ASSERT_EQ(seen.size(), 4U);
    EXPECT_EQ(seen[2], "No program here");
    EXPECT_EQ(seen[3], "");
}

TEST_F(BoardViewCursorTest, AMousePressPutsTheCursorOnTheTileShownThroughThePannedWindow) {
    open("FIELD.SZT", fieldWorld());
    // Row 5, column 7 of the playfield shows tile 11 + 6, 21 + 4; a press
    // beyond column 60 is on the panel and does nothing.
    const std::vector<std::string> seen = view({keys::mouseClick(5, 7), keys::mouseClick(5, 61), keys::ShiftRight,
                                                keys::mouseClick(1, 1), keys::mouseClick(25, 60)});
    ASSERT_EQ(seen.size(), 6U);
    EXPECT_EQ(seen[1], "17,25 empty");
    EXPECT_EQ(seen[2], "17,25 empty");
    EXPECT_EQ(seen[4], "12,21 empty");
    EXPECT_EQ(seen[5], "71,45 empty");
}

TEST_F(BoardViewCursorTest, TheMouseIsReportedWhileTheViewIsOpenAndTurnedOffHoweverItCloses) {
    open("TOWN.ZZT", townWorld());
    // The file picker, a list, had it on while open.
    EXPECT_EQ(device.mouseReports, (std::vector<bool>{true, false}));
    device.mouseReports.clear();
    view({"C"});
    EXPECT_EQ(device.mouseReports, (std::vector<bool>{true, false}));
    // Lists opened over the view leave it the mouse when they close.
    device.mouseReports.clear();
    device.keys = {"V", "B", keys::Esc, "I", keys::Esc, "C", keys::Esc, keys::Esc};
    std::vector<bool> reportedAtC;
    device.onPoll = [&](ScriptedDevice& d) {
        if (d.keys.size() == 3) reportedAtC = d.mouseReports;
    };
    EXPECT_TRUE(app.runPass());
    device.onPoll = nullptr;
    EXPECT_EQ(reportedAtC, (std::vector<bool>{true}));
    EXPECT_EQ(device.mouseReports, (std::vector<bool>{true, false}));

    // The map ignores mouse presses.
    device.mouseReports.clear();
    const AppState before = app.state();
    device.press({keys::mouseClick(12, 30), keys::mouseClick(1, 70)});
    EXPECT_TRUE(app.runPass());
    EXPECT_TRUE(app.runPass());
    EXPECT_EQ(app.state().view, before.view);
    EXPECT_TRUE(device.mouseReports.empty());

    // A view left by an exception (here the script running out) turns it off too.
    device.keys = {"V", "C"};
    EXPECT_THROW(app.runPass(), testing::ScriptExhausted);
    EXPECT_EQ(device.mouseReports, (std::vector<bool>{true, false}));
}

// Whether any row of `rows` holds `text`.
bool shows(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& row : rows)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

std::string panelOf(const std::vector<std::string>& rows, int row) {
    std::string text = rows[static_cast<std::size_t>(row - 1)].substr(61);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST_F(BoardViewCursorTest, EnterOpensTheProgramUnderTheCursorAndEscComesBackToTheCursor) {
    open("TOWN.ZZT", townWorld());
    // The object's listing, then the scroll's text window, each closed by Esc.
    const auto seen = screens({"V", "C", keys::mouseClick(8, 20), keys::Enter, keys::Esc, keys::mouseClick(20, 5),
                               keys::Enter, keys::Esc, keys::Esc, keys::Esc});
    ASSERT_EQ(seen.size(), 9U);
    EXPECT_EQ(panelOf(seen[2], 11), "20,8 object");
    EXPECT_EQ(panelOf(seen[2], 16), "@Guard");
    EXPECT_TRUE(shows(seen[3], "Guard"));
    EXPECT_TRUE(shows(seen[3], "Halt!"));
    EXPECT_FALSE(shows(seen[3], "20,8 object"));
    EXPECT_EQ(panelOf(seen[4], 11), "20,8 object");
    EXPECT_EQ(panelOf(seen[5], 11), "5,20 scroll");
    EXPECT_TRUE(shows(seen[6], "Welcome"));
    EXPECT_TRUE(shows(seen[6], "to town."));
    for (const std::string& row : seen[6]) EXPECT_EQ(row.substr(0, 60).find("$Welcome"), std::string::npos);  // as the game shows it
    EXPECT_EQ(panelOf(seen[7], 11), "5,20 scroll");
    EXPECT_EQ(panelOf(seen[8], 11), "Objects: 4");
}

TEST_F(BoardViewCursorTest, SearchFromTheMapOpensTheBoardWithTheProgramAtTheLineFound) {
    open("TOWN.ZZT", townWorld());
    const auto seen = screens({"/", "h", "A", "l", "t", keys::Enter, keys::Enter, keys::Esc, keys::Esc, keys::Esc});
    ASSERT_EQ(seen.size(), 9U);
    EXPECT_TRUE(shows(seen[6], "Halt!"));
    EXPECT_TRUE(shows(seen[6], "Line 4 of 4"));  // the program at the line found
    EXPECT_FALSE(shows(seen[6], "20,8 object"));
    EXPECT_EQ(panelOf(seen[6], 1), "Board 1");  // over the view, drawn first
    EXPECT_EQ(panelOf(seen[7], 1), "Board 1");
    EXPECT_EQ(panelOf(seen[7], 11), "20,8 object");
    EXPECT_EQ(panelOf(seen[8], 11), "Objects: 4");
    EXPECT_EQ(app.state().currentBoard, 1);
}

TEST_F(BoardViewCursorTest, ABoardNameFoundOpensThatBoardWithTheCursorHidden) {
    open("TOWN.ZZT", townWorld());
    const auto seen = screens({"/", "g", "a", "t", "e", keys::Enter, keys::Enter, keys::Esc});
    ASSERT_EQ(seen.size(), 7U);
    EXPECT_EQ(panelOf(seen[6], 1), "Board 2");
    EXPECT_EQ(panelOf(seen[6], 2), "Gate");
    EXPECT_EQ(panelOf(seen[6], 11), "Objects: 1");
    EXPECT_EQ(app.state().currentBoard, 2);
}

TEST_F(BoardViewCursorTest, SearchInTheViewLandsOnTheScrollsTextAndLeavesTheCursorThere) {
    open("TOWN.ZZT", townWorld());
    const auto seen =
        screens({"V", "/", "w", "e", "l", "c", keys::Enter, keys::Enter, keys::Esc, keys::Esc, keys::Esc});
    ASSERT_EQ(seen.size(), 10U);
    EXPECT_TRUE(shows(seen[7], "Welcome"));
    EXPECT_EQ(panelOf(seen[8], 11), "5,20 scroll");
    EXPECT_EQ(panelOf(seen[9], 11), "Objects: 4");
}

TEST_F(BoardViewCursorTest, EnterOnAPassageGoesThroughItAndTheCursorComesOutOnThePlayer) {
    open("TOWN.ZZT", townWorld());
    // Gate has no passage of the passage's colour, so the cursor lands on its player.
    const auto seen = screens({"V", "C", keys::mouseClick(5, 10), keys::Enter, keys::Esc, keys::Esc});
    ASSERT_EQ(seen.size(), 5U);
    EXPECT_EQ(panelOf(seen[2], 11), "10,5 passage");
    EXPECT_EQ(panelOf(seen[3], 1), "Board 2");
    EXPECT_EQ(panelOf(seen[3], 11), "30,12 player");
    EXPECT_EQ(app.state().currentBoard, 2);
}

TEST_F(BoardViewCursorTest, PanningTakesTheCursorAlongToTheNearestTileShown) {
    open("FIELD.SZT", fieldWorld());
    // The view shows x 11-70, y 21-45 with the player at 50,40; PgDn shows y 46-70.
    const std::vector<std::string> seen = view({"C", keys::PgDn, keys::PgUp, keys::Home});
    ASSERT_EQ(seen.size(), 5U);
    EXPECT_EQ(seen[1], "50,40 player");
    EXPECT_EQ(seen[2], "50,46 empty");
    EXPECT_EQ(seen[3], "50,45 empty");
    EXPECT_EQ(seen[4], "50,45 empty");  // the window now starts at x 1, and still shows it
}

TEST_F(BoardViewCursorTest, AProgramFoundOnAnotherBoardOpensOverThatBoard) {
    TestWorld world = townWorld();
    world.boards[2].tiles.push_back({40, 3, element::Object, 0x0E});
    TestObject keeper;
    keeper.x = 40;
    keeper.y = 3;
    keeper.program = "@Keeper\r:touch\rNone shall pass.\r";
    world.boards[2].objects.push_back(keeper);
    open("TOWN.ZZT", world);
    const auto seen = screens({"V", "/", "s", "h", "a", "l", "l", keys::Enter, keys::Enter, keys::Esc, keys::Esc,
                               keys::Esc});
    ASSERT_EQ(seen.size(), 11U);
    EXPECT_TRUE(shows(seen[8], "None shall pass."));
    EXPECT_EQ(panelOf(seen[8], 1), "Board 2");
    EXPECT_EQ(panelOf(seen[9], 11), "40,3 object");
}

}  // namespace
}  // namespace ba

namespace ba {
namespace {

// Where C and the keys after it leave the cursor, and what Enter does there:
// a table over Town and two of its variants.
TEST(BoardViewCursorPlaces, WhereTheCursorGoes) {
    TestWorld offBoard = townWorld();
    offBoard.boards[1].playerX = 0;  // the player's record stands off the board
    TestWorld noPlayer = townWorld();
    noPlayer.boards[1].objects.clear();
    noPlayer.boards[1].storedObjectCount = -1;  // no stat at all, not even the player's
    struct Case {
        const char* what;
        const TestWorld* world;
        std::vector<std::string> keys;  // after V
        std::string tile;               // panel row 11 before the first closing Esc
        std::string board;              // panel row 1 then
        std::string note = "";          // panel row 19 then
    };
    const TestWorld town = townWorld();
    std::vector<std::string> inPassageColumn = {"C"};
    for (int i = 0; i < 20; ++i) inPassageColumn.push_back(keys::Left);  // 10,12: under the passage at 10,5
    inPassageColumn.push_back(keys::Enter);
    std::vector<std::string> inPassageRow = {"C"};
    for (int i = 0; i < 7; ++i) inPassageRow.push_back(keys::Up);  // 30,5: beside it
    inPassageRow.push_back(keys::Enter);
    const Case cases[] = {
        {"C on the player", &town, {"C"}, "30,12 player", "Board 1"},
        {"Tab with the cursor shown takes it to the passage", &town, {"C", keys::Tab}, "10,5 passage", "Board 1"},
        {"Shift+Tab too", &town, {"C", keys::ShiftTab}, "10,5 passage", "Board 1"},
        {"C on a player off the board: the middle tile", &offBoard, {"C"}, "30,13 empty", "Board 1"},
        {"C with no player: the middle tile", &noPlayer, {"C"}, "30,13 empty", "Board 1"},
        {"Enter below a passage opens nothing", &town, inPassageColumn, "10,12 empty", "Board 1", "No program here"},
        {"Enter beside a passage opens nothing", &town, inPassageRow, "30,5 empty", "Board 1", "No program here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.add("TOWN.ZZT", *c.world);
        ScriptedDevice device;
        TextScreen screen{device};
        App app{screen, folder.path()};
        app.startUp();
        device.press({"L", keys::Enter});
        ASSERT_TRUE(app.runPass());
        device.press({"V"});
        for (const std::string& key : c.keys) device.keys.push_back(key);
        device.press({keys::Esc, keys::Esc});
        std::vector<std::string> panel;
        device.onPoll = [&](ScriptedDevice& d) {
            if (d.keys.size() == 2) panel = {panelRow(screen, 1), panelRow(screen, 11), panelRow(screen, 19)};
        };
        ASSERT_TRUE(app.runPass());
        ASSERT_EQ(panel.size(), 3u);
        EXPECT_EQ(panel[0], c.board);
        EXPECT_EQ(panel[1], c.tile);
        EXPECT_EQ(panel[2], c.note);
    }
}

}  // namespace
}  // namespace ba
