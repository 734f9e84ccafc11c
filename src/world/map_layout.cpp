#include "world/map_layout.h"

namespace ba {

// Placeholder until the layout lands: only the start board's cell.
void layoutMap(int startBoard, const BoardTable&, MapGrid& grid, BoardPlacement& placement, ViewPosition& view) {
    if (startBoard >= 0 && startBoard < kMaxBoards) {
        grid.set(kGridCentre, kGridCentre, static_cast<std::uint8_t>(startBoard));
        placement[static_cast<std::size_t>(startBoard)] = {PlacementStatus::Pending, kGridCentre, kGridCentre};
    }
    view = {kGridCentre, kGridCentre};
}

}  // namespace ba
