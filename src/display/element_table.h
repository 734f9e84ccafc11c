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
#include "world/world_format.h"

namespace ba {

namespace element {
constexpr std::uint8_t Empty = 0;
constexpr std::uint8_t BoardEdge = 1;
constexpr std::uint8_t Messenger = 2;
constexpr std::uint8_t Monitor = 3;
constexpr std::uint8_t Player = 4;
constexpr std::uint8_t Ammo = 5;
constexpr std::uint8_t Torch = 6;
constexpr std::uint8_t Gem = 7;
constexpr std::uint8_t Key = 8;
constexpr std::uint8_t Door = 9;
constexpr std::uint8_t Scroll = kScrollElement;
constexpr std::uint8_t Passage = kPassageElement;
constexpr std::uint8_t Duplicator = 12;
constexpr std::uint8_t Bomb = 13;
constexpr std::uint8_t Energizer = 14;
constexpr std::uint8_t Star = 15;
constexpr std::uint8_t ClockwiseConveyor = 16;
constexpr std::uint8_t CounterConveyor = 17;
constexpr std::uint8_t Bullet = 18;
constexpr std::uint8_t Water = 19;
constexpr std::uint8_t Forest = 20;
constexpr std::uint8_t SolidWall = 21;
constexpr std::uint8_t NormalWall = 22;
constexpr std::uint8_t BreakableWall = 23;
constexpr std::uint8_t Boulder = 24;
constexpr std::uint8_t SliderNorthSouth = 25;
constexpr std::uint8_t SliderEastWest = 26;
constexpr std::uint8_t FakeWall = 27;
constexpr std::uint8_t InvisibleWall = 28;
constexpr std::uint8_t BlinkWall = 29;
constexpr std::uint8_t Transporter = 30;
constexpr std::uint8_t LineWall = 31;
constexpr std::uint8_t Ricochet = 32;
constexpr std::uint8_t HorizontalRay = 33;
constexpr std::uint8_t Bear = 34;
constexpr std::uint8_t Ruffian = 35;
constexpr std::uint8_t Object = 36;
constexpr std::uint8_t Slime = 37;
constexpr std::uint8_t Shark = 38;
constexpr std::uint8_t SpinningGun = 39;
constexpr std::uint8_t Pusher = 40;
constexpr std::uint8_t Lion = 41;
constexpr std::uint8_t Tiger = 42;
constexpr std::uint8_t VerticalRay = 43;
constexpr std::uint8_t Head = 44;
constexpr std::uint8_t Segment = 45;
constexpr std::uint8_t BlueText = 47;
constexpr std::uint8_t GreenText = 48;
constexpr std::uint8_t CyanText = 49;
constexpr std::uint8_t RedText = 50;
constexpr std::uint8_t PurpleText = 51;
constexpr std::uint8_t YellowText = 52;
constexpr std::uint8_t WhiteText = 53;
}  // namespace element

// Super ZZT's numbers where they differ from ZZT's.
namespace super_element {
constexpr std::uint8_t Lava = 19;
constexpr std::uint8_t Floor = 47;
constexpr std::uint8_t WaterNorth = 48;
constexpr std::uint8_t WaterSouth = 49;
constexpr std::uint8_t WaterWest = 50;
constexpr std::uint8_t WaterEast = 51;
constexpr std::uint8_t Roton = 59;
constexpr std::uint8_t DragonPup = 60;
constexpr std::uint8_t Pairer = 61;
constexpr std::uint8_t Spider = 62;
constexpr std::uint8_t Web = 63;
constexpr std::uint8_t Stone = 64;
constexpr std::uint8_t Bullet = 69;
constexpr std::uint8_t HorizontalRay = 70;
constexpr std::uint8_t VerticalRay = 71;
constexpr std::uint8_t Star = 72;
constexpr std::uint8_t BlueText = 73;
constexpr std::uint8_t WhiteText = 79;
}  // namespace super_element

constexpr int kElementCount = 54;  // 0..53; 46 is no element of the game
constexpr int kSuperElementCount = 80;  // 0..79, with gaps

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
