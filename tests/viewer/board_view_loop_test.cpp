// The board view as the main loop opens it with V: walking off the edges,
// choosing and going through passages, the board list and the board's info
// from the view, and Esc back to the map, on worlds read from files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/app.h"
#include "viewer/board_view_loop.h"
#include "console/keys.h"
#include "support/page_reading.h"
#include "support/scripted_device.h"
#include "support/world_builder.h"
#include "support/app_pass.h"

namespace ba {
namespace {

using testing::addPassage;
using testing::board;
using testing::charactersAt;
using testing::ScriptedDevice;
using testing::TempFolder;
using testing::TestWorld;

// 0 Title; 1 Town (start): north -> Gate, east -> 7 (no such board), passages
// at 10,5 -> Cellar (colour 1F), 20,5 -> Gate (2F), 30,8 -> 9 (4F); 2 Gate:
// south -> Town; 3 Cellar: passages at 2,2 -> Town (1F), 40,10 -> Town (1F)
// and 5,5 -> Vault (2F); 4 Vault: nothing. The map from Town holds Town and Gate only.
TestWorld walkWorld() {
    TestWorld world;
    world.boards = {board("Title"), board("Town", {2, 0, 0, 7}), board("Gate", {0, 1, 0, 0}), board("Cellar"),
                    board("Vault")};
    addPassage(world.boards[1], 10, 5, 3, 0x1F);
    addPassage(world.boards[1], 20, 5, 2, 0x2F);
    addPassage(world.boards[1], 30, 8, 9, 0x4F);
    addPassage(world.boards[3], 2, 2, 1, 0x1F);
    addPassage(world.boards[3], 40, 10, 1, 0x1F);
    addPassage(world.boards[3], 5, 5, 4, 0x2F);
    world.startBoard = 1;
    world.title = "Walk";
    return world;
}

// 0 Title; 1 Hall (start): passages at 10,5 -> Crypt (1F) and 50,20 -> the
// title screen (3F); 2 Crypt: passages at 30,4 -> Hall (2F), 30,9 -> Hall
// (1F), 12,9 -> Hall (2F): the one of the colour of Hall's shares a column
// with the first and a row with the last.
TestWorld cryptWorld() {
    TestWorld world;
    world.boards = {board("Title"), board("Hall"), board("Crypt")};
    addPassage(world.boards[1], 10, 5, 2, 0x1F);
    addPassage(world.boards[1], 50, 20, 0, 0x3F);
    addPassage(world.boards[2], 30, 4, 1, 0x2F);
    addPassage(world.boards[2], 30, 9, 1, 0x1F);
    addPassage(world.boards[2], 12, 9, 1, 0x2F);
    world.startBoard = 1;
    world.title = "Crypt";
    return world;
}

// What the view showed just before a key: the panel's lines that tell where
// the view is, and the blink setting.
struct Seen {
    std::string number;   // panel row 1
    std::string name;     // panel row 2
    std::string passage;  // panel row 14: "Passages: 3" or "Passage 2 of 3"
    std::string note;     // panel row 19
    bool blinking = false;
};

bool sameGrid(const MapGrid& a, const MapGrid& b) {
    for (int row = 0; row < kGridSize; ++row)
        for (int column = 0; column < kGridSize; ++column)
            if (a.at(row, column) != b.at(row, column)) return false;
    return true;
}

class BoardViewLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.add("WALK.ZZT", walkWorld());
        folder.add("XCRYPT.ZZT", cryptWorld());
        backToTown();
    }

    // The crypt's world instead, the view on Hall.
    void toHall() {
        app.openWorld(folder.path() / "XCRYPT.ZZT");
        ASSERT_EQ(app.state().currentBoard, 1);
    }

    // The world loaded afresh: the map from Town, the view on it.
    void backToTown() {
        app.startUp();
        pass({"L", keys::Enter});
        ASSERT_EQ(app.state().world.table.boardCount, 5);
        ASSERT_EQ(app.state().currentBoard, 1);
    }

    void pass(std::initializer_list<std::string> keys) { testing::passWithKeys(app, device, keys); }

