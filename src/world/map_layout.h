#pragma once
// Lays boards out on a square grid by following their exits from a start board.

#include <array>
#include <cstdint>

#include "world/board_table.h"

namespace ba {

constexpr int kGridSize = 201;  // rows and columns 0..200
constexpr int kGridCentre = 100;

class MapGrid {
public:
    // A cell outside the grid reads as empty.
    std::uint8_t at(int row, int column) const {
        if (row < 0 || row >= kGridSize || column < 0 || column >= kGridSize) return 0;
        return cells_[static_cast<std::size_t>(row * kGridSize + column)];
    }
    void set(int row, int column, std::uint8_t board) {
        cells_[static_cast<std::size_t>(row * kGridSize + column)] = board;
    }
    void clear() { cells_.fill(0); }

private:
    std::array<std::uint8_t, kGridSize * kGridSize> cells_{};
};

enum class PlacementStatus : std::uint8_t { Unplaced = 0, Pending = 1, Done = 2 };

struct Placement {
    PlacementStatus status = PlacementStatus::Unplaced;
    int row = 0;
    int column = 0;
};

using BoardPlacement = std::array<Placement, kMaxBoards>;

struct ViewPosition {
    int row = 0;
    int column = 0;
    bool operator==(const ViewPosition&) const = default;
};

// Expects `grid` and `placement` cleared; fills them from `startBoard` outward
// and puts the view on the centre cell.
void layoutMap(int startBoard, const BoardTable& table, MapGrid& grid, BoardPlacement& placement, ViewPosition& view);

}  // namespace ba
