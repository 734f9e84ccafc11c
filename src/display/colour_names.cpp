#include "display/colour_names.h"

#include <array>
#include <cstddef>

namespace ba {

namespace {

constexpr std::array<std::string_view, 16> kNames{
    "Black", "Dark Blue", "Dark Green", "Dark Cyan", "Dark Red", "Dark Purple", "Brown", "Grey",
    "Dark Grey", "Blue", "Green", "Cyan", "Red", "Purple", "Yellow", "White",
};

}  // namespace

std::string_view colourName(int colour) { return kNames[static_cast<std::size_t>(colour & 0x0F)]; }

std::string colourPairName(std::uint8_t attribute) {
    std::string name(colourName(attribute & 0x0F));
    name += " on ";
    name += colourName((attribute >> 4) & 0x07);
    if ((attribute & 0x80) != 0) name += ", blinking";
    return name;
}

}  // namespace ba
