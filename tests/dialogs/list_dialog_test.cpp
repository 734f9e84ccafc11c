#include "dialogs/list_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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

// The mouse in a picker's list (rows 7..21 between columns 18 and 64, the
// selection on row 14): each case is a run of keys at times, from selection
// 10 of 30, with what each gives and the selection after it.
TEST(ListDialogTest, TheWheelStepsAClickSelectsAndADoubleClickIsEnter) {
    struct Step {
        std::string key;
        FixedTime at;
        std::string gives;
        int selection;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const auto click = [](int row, int column = 30) { return keys::mouseClick(row, column); };
    const Case cases[] = {
        {"wheel up and down", {{keys::WheelUp, 0, keys::Up, 10}, {keys::WheelDown, 10, keys::Down, 10}}},
        {"a click above the selection", {{click(9), 0, "", 5}}},
        {"a click below it", {{click(21), 0, "", 17}}},
        {"a click on the selected row", {{click(14), 0, "", 10}}},
        {"on the sunken frame's edge", {{click(6), 0, "", 10}, {click(22), 0, "", 10}, {click(12, 18), 0, "", 10}}},
        {"outside the list", {{click(5), 0, "", 10}, {click(12, 70), 0, "", 10}}},
        {"a double click", {{click(9), 1000, "", 5}, {click(9), 1000 + ListMouse::kDoubleClick, keys::Enter, 5}}},
        {"two clicks too far apart",
         {{click(9), 1000, "", 5}, {click(9), 1001 + ListMouse::kDoubleClick, "", 0}}},
        {"two clicks on two rows", {{click(9), 0, "", 5}, {click(10), 100, "", 1}}},
        {"a key between the clicks", {{click(9), 0, "", 5}, {"x", 10, "x", 5}, {click(9), 20, "", 0}}},
        {"the wheel between the clicks",
         {{click(9), 0, "", 5}, {keys::WheelDown, 10, keys::Down, 5}, {click(9), 20, "", 0}}},
        {"no key between the clicks", {{click(9), 0, "", 5}, {"", 10, "", 5}, {click(9), 20, keys::Enter, 5}}},
        {"a double click over midnight", {{click(20), kFixedDay - 1000, "", 16}, {click(20), 1000, keys::Enter, 16}}},
        {"a third click after a double click", {{click(9), 0, "", 5}, {click(9), 10, keys::Enter, 5}, {click(9), 20, "", 0}}},
    };
    const ListDialogShape shape = pickerShape(64);
    for (const Case& c : cases) {
        ListMouse mouse;
        int selection = 10;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            EXPECT_EQ(mouse.translate(step.key, shape, selection, 30, step.at), step.gives) << c.what << ", key " << i;
            EXPECT_EQ(selection, step.selection) << c.what << ", key " << i;
        }
    }
    // Rows past the list's ends show nothing to click.
    ListMouse mouse;
    int selection = 28;
    EXPECT_EQ(mouse.translate(click(17), shape, selection, 30, 0), "");
    EXPECT_EQ(selection, 28);
    selection = 1;
    EXPECT_EQ(mouse.translate(click(12), shape, selection, 30, 0), "");
    EXPECT_EQ(selection, 1);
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
