#pragma once
// What holds for every map layout: the grid and the placements agree, every
// placed board lies inside the grid, the start board stands at the centre, and
// every placed board of the world had its exits followed. Gives a sentence
// for the first fault found, so that tests, the random-key run and the fuzz
// targets can all use it.

#include <string>

#include "world/map_layout.h"

namespace ba::testing {

// "" when `grid` and `placement` agree and every placed board lies on the
// grid; else what is wrong. With `startBoard` in 0..kMaxBoards-1, that board
// must be placed at the centre; boards 1..`boardCount`-1 that are placed must
// have been expanded (pass 0 to skip both checks' parts that do not apply).
std::string layoutFault(const MapGrid& grid, const BoardPlacement& placement, int startBoard, int boardCount);

// Whether the two grids hold the same board in every cell.
bool sameGrid(const MapGrid& a, const MapGrid& b);

}  // namespace ba::testing
