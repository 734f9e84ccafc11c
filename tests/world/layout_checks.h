#pragma once
// Checks that hold for every layout: the grid and the placements agree,
// and every placed board lies inside the grid.

#include <gtest/gtest.h>

#include "world/map_layout.h"

namespace ba::testing {

inline void expectConsistentLayout(const MapGrid& grid, const BoardPlacement& placement, int startBoard) {
    int boardsInCells = 0;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const int b = grid.at(row, column);
            if (b == 0) continue;
            ++boardsInCells;
            ASSERT_LT(b, kMaxBoards) << "cell " << row << "," << column;
            const Placement& p = placement[static_cast<std::size_t>(b)];
            EXPECT_NE(p.status, PlacementStatus::Unplaced) << "board " << b;
            EXPECT_EQ(p.row, row) << "board " << b;
            EXPECT_EQ(p.column, column) << "board " << b;
        }
    }
    int placedBoards = 0;
    for (int b = 1; b < kMaxBoards; ++b) {
        const Placement& p = placement[static_cast<std::size_t>(b)];
        if (p.status == PlacementStatus::Unplaced) continue;
        ++placedBoards;
        ASSERT_GE(p.row, 0);
        ASSERT_LT(p.row, kGridSize);
        ASSERT_GE(p.column, 0);
        ASSERT_LT(p.column, kGridSize);
        EXPECT_EQ(grid.at(p.row, p.column), b) << "board " << b;
    }
    EXPECT_EQ(boardsInCells, placedBoards);
    if (startBoard >= 0 && startBoard < kMaxBoards) {
        const Placement& start = placement[static_cast<std::size_t>(startBoard)];
        EXPECT_NE(start.status, PlacementStatus::Unplaced);
        EXPECT_EQ(start.row, kGridCentre);
        EXPECT_EQ(start.column, kGridCentre);
    }
}

}  // namespace ba::testing
