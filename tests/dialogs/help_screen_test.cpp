#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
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

TEST_F(HelpScreenTest, ListsTheKeysOfEveryPlaceFromTheTop) {
    device.press({"x"});
    showHelp(screen);
    SCOPED_TRACE(testing::pageAsText(screen, shownPage));
    const char* expected[] = {
        "Map",
        " arrow keys       move the view one board",
        " B                board list: centre the map on the chosen board",
        " L                file list: load another world of the folder",
    };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(trimmedAt(screen, 5 + i, 7, 75, shownPage), expected[i]) << "row " << 5 + i;
    EXPECT_EQ(trimmedAt(screen, 3, 5, 75, shownPage), "           Keys - \x18\x19 PgUp PgDn scroll, any other key goes back");
    EXPECT_EQ(screen.attribute(5, 7, shownPage), 0x1B);   // heading
    EXPECT_EQ(screen.attribute(6, 8, shownPage), 0x1F);   // key
    EXPECT_EQ(screen.attribute(6, 25, shownPage), 0x13);  // what it does
    EXPECT_EQ(screen.character(23, 70, shownPage), 31);   // more below
    EXPECT_EQ(screen.character(4, 70, shownPage), 0xC4);  // nothing above
}

// The list's keys scroll it and stop at its ends; the marks on the frame say
// which way more lies.
TEST_F(HelpScreenTest, TheListsKeysScrollWithinTheLines) {
    const struct {
        std::vector<std::string> keys;
        std::string firstRow;
        std::uint8_t above, below;
    } cases[] = {
        {{keys::Down}, " arrow keys       move the view one board", 30, 31},
        {{keys::Up}, "Map", 0xC4, 31},
        {{keys::Down, keys::Down, keys::Up}, " arrow keys       move the view one board", 30, 31},
        {{keys::End, keys::Down}, " double click     act as Enter on the row clicked", 30, 0xC4},
        {{keys::End, keys::Home}, "Map", 0xC4, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstRow);
        device.keys.assign(c.keys.begin(), c.keys.end());
        device.keys.push_back("x");
        showHelp(screen);
        if (c.below == 0xC4) {
            EXPECT_EQ(trimmedAt(screen, 22, 7, 75, shownPage), c.firstRow);
        } else {
            EXPECT_EQ(trimmedAt(screen, 5, 7, 75, shownPage), c.firstRow);
        }
        EXPECT_EQ(screen.character(4, 70, shownPage), c.above);
        EXPECT_EQ(screen.character(23, 70, shownPage), c.below);
    }
}

TEST_F(HelpScreenTest, AnyOtherKeyClosesAndThePageComesBack) {
    for (const std::string& key : {std::string("x"), std::string("\x1b"), std::string("\r"), std::string{'\0', 59}}) {
        testing::fillWithPattern(screen);
        const Page before = screen.page(drawingPage);
        device.press({"", "", keys::Down, key});
        showHelp(screen);
        EXPECT_TRUE(device.keys.empty());
        EXPECT_EQ(screen.page(drawingPage), before);
    }
}

}  // namespace
}  // namespace ba
