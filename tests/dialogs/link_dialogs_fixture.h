#pragma once
// A small world for the board info dialog and the world report, stated by
// hand: its board table, what was read of each board and the links found, so
// that the dialogs are checked apart from the readers.
//
//   0 Title      (the title screen)
//   1 Town       east -> 2, passage at 30,12 -> 4     (start)
//   2 Park       north -> 3, west -> 1
//   3 Hill       south -> 2, east -> 40 (no such board)
//   4 Cave       west -> 2 (Park does not lead back), passages -> 1 and -> 9
//   5 Secret     nothing leads here

#include <gtest/gtest.h>

#include <string>

#include "console/text_screen.h"
#include "support/scripted_device.h"

#include "world/board_contents.h"
#include "world/board_table.h"
#include "world/world_links.h"

namespace ba::testing {

struct LinkWorld {
    BoardTable table;
    WorldContents contents;
    WorldLinks links;
};

inline LinkWorld linkWorld() {
    LinkWorld world;
    const char* names[] = {"Title", "Town", "Park", "Hill", "Cave", "Secret"};
    const std::array<std::int16_t, 4> exits[] = {{0, 0, 0, 0}, {0, 0, 0, 2}, {3, 0, 1, 0},
                                                 {0, 2, 0, 40}, {0, 0, 2, 0}, {0, 0, 0, 0}};
    world.table.boardCount = 6;
    for (std::size_t b = 0; b < 6; ++b) {
        world.table.boards[b].name = names[b];
        world.table.boards[b].size = static_cast<std::int16_t>(1000 + 100 * b);
        world.table.boards[b].exits = exits[b];
        BoardContents read;
        read.name = names[b];
        read.size = world.table.boards[b].size;
        for (std::size_t d = 0; d < 4; ++d) read.exits[d] = static_cast<std::uint8_t>(exits[b][d]);
        read.maxShots = 255;
        world.contents.boards.push_back(read);
    }
    BoardContents& town = world.contents.boards[1];
    town.storedObjectCount = 2;
    town.dark = true;
    town.reenterWhenZapped = true;
    town.timeLimit = 120;
    town.maxShots = 3;
    town.message = "Welcome to town!";

    world.links.passages = {{1, 30, 12, 4}, {4, 5, 5, 1}, {4, 7, 7, 9}};
    world.links.faults = {
        {LinkFaultKind::MissingBoard, 3, LinkVia::East, 40, 0, 0},
        {LinkFaultKind::OneWay, 4, LinkVia::West, 2, 0, 0},
        {LinkFaultKind::PlacedApart, 4, LinkVia::West, 2, 0, 0},
        {LinkFaultKind::MissingBoard, 4, LinkVia::Passage, 9, 7, 7},
    };
    world.links.reachable = {0, 1, 2, 3, 4};
    world.links.boardCount = 6;
    world.links.startBoard = 1;
    world.links.unreachable = {5};
    return world;
}

// Columns first..last of a row with the trailing spaces dropped.
inline std::string trimmedAt(const TextScreen& screen, int row, int first, int last, int page) {
    std::string text;
    for (int column = first; column <= last; ++column) text += static_cast<char>(screen.character(row, column, page));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A screen over the small world above, for the dialogs that show it.
class LinkDialogTest : public ::testing::Test {
protected:
    void SetUp() override { screen.initVideo(); }

    // A row of the list on the shown page, from the sunken frame's left side.
    std::string listRow(int row) const { return trimmedAt(screen, row, 5, 75, shownPage); }
    // A row inside the outer frame on the shown page.
    std::string text(int row) const { return trimmedAt(screen, row, 5, 77, shownPage); }

    ScriptedDevice device;
    TextScreen screen{device};
    LinkWorld world = linkWorld();
};

}  // namespace ba::testing