    static std::string panel(const TextScreen& screen, int row) {
        std::string text = charactersAt(screen, row, 62, 80, shownPage);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    // V, the keys, Esc, in one main-loop pass; returns what the view showed
    // before each of the keys after V (the last entry: before Esc).
    std::vector<Seen> view(std::vector<std::string> keys) {
        std::vector<Seen> seen;
        device.keys.clear();
        device.keys.push_back("V");
        for (const std::string& key : keys) device.keys.push_back(key);
        device.keys.push_back(keys::Esc);
        const std::size_t total = device.keys.size();
        device.onPoll = [&](ScriptedDevice& d) {
            // The view polls after it has drawn; the first poll is the map's.
            if (d.keys.size() < total) {
                seen.push_back({panel(screen, 1), panel(screen, 2), panel(screen, 14), panel(screen, 19),
                                !screen.brightBackgrounds()});
            }
        };
        EXPECT_TRUE(app.runPass());
        device.onPoll = nullptr;
        EXPECT_TRUE(device.keys.empty());
        return seen;
    }

    // The last thing the view showed before Esc.
    Seen viewEndsOn(std::vector<std::string> keys) {
        std::vector<Seen> seen = view(std::move(keys));
        return seen.empty() ? Seen{} : seen.back();
    }

    TempFolder folder;
    ScriptedDevice device;
    TextScreen screen{device};
    App app{screen, folder.path()};
};

TEST_F(BoardViewLoopTest, VOpensTheCentreBoardWithBlinkingAndEscReturnsToTheSameMap) {
    const AppState before = app.state();
    const std::string titleBar = charactersAt(screen, 1, 1, 80, shownPage);
    std::vector<Seen> seen = view({});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].number, "Board 1");
    EXPECT_EQ(seen[0].name, "Town");
    EXPECT_EQ(seen[0].passage, "Passages: 3");
    EXPECT_EQ(seen[0].note, "");
    EXPECT_TRUE(seen[0].blinking);

    // Back on the map: nothing moved, the map drawn with bright backgrounds.
    EXPECT_EQ(app.state().currentBoard, 1);
    EXPECT_EQ(app.state().view, before.view);
    EXPECT_EQ(app.state().scrollStartTime, before.scrollStartTime);
    EXPECT_TRUE(sameGrid(app.state().grid, before.grid));
    pass({""});
    EXPECT_TRUE(screen.brightBackgrounds());
    EXPECT_EQ(charactersAt(screen, 1, 1, 80, shownPage), titleBar);  // the view covered row 1 too

    // Lower-case v too.
    device.keys = {"v", keys::Esc};
    ASSERT_TRUE(app.runPass());
    EXPECT_TRUE(device.keys.empty());
}

TEST_F(BoardViewLoopTest, ThePlayfieldShowsTheBoardsTilesAndTheSelectedPassageBlinks) {
    std::vector<std::string> tiles;
    device.keys = {"V", keys::Tab, keys::Esc};
    device.onPoll = [&](ScriptedDevice& d) {
        if (d.keys.size() <= 2) {
            tiles.push_back(std::string{static_cast<char>(screen.character(5, 10, shownPage)),
                                        static_cast<char>(screen.attribute(5, 10, shownPage)),
                                        static_cast<char>(screen.character(5, 20, shownPage)),
                                        static_cast<char>(screen.attribute(5, 20, shownPage)),
                                        static_cast<char>(screen.character(12, 30, shownPage)),
                                        static_cast<char>(screen.attribute(12, 30, shownPage))});
        }
    };
    ASSERT_TRUE(app.runPass());
    ASSERT_EQ(tiles.size(), 2u);
    // Passage glyph F0 in its colours, the player (02, white on blue) at 30,12.
    EXPECT_EQ(tiles[0], std::string("\xF0\x1F\xF0\x2F\x02\x1F"));
    // Tab: the first passage's tile blinks (bit 7), the others do not.
    EXPECT_EQ(tiles[1], std::string("\xF0\x9F\xF0\x2F\x02\x1F"));
}

TEST_F(BoardViewLoopTest, ArrowsWalkOffAnEdgeWithAnExitOrSayWhyNot) {
    struct Case {
        std::string key;
        std::string number;
        std::string name;
        std::string note;
    };
    const std::vector<Case> cases = {
        {keys::Up, "Board 2", "Gate", ""},
        {keys::Down, "Board 1", "Town", "No exit south"},
        {keys::Left, "Board 1", "Town", "No exit west"},
        {keys::Right, "Board 1", "Town", "No such board 7"},
    };
    for (const Case& c : cases) {
        backToTown();
        const Seen seen = viewEndsOn({c.key});
        EXPECT_EQ(seen.number, c.number) << c.note;
        EXPECT_EQ(seen.name, c.name) << c.note;
        EXPECT_EQ(seen.note, c.note);
    }

    // Walking on clears the note; Gate's south exit leads back to Town.
    backToTown();
    const std::vector<Seen> walk = view({keys::Right, keys::Up, keys::Down, keys::Down});
    ASSERT_EQ(walk.size(), 5u);
    EXPECT_EQ(walk[1].note, "No such board 7");
    EXPECT_EQ(walk[2].number, "Board 2");
    EXPECT_EQ(walk[2].note, "");
    EXPECT_EQ(walk[3].number, "Board 1");
    EXPECT_EQ(walk[4].note, "No exit south");
}

