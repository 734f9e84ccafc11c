#include "display/element_table.h"

#include <array>

namespace ba {

namespace {

using enum ElementLook;

// Glyphs are code page 437 codes. Where the game animates an element, the
// table holds the one frame this still picture shows:
//   star                one frame of its spin, '/' (its colour, which the game
//                       cycles, stays the tile's)
//   conveyors           the first frame of the game's turn: clockwise '/',
//                       counter-clockwise '\'
//   spinning gun        pointing north, the first frame of its turn
//   blink wall          the wall itself; its rays are tiles of their own
// Elements that draw from their stat (object, duplicator, bomb, transporter,
// pusher) fall back to the glyph here when no stat stands on the tile.
// Shown so that an author can see them, unlike the game:
//   invisible wall      a light shade '░' in its colour, as the game's own
//                       editor shows it (the game draws a blank)
//   fake wall           a lower half block '▄' in its colour (the game draws
//                       the normal wall's '▓'), a wall one can walk through
constexpr std::array<ElementInfo, kElementCount> kElements{{
    {"empty", ' ', Empty},
    {"board edge", ' ', Glyph},
    {"messenger", ' ', Glyph},
    {"monitor", ' ', Glyph},
    {"player", 0x02, Glyph},
    {"ammo", 0x84, Glyph},
    {"torch", 0x9D, Glyph},
    {"gem", 0x04, Glyph},
    {"key", 0x0C, Glyph},
    {"door", 0x0A, Glyph},
    {"scroll", 0xE8, Glyph},
    {"passage", 0xF0, Glyph},
    {"duplicator", 0xFA, Duplicator},
    {"bomb", 0x0B, Bomb},
    {"energizer", 0x7F, Glyph},
    {"star", '/', Glyph},
    {"clockwise conveyor", '/', Glyph},
    {"counter-clockwise conveyor", '\\', Glyph},
    {"bullet", 0xF8, Glyph},
    {"water", 0xB0, Glyph},
    {"forest", 0xB0, Glyph},
    {"solid wall", 0xDB, Glyph},
    {"normal wall", 0xB2, Glyph},
    {"breakable wall", 0xB1, Glyph},
    {"boulder", 0xFE, Glyph},
    {"slider north-south", 0x12, Glyph},
    {"slider east-west", 0x1D, Glyph},
    {"fake wall", 0xDC, Glyph},
    {"invisible wall", 0xB0, Glyph},
    {"blink wall", 0xCE, Glyph},
    {"transporter", 0xC5, Transporter},
    {"line wall", 0xCE, LineWall},
    {"ricochet", '*', Glyph},
    {"horizontal blink ray", 0xCD, Glyph},
    {"bear", 0x99, Glyph},
    {"ruffian", 0x05, Glyph},
    {"object", 0x02, Object},
    {"slime", '*', Glyph},
    {"shark", '^', Glyph},
    {"spinning gun", 0x18, Glyph},
    {"pusher", 0x10, Pusher},
    {"lion", 0xEA, Glyph},
    {"tiger", 0xE3, Glyph},
    {"vertical blink ray", 0xBA, Glyph},
    {"centipede head", 0xE9, Glyph},
    {"centipede segment", 'O', Glyph},
    {"unknown", kUnknownGlyph, Unknown},
    {"blue text", ' ', Text},
    {"green text", ' ', Text},
    {"cyan text", ' ', Text},
    {"red text", ' ', Text},
    {"purple text", ' ', Text},
    {"yellow text", ' ', Text},
    {"white text", ' ', Text},
}};

constexpr ElementInfo kUnknown{"unknown", kUnknownGlyph, Unknown};

// Super ZZT keeps ZZT's numbers for what the two share and leaves gaps
// (Unknown rows) where ZZT's torch, star, bullet, water, rays and shark were;
// its rays, star and bullet moved up, with the text elements behind them.
// Glyphs of its own elements, as for ZZT the one still frame:
//   lava              'o' on its colours
//   floor             a light shade '░'
//   water currents    the arrow of their flow
//   dragon pup        its first frame
//   web               joined to the webs beside it in single lines, as line
//                     walls join in double ones; alone, a small dot '·'
//   stone of power    'Z', one of the letters the game cycles it through
constexpr std::array<ElementInfo, kSuperElementCount> kSuperElements{{
    {"empty", ' ', Empty},
    {"board edge", ' ', Glyph},
    {"messenger", ' ', Glyph},
    {"monitor", ' ', Glyph},
    {"player", 0x02, Glyph},
    {"ammo", 0x84, Glyph},
    kUnknown,
    {"gem", 0x04, Glyph},
    {"key", 0x0C, Glyph},
    {"door", 0x0A, Glyph},
    {"scroll", 0xE8, Glyph},
    {"passage", 0xF0, Glyph},
    {"duplicator", 0xFA, Duplicator},
    {"bomb", 0x0B, Bomb},
    {"energizer", 0x7F, Glyph},
    kUnknown,
    {"clockwise conveyor", '/', Glyph},
    {"counter-clockwise conveyor", '\\', Glyph},
    kUnknown,
    {"lava", 'o', Glyph},
    {"forest", 0xB0, Glyph},
    {"solid wall", 0xDB, Glyph},
    {"normal wall", 0xB2, Glyph},
    {"breakable wall", 0xB1, Glyph},
    {"boulder", 0xFE, Glyph},
    {"slider north-south", 0x12, Glyph},
    {"slider east-west", 0x1D, Glyph},
    {"fake wall", 0xDC, Glyph},
    {"invisible wall", 0xB0, Glyph},
    {"blink wall", 0xCE, Glyph},
    {"transporter", 0xC5, Transporter},
    {"line wall", 0xCE, LineWall},
    {"ricochet", '*', Glyph},
    kUnknown,
    {"bear", 0x99, Glyph},
    {"ruffian", 0x05, Glyph},
    {"object", 0x02, Object},
    {"slime", '*', Glyph},
    kUnknown,
    {"spinning gun", 0x18, Glyph},
    {"pusher", 0x10, Pusher},
    {"lion", 0xEA, Glyph},
    {"tiger", 0xE3, Glyph},
    kUnknown,
    {"centipede head", 0xE9, Glyph},
    {"centipede segment", 'O', Glyph},
    kUnknown,
    {"floor", 0xB0, Glyph},
    {"water north", 0x1E, Glyph},
    {"water south", 0x1F, Glyph},
    {"water west", 0x11, Glyph},
    {"water east", 0x10, Glyph},
    kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown,  // 52..58
    {"roton", 0x94, Glyph},
    {"dragon pup", 0x94, Glyph},
    {"pairer", 0xE5, Glyph},
    {"spider", 0x0F, Glyph},
    {"web", 0xC5, Web},
    {"stone of power", 'Z', Glyph},
    kUnknown, kUnknown, kUnknown, kUnknown,  // 65..68
    {"bullet", 0xF8, Glyph},
    {"horizontal blink ray", 0xCD, Glyph},
    {"vertical blink ray", 0xBA, Glyph},
    {"star", '/', Glyph},
    {"blue text", ' ', Text},
    {"green text", ' ', Text},
    {"cyan text", ' ', Text},
    {"red text", ' ', Text},
    {"purple text", ' ', Text},
    {"yellow text", ' ', Text},
    {"white text", ' ', Text},
}};

constexpr ElementTable kZztTable{kElements, element::BlueText, element::WhiteText};
constexpr ElementTable kSuperTable{kSuperElements, super_element::BlueText, super_element::WhiteText};

}  // namespace

const ElementInfo& ElementTable::info(std::uint8_t element) const {
    if (element >= rows_.size()) return kUnknown;
    return rows_[element];
}

std::uint8_t ElementTable::textAttribute(std::uint8_t element) const {
    if (element < blueText_ || element > whiteText_) return kUnknownAttribute;
    if (element == whiteText_) return 0x0F;
    // Blue text is white on blue (1), green on green (2), ... yellow on brown (6).
    return static_cast<std::uint8_t>((element - blueText_ + 1) * 16 + 0x0F);
}

const ElementTable& elementTable(WorldFormat format) { return format == WorldFormat::Super ? kSuperTable : kZztTable; }

const ElementInfo& elementInfo(std::uint8_t element) { return kZztTable.info(element); }

std::uint8_t textAttribute(std::uint8_t element) { return kZztTable.textAttribute(element); }

}  // namespace ba
