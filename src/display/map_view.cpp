#include "display/map_view.h"

namespace ba {

// Placeholder until the map view lands: shows the page as it is.
void drawMap(TextScreen& screen, const BoardTable&, const MapGrid&, ViewPosition, FixedTime) { screen.presentPage(); }

}  // namespace ba
