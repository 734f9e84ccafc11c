#include "support/layout_check.h"

namespace ba::testing {

namespace {

std::string at(int row, int column) { return std::to_string(row) + "," + std::to_string(column); }

}  // namespace

std::string layoutFault(const MapGrid& grid, const BoardPlacement& placement, int startBoard, int boardCount) {
    int placedOnGrid = 0;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const int board = grid.at(row, column);
            if (board == 0) continue;
            ++placedOnGrid;
            if (board >= kMaxBoards) return "cell " + at(row, column) + " holds a board number beyond the table";
            const Placement& placed = placement[static_cast<std::size_t>(board)];
            if (placed.status == PlacementStatus::Unplaced || placed.row != row || placed.column != column) {
                return "cell " + at(row, column) + " holds board " + std::to_string(board) +
                       ", which is not placed there";
            }
        }
    }
    int placedBoards = 0;
    for (int board = 1; board < kMaxBoards; ++board) {
        const Placement& placed = placement[static_cast<std::size_t>(board)];
        if (placed.status == PlacementStatus::Unplaced) continue;
        ++placedBoards;
        if (placed.row < 0 || placed.row >= kGridSize || placed.column < 0 || placed.column >= kGridSize)
            return "board " + std::to_string(board) + " is placed off the grid, at " + at(placed.row, placed.column);
        if (grid.at(placed.row, placed.column) != board)
            return "board " + std::to_string(board) + " is placed at " + at(placed.row, placed.column) +
                   ", which holds board " + std::to_string(grid.at(placed.row, placed.column));
        // Only boards of the world get their exits followed.
        if (board < boardCount && placed.status != PlacementStatus::Done)
            return "board " + std::to_string(board) + " was placed but never expanded";
    }
    if (placedOnGrid != placedBoards)
        return "the grid holds " + std::to_string(placedOnGrid) + " boards, the placements " +
               std::to_string(placedBoards);
    if (startBoard >= 0 && startBoard < kMaxBoards) {
        const Placement& start = placement[static_cast<std::size_t>(startBoard)];
        if (start.status == PlacementStatus::Unplaced) return "the start board is not placed";
        if (start.row != kGridCentre || start.column != kGridCentre)
            return "the start board is placed at " + at(start.row, start.column) + ", not at the centre";
    }
    return "";
}

bool sameGrid(const MapGrid& a, const MapGrid& b) {
    for (int row = 0; row < kGridSize; ++row)
        for (int column = 0; column < kGridSize; ++column)
            if (a.at(row, column) != b.at(row, column)) return false;
    return true;
}

}  // namespace ba::testing
