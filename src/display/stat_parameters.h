#pragma once
// What an element's stat means by its step and its three parameters, as the
// game uses them: a passage's destination board, the way a transporter or a
// pusher faces, an object's character, a creature's intelligence and the
// like, in short lines for the board view's panel.

#include <cstdint>
#include <string>
#include <vector>

#include "world/board_contents.h"
#include "world/board_table.h"
#include "world/world_format.h"

namespace ba {

// One meaning: a label ("Intelligence") and its value ("4"), bytes that are
// drawn as glyphs.
struct ParameterLine {
    std::string label;
    std::string text;
    bool operator==(const ParameterLine&) const = default;
};

// "north", "south", "west", "east" for a step of one tile, "none" for 0,0,
// otherwise the step as "x,y".
std::string directionName(int stepX, int stepY);

// The lines for `stat` on a tile of `element` in a world of `format`, in the
// order step, parameter 1, 2, 3. A passage names its destination from
// `table` ("To" "3 Harbour"); an element whose parameters mean nothing to the
// game gives one line of them all ("" "P1 0 P2 0 P3 0").
std::vector<ParameterLine> parameterLines(WorldFormat format, std::uint8_t element, const BoardObject& stat,
                                          const BoardTable& table);

}  // namespace ba
