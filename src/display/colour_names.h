#pragma once
// The sixteen colours of a tile by the names the game's editor gives them:
// the dark eight, then the bright eight, which ZZT-OOP names plainly ("Blue",
// "Yellow", "White").

#include <cstdint>
#include <string>
#include <string_view>

namespace ba {

// "Black", "Dark Blue", ... "Grey", "Dark Grey", "Blue", ... "White" for
// 0..15; only the low four bits of `colour` count.
std::string_view colourName(int colour);

// A colour byte as words: "Yellow on Dark Blue"; the background is bits 4..6,
// and a set bit 7, which blinks on the game's screen, adds ", blinking".
std::string colourPairName(std::uint8_t attribute);

}  // namespace ba
