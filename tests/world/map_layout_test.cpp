#include "world/map_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "world/layout_checks.h"

namespace ba {
namespace {

using Exits = std::array<std::int16_t, 4>;

BoardTable tableOf(int boardCount, const std::map<int, Exits>& exits) {
    BoardTable table;
    table.boardCount = static_cast<std::int16_t>(boardCount);
    for (const auto& [b, e] : exits) table.boards[static_cast<std::size_t>(b)].exits = e;
    return table;
}

struct Layout {
    MapGrid grid;
    BoardPlacement placement{};
    ViewPosition view{-1, -1};
    int start = 0;

    bool placedAt(int b, int row, int column) const {
        const Placement& p = placement[static_cast<std::size_t>(b)];
        return p.status != PlacementStatus::Unplaced && p.row == row && p.column == column;
    }
    bool unplaced(int b) const { return placement[static_cast<std::size_t>(b)].status == PlacementStatus::Unplaced; }
    PlacementStatus status(int b) const { return placement[static_cast<std::size_t>(b)].status; }
    int placedCount() const {
        int n = 0;
        for (const Placement& p : placement) n += p.status != PlacementStatus::Unplaced;
        return n;
    }
};

// The grid is large; keep it off the stack.
std::unique_ptr<Layout> layOut(int start, const BoardTable& table) {
    auto layout = std::make_unique<Layout>();
    layout->start = start;
    layoutMap(start, table, layout->grid, layout->placement, layout->view);
    testing::expectConsistentLayout(layout->grid, layout->placement, start);
    return layout;
}

TEST(MapLayout, ConflictGoesToTheLowerNumberedBoard) {
    const BoardTable table = tableOf(10, {{1, {9, 0, 2, 0}}, {2, {8, 0, 0, 0}}, {9, {0, 0, 7, 0}}});
    const auto layout = layOut(1, table);
    EXPECT_TRUE(layout->placedAt(1, 100, 100));
    EXPECT_TRUE(layout->placedAt(9, 99, 100));
    EXPECT_TRUE(layout->placedAt(2, 100, 99));
    EXPECT_TRUE(layout->placedAt(8, 99, 99));
    EXPECT_TRUE(layout->unplaced(7));
    EXPECT_EQ(layout->grid.at(99, 99), 8);
    EXPECT_EQ(layout->placedCount(), 4);
    for (int b : {1, 2, 8, 9}) EXPECT_EQ(layout->status(b), PlacementStatus::Done) << b;
    EXPECT_EQ(layout->view, (ViewPosition{100, 100}));
}

TEST(MapLayout, ScanStartsAgainAtBoardOneAfterEachExpansion) {
    // Start 5 places 2 north and 7 east. Board 2 goes next although 7 comes
    // after 5 in the scan, so 2's east exit takes the cell that 7's north
    // exit also wants.
    const BoardTable table = tableOf(10, {{5, {2, 0, 0, 7}}, {2, {0, 0, 0, 3}}, {7, {4, 0, 0, 0}}});
    const auto layout = layOut(5, table);
    EXPECT_TRUE(layout->placedAt(2, 99, 100));
    EXPECT_TRUE(layout->placedAt(7, 100, 101));
    EXPECT_TRUE(layout->placedAt(3, 99, 101));
    EXPECT_TRUE(layout->unplaced(4));
}

TEST(MapLayout, PlacesEachBoardOnceAndFollowsExitsOneWay) {
    struct Case {
        const char* what;
        int boardCount;
        int start;
        std::map<int, Exits> exits;
        std::vector<std::array<int, 3>> placed;  // board, row, column
        std::vector<int> unplaced;
    };
    const Case cases[] = {
        {"only reachable boards", 6, 1, {{1, {0, 0, 0, 2}}, {3, {0, 0, 1, 0}}, {4, {5, 0, 0, 0}}},
         {{1, 100, 100}, {2, 100, 101}}, {3, 4, 5}},
        {"one way: B north of A whatever B's south says", 4, 1, {{1, {2, 0, 0, 0}}, {2, {0, 3, 0, 0}}},
         {{1, 100, 100}, {2, 99, 100}}, {3}},
        {"self-exits do nothing", 3, 1, {{1, {1, 1, 1, 2}}, {2, {2, 0, 0, 0}}}, {{1, 100, 100}, {2, 100, 101}}, {}},
        {"several exits to one board: first direction", 3, 1, {{1, {2, 2, 2, 2}}}, {{1, 100, 100}, {2, 99, 100}}, {}},
        // 9 places 1 north and 2 east; 1 places 3 east, into 2's north cell;
        // 2's north exit to 4 finds that cell taken, its south exit places 4.
        {"several exits to one board: first free cell", 10, 9,
         {{9, {1, 0, 0, 2}}, {1, {0, 0, 0, 3}}, {2, {4, 4, 4, 0}}},
         {{9, 100, 100}, {1, 99, 100}, {2, 100, 101}, {3, 99, 101}, {4, 101, 101}}, {}},
        {"placed once, even apart from a board that links to it", 4, 1, {{1, {2, 3, 0, 0}}, {3, {0, 0, 2, 0}}},
         {{1, 100, 100}, {2, 99, 100}, {3, 101, 100}}, {}},
        // 2's south exit runs into board 1; board 3 places 4 later.
        {"blocked from one board, placed from another", 5, 1,
         {{1, {2, 0, 0, 3}}, {2, {0, 4, 0, 0}}, {3, {0, 0, 0, 4}}},
         {{1, 100, 100}, {2, 99, 100}, {3, 100, 101}, {4, 100, 102}}, {}},
        {"board 0 as start reads as empty", 3, 0, {{0, {0, 0, 0, 1}}, {1, {0, 0, 2, 0}}},
         {{0, 100, 100}, {1, 100, 101}, {2, 100, 100}}, {}},
        {"exits above 100 are passed over", 3, 1, {{1, {101, 255, 200, 2}}}, {{1, 100, 100}, {2, 100, 101}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto layout = layOut(c.start, tableOf(c.boardCount, c.exits));
        for (const auto& [b, row, column] : c.placed) EXPECT_TRUE(layout->placedAt(b, row, column)) << "board " << b;
        for (int b : c.unplaced) EXPECT_TRUE(layout->unplaced(b)) << "board " << b;
        EXPECT_EQ(layout->placedCount(), static_cast<int>(c.placed.size()));
    }
}

TEST(MapLayout, BoardZeroAsStartStaysUnderAnotherBoard) {
    const auto layout = layOut(0, tableOf(3, {{0, {0, 0, 0, 1}}, {1, {0, 0, 2, 0}}}));
    EXPECT_EQ(layout->grid.at(100, 100), 2);
    EXPECT_EQ(layout->status(0), PlacementStatus::Done);
    EXPECT_TRUE(layout->placedAt(0, 100, 100));
    EXPECT_EQ(layout->status(2), PlacementStatus::Done);
}

TEST(MapLayout, BeforeAnyWorldOnlyBoardZeroSitsInTheEmptyCentre) {
    BoardTable table;  // BoardCount 1, all exits 0
    table.boards[0].name = "Load a world first...";
    const auto layout = layOut(0, table);
    EXPECT_TRUE(layout->placedAt(0, 100, 100));
    EXPECT_EQ(layout->status(0), PlacementStatus::Done);
    EXPECT_EQ(layout->grid.at(100, 100), 0);
    EXPECT_EQ(layout->placedCount(), 1);
    EXPECT_EQ(layout->view, (ViewPosition{100, 100}));
}

TEST(MapLayout, BoardsAtOrAboveTheCountArePlacedButNeverExpanded) {
    // Rows above BoardCount may hold an earlier world's exits.
    const BoardTable table = tableOf(5, {{1, {0, 0, 0, 8}}, {7, {1, 2, 3, 4}}, {8, {2, 0, 0, 0}}});
    {
        SCOPED_TRACE("start board 7 in a world of 5");
        const auto layout = layOut(7, table);
        EXPECT_TRUE(layout->placedAt(7, 100, 100));
        EXPECT_EQ(layout->status(7), PlacementStatus::Pending);
        EXPECT_EQ(layout->placedCount(), 1);
    }
    {
        SCOPED_TRACE("exit to board 8 in a world of 5");
        const auto layout = layOut(1, table);
        EXPECT_TRUE(layout->placedAt(8, 100, 101));
        EXPECT_EQ(layout->status(8), PlacementStatus::Pending);
        EXPECT_TRUE(layout->unplaced(2));
        EXPECT_EQ(layout->placedCount(), 2);
    }
}

TEST(MapLayout, StartBoardOutsideTheTablesPlacesNothing) {
    const BoardTable table = tableOf(101, {{1, {0, 0, 0, 2}}});
    for (int start : {-1, 101, 255, 14135, 29497, -32768}) {
        SCOPED_TRACE(start);
        const auto layout = layOut(start, table);
        EXPECT_EQ(layout->placedCount(), 0);
        EXPECT_EQ(layout->view, (ViewPosition{100, 100}));
        EXPECT_EQ(layout->grid.at(100, 100), 0);
    }
}

TEST(MapLayout, NoBoardCountMeansNothingIsExpanded) {
    for (int count : {0, -4, -32767}) {
        SCOPED_TRACE(count);
        const auto layout = layOut(1, tableOf(count, {{1, {0, 0, 0, 2}}}));
        EXPECT_TRUE(layout->placedAt(1, 100, 100));
        EXPECT_EQ(layout->status(1), PlacementStatus::Pending);
        EXPECT_EQ(layout->placedCount(), 1);
    }
}

TEST(MapLayout, LongestChainsReachTheGridEdge) {
    // Board 0 to the west, then 1..100 each one further: board 100 lands in
    // column 0. Then the same eastward and with a start board of 1 northward.
    struct Case {
        int direction;
        int lastRow;
        int lastColumn;
    };
    for (const Case& c : {Case{West, 100, 0}, Case{East, 100, 200}}) {
        BoardTable table;
        table.boardCount = kMaxBoards;
        for (int b = 0; b < 100; ++b)
            table.boards[static_cast<std::size_t>(b)].exits[static_cast<std::size_t>(c.direction)] =
                static_cast<std::int16_t>(b + 1);
        table.boards[100].exits = {1, 2, 3, 4};  // all placed by then
        const auto layout = layOut(0, table);
        EXPECT_EQ(layout->placedCount(), kMaxBoards);
        EXPECT_TRUE(layout->placedAt(100, c.lastRow, c.lastColumn));
        EXPECT_EQ(layout->grid.at(c.lastRow, c.lastColumn), 100);
    }
    BoardTable table;
    table.boardCount = kMaxBoards;
    for (int b = 1; b < 100; ++b) table.boards[static_cast<std::size_t>(b)].exits[North] = static_cast<std::int16_t>(b + 1);
    const auto layout = layOut(1, table);
    EXPECT_EQ(layout->placedCount(), 100);
    EXPECT_TRUE(layout->placedAt(100, 1, 100));
}

}  // namespace
}  // namespace ba