TEST_F(BoardViewLoopTest, TabAndShiftTabCyclePassagesAndWrap) {
    const std::vector<Seen> forward = view({keys::Tab, keys::Tab, keys::Tab, keys::Tab});
    ASSERT_EQ(forward.size(), 5u);
    EXPECT_EQ(forward[0].passage, "Passages: 3");
    EXPECT_EQ(forward[1].passage, "Passage 1 of 3");
    EXPECT_EQ(forward[2].passage, "Passage 2 of 3");
    EXPECT_EQ(forward[3].passage, "Passage 3 of 3");
    EXPECT_EQ(forward[4].passage, "Passage 1 of 3");

    const std::vector<Seen> backward = view({keys::ShiftTab, keys::ShiftTab, keys::ShiftTab, keys::ShiftTab});
    ASSERT_EQ(backward.size(), 5u);
    EXPECT_EQ(backward[1].passage, "Passage 3 of 3");
    EXPECT_EQ(backward[2].passage, "Passage 2 of 3");
    EXPECT_EQ(backward[3].passage, "Passage 1 of 3");
    EXPECT_EQ(backward[4].passage, "Passage 3 of 3");

    // On a board without passages Tab only says so.
    const Seen gate = viewEndsOn({keys::Up, keys::Tab});
    EXPECT_EQ(gate.number, "Board 2");
    EXPECT_EQ(gate.passage, "Passages: 0");
    EXPECT_EQ(gate.note, "No passages here");
}

TEST_F(BoardViewLoopTest, EnterGoesThroughTheSelectedPassageToThePassageOfItsColour) {
    // Town's first passage (1F) leads to Cellar, whose 1F passages are its
    // first two: the player comes out on the one further right, the second.
    const std::vector<Seen> seen = view({keys::Tab, keys::Enter, keys::Tab, keys::Enter, keys::Enter});
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[2].number, "Board 3");
    EXPECT_EQ(seen[2].name, "Cellar");
    EXPECT_EQ(seen[2].passage, "Passage 2 of 3");
    // Tab to Cellar's 2F passage, through it to Vault, which has no passage.
    EXPECT_EQ(seen[4].number, "Board 4");
    EXPECT_EQ(seen[4].passage, "Passages: 0");
    EXPECT_EQ(seen[5].note, "No passages here");

    // The second passage (2F) leads to Gate, which has no 2F passage.
    backToTown();
    const Seen gate = viewEndsOn({keys::Tab, keys::Tab, keys::Enter});
    EXPECT_EQ(gate.number, "Board 2");
    EXPECT_EQ(gate.passage, "Passages: 0");

    // The third leads to board 9, which the world lacks: the view stays.
    backToTown();
    const Seen missing = viewEndsOn({keys::ShiftTab, keys::Enter});
    EXPECT_EQ(missing.number, "Board 1");
    EXPECT_EQ(missing.passage, "Passage 3 of 3");
    EXPECT_EQ(missing.note, "No such board 9");

    backToTown();
    const Seen unselected = viewEndsOn({keys::Enter});
    EXPECT_EQ(unselected.number, "Board 1");
    EXPECT_EQ(unselected.note, "Tab picks a passage");

    // Crypt's passage of Hall's colour is its second, in the column of the
    // first and the row of the third.
    toHall();
    const Seen crypt = viewEndsOn({keys::Tab, keys::Enter});
    EXPECT_EQ(crypt.number, "Board 2");
    EXPECT_EQ(crypt.passage, "Passage 2 of 3");
    // A passage to the title screen goes there.
    toHall();
    const Seen title = viewEndsOn({keys::ShiftTab, keys::Enter});
    EXPECT_EQ(title.number, "Board 0");
}

