// A Super ZZT world in the viewer: listed by L beside the ZZT worlds, opened
// on the map, and walked in the board view, whose 60 x 25 playfield shows a
// part of each 96 x 80 board that the keys move.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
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
using testing::TestWorld;

// 0 Title; 1 Field (start): camera at 29,23 (the playfield from 11,21 has
// the game's view in its middle), north leads back to itself,
// east to Cave, a passage at 90,70 to Cave; 2 Cave: west to Field, a passage
// at 5,75 back to Field of the same colour.
TestWorld wideWorld() {
    TestWorld world;
    world.format = WorldFormat::Super;
    world.title = "Wide";
    world.boards = {board("Title"), board("Field", {1, 0, 0, 2}), board("Cave", {0, 0, 1, 0})};
    world.boards[1].cameraX = 29;
    world.boards[1].cameraY = 23;
    world.boards[1].playerX = 50;
    world.boards[1].playerY = 40;
    world.boards[2].cameraX = -5;  // off the board: the view starts around the player
    world.boards[2].playerX = 20;
    world.boards[2].playerY = 70;
    addPassage(world.boards[1], 90, 70, 2, 0x1F);
    addPassage(world.boards[2], 5, 75, 1, 0x1F);
    world.startBoard = 1;
    return world;
}

std::string panelRow(const TextScreen& screen, int row) {
    std::string text = charactersAt(screen, row, 62, 80, shownPage);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

class SuperWorldViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.add("WIDE.SZT", wideWorld());
        folder.add("ALPHA.ZZT", testing::smallWorld());
        app.startUp();
    }

    TempFolder folder;
    ScriptedDevice device;
    TextScreen screen{device};
    App app{screen, folder.path()};
};

TEST_F(SuperWorldViewTest, TheFilePickerListsItWithTheZztWorldsAndOpensIt) {
    std::vector<std::string> listed;
    device.keys = {"L", keys::Down, keys::Enter};
    device.onPoll = [&](ScriptedDevice& d) {
        if (d.keys.size() == 2) for (int row = 1; row <= 25; ++row) listed.push_back(charactersAt(screen, row, 1, 80, shownPage));
    };
    ASSERT_TRUE(app.runPass());
    device.onPoll = nullptr;
    // Sorted together, each with its title read by its own format's rule.
    auto rowOf = [&](const std::string& text) {
        for (std::size_t row = 0; row < listed.size(); ++row)
            if (listed[row].find(text) != std::string::npos) return static_cast<int>(row) + 1;
        return 0;
    };
    const int alpha = rowOf("ALPHA.ZZT    Small");
    EXPECT_GT(alpha, 0);
    EXPECT_EQ(rowOf("WIDE.SZT     Wide"), alpha + 1);
    EXPECT_EQ(app.state().world.table.format, WorldFormat::Super);
    EXPECT_EQ(app.state().world.table.boardCount, 3);
    EXPECT_EQ(app.state().currentBoard, 1);
    EXPECT_EQ(app.state().world.table.boards[2].name, "Cave");
}

