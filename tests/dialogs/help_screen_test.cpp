#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_fixture.h"
#include "dialogs/help_screen.h"
#include "dialogs/link_dialogs_fixture.h"
#include "dialogs/screen_dump.h"

namespace ba {
namespace {

using testing::ScriptedDevice;
using testing::trimmedAt;

class HelpScreenTest : public ::testing::Test {
protected:
    void SetUp() override { screen.initVideo(); }
    ScriptedDevice device;
    TextScreen screen{device};
};

TEST_F(HelpScreenTest, ListsTheKeysOfEveryPlace) {
    device.press({"x"});
    showHelp(screen);
    SCOPED_TRACE(testing::pageAsText(screen, shownPage));
    const char* expected[] = {
        "Map                                Board info, world report",
        " Arrow keys    move one board       \x18\x19 PgUp PgDn  move; Home, End",
        " B, L          board, file list     Enter         re-centre the map",
        " V             view the board       Esc           close",
        " I, W          board info, report  Tree of discovery",
        " T             tree of discovery    \x1A \x1B           open, close branch",
        " /             search the world     Enter, V      centre, board view",
        " ? or F1       these keys           Esc           close",
        " Esc           quit                Board view",
        "Board list                          Arrow keys    walk off that edge",
        " \x18\x19 PgUp PgDn  move; Home, End      Shift+arrows  pan a large board",
        " Enter, space  choose; Esc cancel   Tab Shift+Tab select a passage",
        "File list                           Enter         go through it",
        " \x18\x19 PgUp PgDn  move; Home, End      C             tile cursor",
        " A-Z, 0-9      jump to a file       I, B, /       info, list, search",
        " Enter, Esc    load, cancel         ? or F1       these keys",
        "Tile cursor: C shows, C/Esc hide    Esc           back to the map",
        " \x18\x19\x1B\x1A Enter    move, open program   Invisible, fake walls are shown",
    };
    for (int i = 0; i < 18; ++i) EXPECT_EQ(trimmedAt(screen, 5 + i, 7, 75, shownPage), expected[i]) << "row " << 5 + i;
    EXPECT_EQ(trimmedAt(screen, 3, 5, 75, shownPage), "                        Keys - any key goes back");
    EXPECT_EQ(screen.attribute(5, 7, shownPage), 0x1B);   // heading
    EXPECT_EQ(screen.attribute(6, 8, shownPage), 0x1F);   // key
    EXPECT_EQ(screen.attribute(6, 22, shownPage), 0x13);  // what it does
}

TEST_F(HelpScreenTest, AnyKeyClosesAndThePageComesBack) {
    for (const std::string& key : {std::string("x"), std::string("\x1b"), std::string("\r"), std::string{'\0', 59}}) {
        testing::fillWithPattern(screen);
        const Page before = screen.page(drawingPage);
        device.press({"", "", key});
        showHelp(screen);
        EXPECT_TRUE(device.keys.empty());
        EXPECT_EQ(screen.page(drawingPage), before);
    }
}

}  // namespace
}  // namespace ba