// R tints the walk: Town's player (30,12) stands on an entry, the floor
// around it is open, its passage at 20,5 is a link the walk reaches (the one
// at 10,5, where Cellar's passages land, an entry), the frame's
// walls keep their colours; the panel names the tints, that they are by
// walking and the selected passage's state. R again turns them off, and so
// does Esc, which then stays in the view.
TEST_F(BoardViewLoopTest, RTintsWhereThePlayerCanWalkAndREscTurnItOff) {
    struct Shown {
        std::uint8_t player, floor, passage, wall;
        std::string legend, note, state, stateWords;
    };
    std::vector<Shown> shown;
    const std::size_t total = 7;
    device.keys = {"V", "R", keys::Tab, "R", "R", keys::Esc, keys::Esc};
    device.onPoll = [&](ScriptedDevice& d) {
        if (d.keys.size() >= total) return;  // the map's poll
        auto at = [&](int x, int y) { return static_cast<std::uint8_t>(testing::attributesAt(screen, y, x, x, shownPage)[0]); };
        shown.push_back({at(30, 12), at(31, 12), at(20, 5), at(1, 1), panel(screen, 11), panel(screen, 13),
                         panel(screen, 15), panel(screen, 16)});
    };
    ASSERT_TRUE(app.runPass());
    device.onPoll = nullptr;
    ASSERT_EQ(shown.size(), 6u);
    // Before R: as drawn.
    EXPECT_EQ(shown[0].floor >> 4, 0);
    EXPECT_EQ(shown[0].legend, "Objects: 4");
    // R: the tints and their legend.
    EXPECT_EQ(shown[1].player >> 4, 3);              // entry: cyan
    EXPECT_EQ(shown[1].floor >> 4, 2);               // open: green
    EXPECT_EQ((shown[1].passage >> 4) & 7, 5);       // the passage to Gate, reached: magenta
    EXPECT_EQ(shown[1].wall, shown[0].wall);         // walls untinted
    EXPECT_EQ(shown[1].note, "By walking: objects");
    EXPECT_EQ(shown[1].state, "");
    // Tab: the passage selected, its state named.
    EXPECT_EQ(shown[2].state, "Passage 10,5:");
    EXPECT_EQ(shown[2].stateWords, "open");
    // R again: off; R: on; Esc: off, still in the view.
    EXPECT_EQ(shown[3].floor, shown[0].floor);
    EXPECT_EQ(shown[4].floor >> 4, 2);
    EXPECT_EQ(shown[5].floor, shown[0].floor);
    EXPECT_EQ(panel(screen, 1), "Board 1");
    EXPECT_TRUE(device.keys.empty());
}

TEST_F(BoardViewLoopTest, EscOnABoardOfTheMapMovesTheViewThere) {
    const MapGrid grid = app.state().grid;
    ASSERT_EQ(grid.at(99, 100), 2);  // Gate north of Town
    device.clock += 4321;
    view({keys::Up});
    const AppState& state = app.state();
    EXPECT_EQ(state.currentBoard, 2);
    EXPECT_EQ(state.view, (ViewPosition{99, 100}));
    EXPECT_EQ(state.scrollStartTime, toFixedTime(static_cast<float>(12 * 360000 + 4321) / 100.0f));
    EXPECT_TRUE(sameGrid(state.grid, grid));

    // Back to the board the map already shows: the scroll clock keeps running.
    device.clock += 100;
    view({keys::Down, keys::Up});
    EXPECT_EQ(app.state().view, (ViewPosition{99, 100}));
    EXPECT_EQ(app.state().scrollStartTime, toFixedTime(static_cast<float>(12 * 360000 + 4321) / 100.0f));
}

TEST_F(BoardViewLoopTest, EscOnABoardOffTheMapLaysTheMapOutFromIt) {
    device.clock += 777;
    view({keys::Tab, keys::Enter});  // into Cellar, which the map from Town never placed
    const AppState& state = app.state();
    EXPECT_EQ(state.currentBoard, 3);
    EXPECT_EQ(state.view, (ViewPosition{100, 100}));
    EXPECT_EQ(state.grid.at(100, 100), 3);
    EXPECT_EQ(state.grid.at(99, 100), 0);  // the old layout is gone
    EXPECT_EQ(state.placement[3].status, PlacementStatus::Done);
    EXPECT_EQ(state.placement[1].status, PlacementStatus::Unplaced);
    EXPECT_EQ(state.scrollStartTime, toFixedTime(static_cast<float>(12 * 360000 + 777) / 100.0f));
}

