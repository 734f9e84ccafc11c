// How long the viewer lets the device sleep: not at all while the screen has
// not come to rest (the pass after a key or a wake-up, and any pass that
// still changed something); then on the map with a scrolling centre name
// until the marquee's next step, so that a device sleeping just that long
// wakes once per step and every wake-up shows one; on a still map and in
// every dialog until a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "display/map_view.h"
#include "support/scripted_device.h"
#include "support/world_builder.h"
#include "viewer/app.h"

namespace ba {
namespace {

using testing::board;
using testing::ScriptedDevice;

class AtRestTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::TestWorld world;
        world.boards = {board("Title"), board("Coral Gardens of Ys", {0, 0, 0, 2}), board("Still", {0, 0, 1, 0})};
        world.startBoard = 1;
        folder.add("REEF.ZZT", world);
        device.sleeps = true;
        device.idleLimit = -1;
        device.onPoll = [this](ScriptedDevice& d) {
            ++polls;
            if (!d.restless()) wakes.push_back(d.wakeBy);
        };
        app.startUp();
        device.press({"L", keys::Enter});
        while (!device.keys.empty()) app.runPass();
        wakes.clear();
    }

    testing::TempFolder folder;
    ScriptedDevice device;
    TextScreen screen{device};
    App app{screen, folder.path()};
    // The wake time of every poll that let the device wait.
    std::vector<std::optional<std::int32_t>> wakes;
    int polls = 0;
};

TEST_F(AtRestTest, EachWakeUpShowsTheMarqueesNextStep) {
    // Come to rest after the load first.
    while (wakes.empty()) app.runPass();
    wakes.clear();
    polls = 0;
    const std::int32_t start = device.clock;
    Page last = device.shown;
    const std::size_t sleeps = 40;
    while (wakes.size() < sleeps) {
        const std::size_t before = wakes.size();
        app.runPass();
        if (wakes.size() == before) continue;  // a pass that had to run again at once
        ASSERT_NE(device.shown, last) << "sleep " << before << " woke to an unchanged screen";
        last = device.shown;
    }
    for (const auto& wake : wakes) ASSERT_TRUE(wake.has_value());
    // One step is 0.2 s: forty wake-ups take the clock eight seconds on.
    EXPECT_NEAR(device.clock - start, static_cast<int>(sleeps) * 20, 2);
    // Each wake-up draws the new step, then one pass finds it unchanged.
    EXPECT_LE(polls, static_cast<int>(2 * sleeps));
}

TEST_F(AtRestTest, AStillMapAndTheDialogsWaitForAKey) {
    device.press({keys::Right});  // onto "Still", whose name fits its box
    app.runPass();
    wakes.clear();
    app.runPass();  // the pass after the key runs at once
    EXPECT_TRUE(wakes.empty());
    app.runPass();
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_EQ(wakes.back(), std::nullopt);

    // Back on the scrolling name, then into each dialog and out again.
    // The clock stands still from here, so that the map comes to rest.
    device.press({keys::Left});
    app.runPass();
    device.sleeps = false;
    for (const char* open : {"B", "L", "I", "W", "?"}) {
        SCOPED_TRACE(open);
        wakes.clear();
        while (wakes.empty()) app.runPass();  // the map at rest first
        wakes.clear();
        polls = 0;
        device.press({open, "", "", keys::Esc});
        app.runPass();
        ASSERT_GE(wakes.size(), 3u);
        EXPECT_TRUE(wakes.front().has_value()) << "the map's poll that read the key";
        // Inside the dialog: one pass at once after the key, then the dialog
        // at rest waits for a key.
        EXPECT_EQ(polls, 4);
        for (std::size_t poll = 1; poll < wakes.size(); ++poll) {
            EXPECT_EQ(wakes[poll], std::nullopt) << "poll " << poll << " inside the dialog";
        }
    }
}

// Passes after one that found no key draw only the centre box again; every
// pass still shows rows 2..25 as drawMap draws them from the App's state at
// the clock of the pass: at rest, after a move, back on the scrolling name,
// and after another world of the same map but other names is opened between
// passes.
TEST_F(AtRestTest, EveryPassShowsTheWindowAsDrawnWhole) {
    testing::TestWorld other;
    other.boards = {board("Title"), board("Kelp Forests of Ys", {0, 0, 0, 2}), board("Quiet", {0, 0, 1, 0})};
    other.startBoard = 1;
    const std::filesystem::path otherPath = folder.add("OTHER.ZZT", other);

    ScriptedDevice wholeDevice;
    TextScreen whole{wholeDevice};
    whole.initVideo();
    whole.showPage(shownPage);
    constexpr std::size_t kFirstWindowByte = 2 * kColumns;
    const auto expectWholeWindow = [&](const char* when, int pass) {
        const AppState& state = app.state();
        wholeDevice.clock = device.clock;
        drawMap(whole, state.world.table, state.grid, state.view, state.scrollStartTime);
        app.runPass();
        ASSERT_TRUE(std::equal(device.shown.begin() + kFirstWindowByte, device.shown.end(),
                               wholeDevice.shown.begin() + kFirstWindowByte))
            << when << ", pass " << pass;
    };
    for (int pass = 0; pass < 30; ++pass) expectWholeWindow("at rest", pass);
    device.press({keys::Right});
    for (int pass = 0; pass < 3; ++pass) expectWholeWindow("onto the still board", pass);
    device.press({keys::Left});
    for (int pass = 0; pass < 30; ++pass) expectWholeWindow("back on the scrolling name", pass);
    app.openWorld(otherPath);
    ASSERT_EQ(app.state().world.table.boards[2].name, "Quiet");
    for (int pass = 0; pass < 30; ++pass) expectWholeWindow("another world opened", pass);
}

}  // namespace
}  // namespace ba
