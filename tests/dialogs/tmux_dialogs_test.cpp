// The new keys in the real program in a terminal: I, W, ? and F1 as tmux
// sends them, and the map exactly as it was once each dialog closes.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/screen_walks.h"
#include "support/tmux_session.h"
#include "support/world_builder.h"

namespace ba {
namespace {

using testing::shellQuote;
using testing::TmuxSession;
using testing::visible;
using testing::waitUntil;

TEST(TmuxDialogs, TheNewKeysOpenTheirDialogsAndLeaveTheMapAsItWas) {
    if (!testing::haveTmux()) GTEST_SKIP() << "tmux is not installed; the terminal tests need it";
    testing::TempFolder folder;
    testing::TestWorld world;
    world.boards = {testing::board("Title"), testing::board("Town", {0, 0, 0, 2}), testing::board("Park", {0, 0, 1, 0}),
                    testing::board("Cave")};
    testing::addPassage(world.boards[1], 10, 5, 3);
    world.boards[3].name = "Cave\x07\x1B[2J";
    world.startBoard = 1;
    folder.add("WORLD.ZZT", world);

    TmuxSession session("cd " + shellQuote(folder.path().string()) + " && exec env COLORTERM=truecolor TERM=xterm-256color " +
                        shellQuote(BOARDATLAS_BINARY));
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.textContains("Boardatlas"));
    session.keys("L");
    ASSERT_TRUE(session.textContains("Select a file:"));
    session.keys("Enter");
    ASSERT_TRUE(session.textContains("Park")) << session.text();
    // The map comes in pieces: take it once all of it is there (the page the
    // program shows in process after the same keys).
    const testing::ShownFrame drawn = testing::traceWalk(folder.path(), {"map", {"L", "Enter"}}).screenAfter(2);
    std::string mismatch;
    ASSERT_TRUE(waitUntil([&] { return (mismatch = testing::paneMismatch(session, drawn, ColourMode::TrueColour)).empty(); }))
        << mismatch;
    const auto map = visible(session.cells());

    struct Step {
        const char* open;
        const char* shows;
        const char* close;
    };
    const Step steps[] = {
        {"I", "Passage 10,5    3 Cave\u2022\u2190[2J", "Escape"},
        {"W", "Reachable 4 of 4 boards from the start board", "Escape"},
        {"?", "Keys - \u2191\u2193 PgUp PgDn scroll, any other key goes back", "x"},
        {"F1", "tree of discovery: how each board is reached", "Space"},
        {"/", "Search the world for:", "Escape"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.open);
        session.keys(step.open);
        EXPECT_TRUE(session.textContains(step.shows)) << session.text();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a lone Esc is told from a sequence by a pause
        session.keys(step.close);
        EXPECT_TRUE(waitUntil([&] { return visible(session.cells()) == map; })) << session.text();
    }
    EXPECT_EQ(session.format("#{alternate_on}"), "1") << "the program ended";
}

}  // namespace
}  // namespace ba
