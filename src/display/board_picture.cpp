#include "display/board_picture.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "display/element_table.h"

namespace ba {

namespace {

constexpr std::uint8_t kEmptyAttribute = 0x0F;
constexpr std::uint8_t kPlayerAttribute = 0x1F;  // the player's colour where its tile is something else
constexpr std::int16_t kNoObject = -1;
// Objects beyond what the index holds stand nowhere (no world has so many).
constexpr std::size_t kIndexedObjects = 32767;

using ObjectIndex = std::vector<std::int16_t>;

// For each tile, the first object standing on it, as the game finds a tile's
// stat; objects placed off the board (damaged records) stand nowhere.
ObjectIndex indexObjects(const BoardContents& board) {
    ObjectIndex index(board.tiles.size(), kNoObject);
    const std::size_t count = std::min(board.objects.size(), kIndexedObjects);
    for (std::size_t i = 0; i < count; ++i) {
        const BoardObject& object = board.objects[i];
        if (!board.onBoard(object.x, object.y)) continue;
        std::int16_t& slot = index[board.tileIndex(object.x, object.y)];
        if (slot == kNoObject) slot = static_cast<std::int16_t>(i);
    }
    return index;
}

// Outside the playfield lies the board's edge, which line walls join too.
bool joinsLine(const BoardContents& board, int x, int y) {
    if (!board.onBoard(x, y)) return true;
    const std::uint8_t element = board.tile(x, y).element;
    return element == element::LineWall || element == element::BoardEdge;
}

// Which sides of x,y join it, by joins(board, x, y) of each neighbour:
// north 1, south 2, west 4, east 8.
std::size_t joinedSides(const BoardContents& board, int x, int y, bool (*joins)(const BoardContents&, int, int)) {
    return (joins(board, x, y - 1) ? 1u : 0u) | (joins(board, x, y + 1) ? 2u : 0u) |
           (joins(board, x - 1, y) ? 4u : 0u) | (joins(board, x + 1, y) ? 8u : 0u);
}

std::uint8_t lineGlyph(const BoardContents& board, int x, int y) {
    // Indexed by the joined neighbours: north 1, south 2, west 4, east 8.
    static constexpr std::array<std::uint8_t, 16> kLineGlyphs{0xF9, 0xD0, 0xD2, 0xBA, 0xB5, 0xBC, 0xBB, 0xB9,
                                                              0xC6, 0xC8, 0xC9, 0xCC, 0xCD, 0xCA, 0xCB, 0xCE};
    return kLineGlyphs[joinedSides(board, x, y, joinsLine)];
}

// A web joins only the webs beside it on the board.
bool joinsWeb(const BoardContents& board, int x, int y) {
    return board.onBoard(x, y) && elementTable(board.format).info(board.tile(x, y).element).look == ElementLook::Web;
}

std::uint8_t webGlyph(const BoardContents& board, int x, int y) {
    // Indexed as the line walls' glyphs: north 1, south 2, west 4, east 8.
    static constexpr std::array<std::uint8_t, 16> kWebGlyphs{0xFA, 0xB3, 0xB3, 0xB3, 0xC4, 0xD9, 0xBF, 0xB4,
                                                             0xC4, 0xC0, 0xDA, 0xC3, 0xC4, 0xC1, 0xC2, 0xC5};
    return kWebGlyphs[joinedSides(board, x, y, joinsWeb)];
}

std::uint8_t duplicatorGlyph(std::uint8_t stage) {
    switch (stage) {
    case 2: return 0xF9;
    case 3: return 0xF8;
    case 4: return 'o';
    case 5: return 'O';
    default: return 0xFA;
    }
}

// An unlit bomb (0) and one about to go off (1) show the bomb; a lit one its
// countdown digit.
std::uint8_t bombGlyph(std::uint8_t countdown) {
    if (countdown <= 1) return 0x0B;
    return static_cast<std::uint8_t>('0' + countdown);
}

// The still frame of a transporter is the arrow of its direction: '^' and 'v'
// (the first frame of the game's cycle), '<' and '>' (the second).
std::uint8_t transporterGlyph(const BoardObject& stat) {
    if (stat.stepX < 0) return '<';
    if (stat.stepX > 0) return '>';
    return stat.stepY > 0 ? 'v' : '^';
}

std::uint8_t pusherGlyph(const BoardObject& stat) {
    if (stat.stepX > 0) return 0x10;
    if (stat.stepX < 0) return 0x11;
    if (stat.stepY < 0) return 0x1E;
    return 0x1F;
}

PictureCell drawTile(const BoardContents& board, const ElementTable& elements, const ObjectIndex& objects, int x,
                     int y) {
    const Tile& tile = board.tile(x, y);
    const ElementInfo& info = elements.info(tile.element);
    const std::int16_t objectIndex = objects[board.tileIndex(x, y)];
    const BoardObject* stat =
        objectIndex == kNoObject ? nullptr : &board.objects[static_cast<std::size_t>(objectIndex)];

    PictureCell cell{info.glyph, tile.colour};
    switch (info.look) {
    case ElementLook::Glyph:
        break;
    case ElementLook::Empty:
        cell = {' ', kEmptyAttribute};
        break;
    case ElementLook::Text:
        cell = {tile.colour, elements.textAttribute(tile.element)};
        break;
    case ElementLook::Object:
        if (stat != nullptr) cell.character = stat->parameters[0];
        break;
    case ElementLook::LineWall:
        cell.character = lineGlyph(board, x, y);
        break;
    case ElementLook::Web:
        cell.character = webGlyph(board, x, y);
        break;
    case ElementLook::Duplicator:
        if (stat != nullptr) cell.character = duplicatorGlyph(stat->parameters[0]);
        break;
    case ElementLook::Bomb:
        if (stat != nullptr) cell.character = bombGlyph(stat->parameters[0]);
        break;
    case ElementLook::Transporter:
        if (stat != nullptr) cell.character = transporterGlyph(*stat);
        break;
    case ElementLook::Pusher:
        if (stat != nullptr) cell.character = pusherGlyph(*stat);
        break;
    case ElementLook::Unknown:
        cell = {kUnknownGlyph, kUnknownAttribute};
        break;
    }
    return cell;
}

}  // namespace

std::optional<std::size_t> statOn(const BoardContents& board, int x, int y) {
    if (!board.onBoard(x, y)) return std::nullopt;
    const std::size_t count = std::min(board.objects.size(), kIndexedObjects);
    for (std::size_t i = 0; i < count; ++i) {
        if (board.objects[i].x == x && board.objects[i].y == y) return i;
    }
    return std::nullopt;
}

BoardPicture drawBoardPicture(const BoardContents& board) {
    const ElementTable& elements = elementTable(board.format);
    const ObjectIndex objects = indexObjects(board);
    BoardPicture picture;
    picture.width = board.width();
    picture.height = board.height();
    picture.cells.resize(board.tiles.size());
    for (int y = 1; y <= board.height(); ++y) {
        for (int x = 1; x <= board.width(); ++x)
            picture[board.tileIndex(x, y)] = drawTile(board, elements, objects, x, y);
    }
    // The player stands where object 0 does, whatever its tile holds.
    if (!board.objects.empty()) {
        const BoardObject& player = board.objects.front();
        if (board.onBoard(player.x, player.y)) {
            const Tile& tile = board.tile(player.x, player.y);
            const std::uint8_t colour = tile.element == element::Player ? tile.colour : kPlayerAttribute;
            picture[board.tileIndex(player.x, player.y)] = {elements.info(element::Player).glyph, colour};
        }
    }
    return picture;
}

}  // namespace ba