TEST_F(SuperWorldViewTest, TheViewStartsAtTheCameraPansAndFollowsPassages) {
    device.keys = {"L", keys::Down, keys::Enter};
    ASSERT_TRUE(app.runPass());
    ASSERT_EQ(app.state().world.table.format, WorldFormat::Super);

    struct Step {
        std::string key;       // pressed after the view showed `board` and `part`
        std::string board;     // panel row 1
        std::string part;      // panel row 5
    };
    const std::vector<Step> steps = {
        {keys::ShiftRight, "Board 1", "x 11-70 y 21-45"},  // the stored camera
        {keys::ShiftDown, "Board 1", "x 12-71 y 21-45"},
        {keys::ShiftLeft, "Board 1", "x 12-71 y 22-46"},
        {keys::ShiftUp, "Board 1", "x 11-70 y 22-46"},
        {keys::End, "Board 1", "x 11-70 y 21-45"},
        {keys::PgDn, "Board 1", "x 37-96 y 21-45"},
        {keys::Home, "Board 1", "x 37-96 y 46-70"},
        {keys::PgUp, "Board 1", "x 1-60 y 46-70"},
        {keys::Up, "Board 1", "x 1-60 y 21-45"},      // north leads back to this board
        {keys::Tab, "Board 1", "x 11-70 y 21-45"},    // shown afresh from the camera
        {keys::Enter, "Board 1", "x 37-96 y 56-80"},  // the passage at 90,70, brought into view
        {keys::Esc, "Board 2", "x 1-60 y 56-80"},     // Cave: around its landing passage at 5,75
    };
    std::vector<Step> seen;
    device.keys = {"V"};
    for (const Step& step : steps) device.keys.push_back(step.key);
    const std::size_t total = device.keys.size();
    device.onPoll = [&](ScriptedDevice& d) {
        if (d.keys.size() < total) seen.push_back({"", panelRow(screen, 1), panelRow(screen, 5)});
    };
    ASSERT_TRUE(app.runPass());
    device.onPoll = nullptr;
    ASSERT_EQ(seen.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(seen[i].board, steps[i].board) << "before key " << i;
        EXPECT_EQ(seen[i].part, steps[i].part) << "before key " << i;
    }
}

TEST_F(SuperWorldViewTest, TheWorldReportWordsAnExitToItselfAsWrappingAround) {
    device.keys = {"L", keys::Down, keys::Enter};
    ASSERT_TRUE(app.runPass());
    std::string page;
    device.keys = {"W", keys::Esc};
    device.onPoll = [&](ScriptedDevice& d) {
        if (d.keys.size() == 1)
            for (int row = 1; row <= kRows; ++row) page += charactersAt(screen, row, 1, 80, shownPage) + "\n";
    };
    ASSERT_TRUE(app.runPass());
    EXPECT_NE(page.find("Wraps around"), std::string::npos) << page;
    EXPECT_EQ(page.find("Itself"), std::string::npos) << page;
}

TEST_F(SuperWorldViewTest, ThePanKeysLeaveAZztBoardAsItIs) {
    device.keys = {"L", keys::Enter};  // ALPHA.ZZT, listed first
    ASSERT_TRUE(app.runPass());
    ASSERT_EQ(app.state().world.table.format, WorldFormat::Zzt);
    const std::vector<std::string> panKeys = {keys::ShiftRight, keys::ShiftDown, keys::ShiftLeft, keys::ShiftUp,
                                              keys::PgUp,       keys::PgDn,      keys::Home,      keys::End};
    std::vector<Page> shown;
    device.keys = {"V"};
    for (const std::string& key : panKeys) device.keys.push_back(key);
    device.keys.push_back(keys::Esc);
    const std::size_t total = device.keys.size();
    device.onPoll = [&](ScriptedDevice& d) {
        if (d.keys.size() < total) shown.push_back(screen.page(shownPage));
    };
    ASSERT_TRUE(app.runPass());
    ASSERT_EQ(shown.size(), panKeys.size() + 1);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_TRUE(shown[i] == shown[0]) << "after key " << i;
}

TEST_F(SuperWorldViewTest, TheBoardInfoShowsTheCameraAndTheSuperZztLimits) {
    device.keys = {"L", keys::Down, keys::Enter};
    ASSERT_TRUE(app.runPass());
    std::string page;
    device.keys = {"I", keys::Esc};
    device.onPoll = [&](ScriptedDevice& d) {
        if (d.keys.size() == 1)
            for (int row = 1; row <= kRows; ++row) page += charactersAt(screen, row, 1, 80, shownPage) + "\n";
    };
    ASSERT_TRUE(app.runPass());
    EXPECT_NE(page.find("Objects 2 of 129"), std::string::npos) << page;
    EXPECT_NE(page.find("Camera 29,23"), std::string::npos) << page;
    EXPECT_NE(page.find("Playfield 96 x 80"), std::string::npos) << page;
    EXPECT_EQ(page.find("Dark"), std::string::npos) << page;
}

}  // namespace
}  // namespace ba
