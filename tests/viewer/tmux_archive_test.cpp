// The real program in a terminal on a zip archive: its worlds listed, one
// opened, L listing the archive again, Backspace the folder; and a world named
// through the archive's path opened at once.

#include <gtest/gtest.h>

#include <string>

#include "support/tmux_session.h"
#include "support/world_builder.h"
#include "support/zip_builder.h"

namespace ba {
namespace {

using testing::encodeWorld;
using testing::shellQuote;
using testing::smallWorld;
using testing::TmuxSession;

TEST(TmuxArchive, AnArchiveListsItsWorldsAndAPathThroughItOpensOne) {
    if (!testing::haveTmux()) GTEST_SKIP() << "tmux is not installed; the terminal tests need it";
    testing::TempFolder folder;
    testing::writeZip(folder.path() / "GAME.ZIP",
                      {{"TOWN.ZZT", encodeWorld(smallWorld())}, {"games/CAVE.ZZT", encodeWorld(smallWorld("Cave "))}});
    folder.add("LOOSE.ZZT", smallWorld("Loose "));
    const std::string start = "cd " + shellQuote(folder.path().string()) +
                              " && exec env COLORTERM=truecolor TERM=xterm-256color " + shellQuote(BOARDATLAS_BINARY) + " ";

    TmuxSession listed(start + "GAME.ZIP");
    ASSERT_TRUE(listed.started());
    ASSERT_TRUE(listed.textContains("Select a file:")) << listed.text();
    EXPECT_TRUE(listed.textContains("games/CAVE.Z Small")) << listed.text();
    listed.keys("T");
    listed.keys("Enter");
    EXPECT_TRUE(listed.textContains("Park")) << listed.text();
    listed.keys("L");
    EXPECT_TRUE(listed.textContains("TOWN.ZZT     Small")) << listed.text();
    listed.keys("BSpace");
    EXPECT_TRUE(listed.textContains("GAME.ZIP     [zip archive]")) << listed.text();
    EXPECT_TRUE(listed.textContains("LOOSE.ZZT    Small")) << listed.text();
    EXPECT_EQ(listed.format("#{alternate_on}"), "1") << "the program ended";

    TmuxSession named(start + shellQuote("GAME.ZIP/games/CAVE.ZZT"));
    ASSERT_TRUE(named.started());
    EXPECT_TRUE(named.textContains("Cave Park")) << named.text();
}

}  // namespace
}  // namespace ba
