#pragma once
// Where the islands of the atlas stand on the page, placed through Graphviz's
// layout library, and the routes of the passages between boards, led round
// the cards in their way: each island is one rigid box of its own size, so
// the edge maps inside islands keep the layout the terminal map gives them,
// and the boards a passage joins are drawn near each other.

#include <array>
#include <vector>

#include "atlas/atlas_geometry.h"
#include "world/world_graph.h"

namespace ba {

// The line that stands for every passage between two boards, in page pixels:
// a cubic Bezier spline (a start point, then three points per piece) from the
// edge of board `a`'s card to the edge of board `b`'s, around the cards
// between them; `ab` and `ba` say which ways passages lead.
struct PassageRoute {
    int a = 0;
    int b = 0;
    bool ab = false;
    bool ba = false;
    std::vector<std::pair<double, double>> points;
};

struct AtlasLayout {
    std::vector<std::pair<int, int>> islandOrigin;  // each island's top-left corner, its label above its boards
    std::vector<PassageRoute> routes;               // by the boards' numbers, lower first
    int width = 0;
    int height = 0;
};

// Lays out `islands` (the start island first) joined by `passages` (every
// passage of the world; those to boards on no island or to their own board
// are left out).
// `cards`: the size of the world's boards' cards (atlas_geometry.h).
AtlasLayout layoutAtlas(const std::vector<Island>& islands, const std::vector<Passage>& passages,
                        const atlas::CardGeometry& cards);

}  // namespace ba