TEST_F(BoardViewLoopTest, BOpensTheBoardListOverTheViewWithoutBlinking) {
    std::vector<bool> brightInList;
    std::string listCaption;
    device.keys = {"V", "B", keys::End, keys::Enter, keys::Esc};
    device.onPoll = [&](ScriptedDevice& d) {
        if (d.keys.size() == 2) {  // the list, before Enter
            brightInList.push_back(screen.brightBackgrounds());
            listCaption = charactersAt(screen, 5, 34, 48, shownPage);
        }
        if (d.keys.size() == 1) {  // the view again, before Esc
            EXPECT_EQ(panel(screen, 1), "Board 4");
            EXPECT_EQ(panel(screen, 2), "Vault");
            EXPECT_FALSE(screen.brightBackgrounds());
        }
    };
    ASSERT_TRUE(app.runPass());
    EXPECT_TRUE(device.keys.empty());
    EXPECT_EQ(listCaption, "Select a board:");
    EXPECT_EQ(brightInList, std::vector<bool>{true});
    EXPECT_EQ(app.state().currentBoard, 4);
    EXPECT_EQ(app.state().grid.at(100, 100), 4);

    // Esc in the list keeps the board shown.
    device.onPoll = nullptr;
    const Seen kept = viewEndsOn({"b", keys::Down, keys::Esc});
    EXPECT_EQ(kept.number, "Board 4");
}

TEST_F(BoardViewLoopTest, IShowsTheBoardsInfoAndFollowsTheLinkChosenThere) {
    std::string infoLine;
    bool brightInInfo = false;
    device.keys = {"V", "I", keys::Enter, keys::Esc};
    device.onPoll = [&](ScriptedDevice& d) {
        if (d.keys.size() == 2) {
            infoLine = charactersAt(screen, 4, 5, 21, shownPage);
            brightInInfo = screen.brightBackgrounds();
        }
        if (d.keys.size() == 1) {
            EXPECT_EQ(panel(screen, 1), "Board 2");  // Town's north exit, chosen
        }
    };
    ASSERT_TRUE(app.runPass());
    EXPECT_TRUE(device.keys.empty());
    EXPECT_EQ(infoLine, "  Board   1  Town");
    EXPECT_TRUE(brightInInfo);
    EXPECT_EQ(app.state().currentBoard, 2);

    // Esc in the info leaves the view where it was.
    device.onPoll = nullptr;
    const Seen kept = viewEndsOn({"i", keys::Esc});
    EXPECT_EQ(kept.number, "Board 2");
    EXPECT_EQ(kept.note, "");
    // Hall's passage to the title screen, chosen in the info, shows board 0.
    toHall();
    // Its lines: the four edges, then the passages in order.
    const std::vector<Seen> seen =
        view({"I", keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter});
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[7].number, "Board 0");
}

TEST(BoardViewBeforeAWorld, VOnThePlaceholderDoesNothing) {
    TempFolder folder;
    ScriptedDevice device;
    TextScreen screen{device};
    App app{screen, folder.path()};
    app.startUp();
    device.press({"V"});
    ASSERT_TRUE(app.runPass());
    EXPECT_EQ(device.pollCount, 1);  // no view, no notice polled for a key
    EXPECT_EQ(app.state().currentBoard, 0);
}

// Where the table (loadWorld's, the map's) and the board's own record differ
// about the exits, as they do for a record cut short, the arrows follow the
// table, as the map does.
TEST(BoardViewExits, ArrowsFollowTheTableNotTheRecord) {
    BoardTable table;
    table.boardCount = 4;
    table.boards[1].exits = {0, 0, 0, 2};  // east to 2
    WorldContents contents;
    contents.boards.resize(4);
    contents.boards[1].exits = {3, 0, 0, 3};  // north and east to 3, as the record has it
    const WorldLinks links;
    const ViewedWorld world{table, contents, links};
    const struct {
        std::string key;
        int shown;
    } cases[] = {{keys::Right, 2}, {keys::Up, 1}};
    for (const auto& c : cases) {
        ScriptedDevice device;
        TextScreen screen(device);
        screen.initVideo();
        device.keys = {c.key, keys::Esc};
        EXPECT_EQ(runBoardView(screen, world, 1), c.shown) << "after key " << int(c.key.back());
    }
}

TEST(BoardViewNotes, BoardsBeyondTheWorldOrItsRecords) {
    BoardTable table;
    table.boardCount = 5;
    WorldContents contents;
    contents.boards.resize(3);  // the reader stopped after board 2
    const WorldLinks links;
    const ViewedWorld world{table, contents, links};
    EXPECT_TRUE(canViewBoard(world, 0));
    EXPECT_TRUE(canViewBoard(world, 2));
    EXPECT_FALSE(canViewBoard(world, 3));
    EXPECT_FALSE(canViewBoard(world, -1));
    EXPECT_EQ(unreachableBoardNote(world, 2), "");
    EXPECT_EQ(unreachableBoardNote(world, 4), "Board 4 not read");
    EXPECT_EQ(unreachableBoardNote(world, 5), "No such board 5");
    EXPECT_EQ(unreachableBoardNote(world, 250), "No such board 250");
}

}  // namespace
}  // namespace ba
