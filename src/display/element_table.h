#pragma once
// The elements of ZZT 3.2 and of Super ZZT as the playfield shows them: each
// element's name, the glyph it is drawn with when nothing else decides, and
// the rule that turns a tile into a cell. The two games share their element
// numbers up to the walls and creatures of ZZT; above those, and where Super
// ZZT left an element out, each has a table of its own.

#include <cstdint>
#include <span>
#include <string_view>

#include "world/board_contents.h"
#include "world/element_numbers.h"
#include "world/world_format.h"

namespace ba {

// How a tile of an element becomes a cell.
enum class ElementLook : std::uint8_t {
    Glyph,        // the table's glyph in the tile's colour
    Empty,        // a space, white on black
    Text,         // the colour byte is the glyph, on the element's own colours
    Object,       // its stat's first parameter is the glyph
    LineWall,     // joined to the neighbouring line walls and board edges
    Web,          // joined to the neighbouring webs, in single lines
    Duplicator,   // its stage, from its stat's first parameter
    Bomb,         // its countdown, from its stat's first parameter
    Transporter,  // an arrow the way its stat steps
    Pusher,       // an arrow the way its stat steps
    Unknown,      // not an element of the game (damaged files): the fallback cell
};

struct ElementInfo {
    std::string_view name;
    std::uint8_t glyph;
    ElementLook look;
};

// The fallback cell of elements the game does not define: a '?' in black on
// light grey, which no element of the game draws.
constexpr std::uint8_t kUnknownGlyph = '?';
constexpr std::uint8_t kUnknownAttribute = 0x70;

// One game's elements.
class ElementTable {
public:
    constexpr ElementTable(std::span<const ElementInfo> rows, std::uint8_t blueText, std::uint8_t whiteText)
        : rows_(rows), blueText_(blueText), whiteText_(whiteText) {}

    // The row of `element`; every value the game does not define gets the
    // Unknown row.
    const ElementInfo& info(std::uint8_t element) const;
    // The cell colour of a text element (blue text to white text): white on
    // the element's colour, white text white on black.
    std::uint8_t textAttribute(std::uint8_t element) const;

private:
    std::span<const ElementInfo> rows_;
    std::uint8_t blueText_;
    std::uint8_t whiteText_;
};

// The table of the game that writes worlds of `format`.
const ElementTable& elementTable(WorldFormat format);

// ZZT's: every value outside 0..53 (and 46) gets the Unknown row.
const ElementInfo& elementInfo(std::uint8_t element);

// ZZT's text elements (47..53).
std::uint8_t textAttribute(std::uint8_t element);

}  // namespace ba
