#pragma once
// Where the player comes out after going through a passage. The game looks
// over the destination board column by column, left to right, each from the
// top down, for passage tiles of exactly the colour (foreground and
// background) of the passage taken, and puts the player on the last one it
// finds: with several, the one furthest right, and of those the lowest. With
// none the player stays where the destination board keeps it (its first
// stat). One rule for every view: the board view, the atlas, the JSON and the
// walk.

#include <array>
#include <cstdint>

#include "world/board_contents.h"
#include "world/world_links.h"

namespace ba {

enum class LandingKind : std::uint8_t {
    Passage,   // on a passage of the same colour
    Player,    // no such passage: where the board keeps the player
    Nowhere,   // neither: no such board, or its player stands off it
};

struct PassageLanding {
    LandingKind kind = LandingKind::Nowhere;
    std::uint8_t x = 0;  // on the destination board, 1-based; 0 with Nowhere
    std::uint8_t y = 0;
    bool operator==(const PassageLanding&) const = default;
};

// Where a passage of `colour` leads onto `target`.
PassageLanding passageLanding(const BoardContents& target, std::uint8_t colour);

// The same for every colour at once, index the colour byte: one look over
// the board for a caller that lands many passages on it.
std::array<PassageLanding, 256> passageLandings(const BoardContents& target);

// Where `passage` leads, its colour read from its own tile; Nowhere when
// either board is not in `contents` or the passage stands off its board.
PassageLanding passageLanding(const WorldContents& contents, const Passage& passage);

}  // namespace ba
