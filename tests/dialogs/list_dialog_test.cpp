#include "dialogs/list_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/keys.h"
#include "support/scripted_device.h"

namespace ba {
namespace {

TEST(ListDialogTest, KeysStepTheSelection) {
    struct Case {
        std::string key;
        int selection;
        int count;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {keys::Up, 5, 30, 4},      {keys::Down, 5, 30, 6},    {keys::PgUp, 5, 30, -9},
        {keys::PgDn, 0, 30, 14},   {keys::PgDn, 20, 30, 34},  {keys::Home, 17, 30, 0},
        {keys::End, 3, 30, 29},    {keys::End, 3, 0, -1},     {keys::Enter, 5, 30, std::nullopt},
        {keys::Esc, 5, 30, std::nullopt}, {"a", 5, 30, std::nullopt}, {keys::Left, 5, 30, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steppedSelection(c.key, c.selection, c.count), c.expected)
            << "selection " << c.selection << " of " << c.count;
    }
}

TEST(ListDialogTest, ClampKeepsTheSelectionInTheListAndAnEmptyListAtItsEnd) {
    struct Case {
        int selection;
        int count;
        EmptyListSelection whenEmpty;
        int expected;
    };
    const Case cases[] = {
        {-9, 30, EmptyListSelection::LastIndex, 0},  {34, 30, EmptyListSelection::LastIndex, 29},
        {-9, 30, EmptyListSelection::FirstIndex, 0}, {34, 30, EmptyListSelection::FirstIndex, 29},
        {12, 30, EmptyListSelection::FirstIndex, 12},
        // No index fits an empty list: the board list ends on -1, the file list on 0.
        {5, 0, EmptyListSelection::LastIndex, -1},   {-3, 0, EmptyListSelection::LastIndex, -1},
        {5, 0, EmptyListSelection::FirstIndex, 0},   {-3, 0, EmptyListSelection::FirstIndex, 0},
        {4, -2, EmptyListSelection::LastIndex, -3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampSelection(c.selection, c.count, c.whenEmpty), c.expected)
            << "selection " << c.selection << " of " << c.count;
    }
}

TEST(ListDialogTest, MarkersStandEitherSideOfTheSelectedRow) {
    testing::ScriptedDevice device;
    TextScreen screen{device};
    screen.initVideo();
    drawSelectionMarkers(screen, pickerShape(63));
    EXPECT_EQ(screen.character(14, 17), 16);
    EXPECT_EQ(screen.attribute(14, 17), 0x1B);
    EXPECT_EQ(screen.character(14, 64), 17);
    EXPECT_EQ(screen.attribute(14, 64), 0x1B);
    // Nothing else of the row changes.
    EXPECT_EQ(screen.character(14, 18), ' ');
    EXPECT_EQ(screen.character(14, 65), ' ');
    EXPECT_EQ(screen.character(13, 17), ' ');
}

}  // namespace
}  // namespace ba
