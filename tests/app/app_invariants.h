#pragma once
// What must hold of the main loop's state after any pass, whatever the world
// and the keys. Each check gives "" when all is well, else what is wrong; the
// random-key run and the fuzz targets both use them.

#include <string>

#include "app/app.h"

namespace ba::reliability {

inline std::string describeView(const AppState& state) {
    return " (view " + std::to_string(state.view.row) + "," + std::to_string(state.view.column) + ", current board " +
           std::to_string(state.currentBoard) + ", board count " + std::to_string(state.boards.boardCount) + ")";
}

// Cheap enough for every pass: the view stands on a placed board or where it
// stood before the pass (a move into an empty cell is undone, and so is the
// move to the centre of a new layout whose start board reads as empty), and
// CurrentBoard is the cell under it.
inline std::string checkView(const AppState& state, ViewPosition before) {
    const int cell = state.grid.at(state.view.row, state.view.column);
    if (state.boards.boardCount > kMaxBoards) return "BoardCount above the table" + describeView(state);
    if (state.currentBoard != cell) return "CurrentBoard differs from the cell under the view" + describeView(state);
    if (cell == 0 && !(state.view == before)) return "the view moved onto an empty cell" + describeView(state);
    if (cell != 0) {
        const Placement& placed = state.placement[static_cast<std::size_t>(cell)];
        if (placed.status == PlacementStatus::Unplaced || placed.row != state.view.row ||
            placed.column != state.view.column) {
            return "the board under the view is not placed there" + describeView(state);
        }
    }
    return "";
}

// The whole grid against the placements; for after a new layout.
inline std::string checkLayout(const AppState& state, ViewPosition before) {
    int placedOnGrid = 0;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const int board = state.grid.at(row, column);
            if (board == 0) continue;
            ++placedOnGrid;
            if (board >= kMaxBoards) return "a cell holds a board number beyond the table";
            const Placement& placed = state.placement[static_cast<std::size_t>(board)];
            if (placed.status == PlacementStatus::Unplaced || placed.row != row || placed.column != column) {
                return "cell " + std::to_string(row) + "," + std::to_string(column) + " holds board " +
                       std::to_string(board) + ", which is not placed there";
            }
        }
    }
    int placedBoards = 0;
    for (int board = 1; board < kMaxBoards; ++board) {
        const Placement& placed = state.placement[static_cast<std::size_t>(board)];
        if (placed.status == PlacementStatus::Unplaced) continue;
        ++placedBoards;
        if (placed.row < 0 || placed.row >= kGridSize || placed.column < 0 || placed.column >= kGridSize) {
            return "board " + std::to_string(board) + " is placed off the grid";
        }
        // Only boards of the world get their exits followed.
        if (board < state.boards.boardCount && placed.status != PlacementStatus::Done) {
            return "board " + std::to_string(board) + " was placed but never expanded";
        }
    }
    if (placedOnGrid != placedBoards) return "the grid and the placements disagree on how many boards are placed";
    return checkView(state, before);
}

}  // namespace ba::reliability
