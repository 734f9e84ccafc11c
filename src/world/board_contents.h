#pragma once
// What is on each board of a world: the playfield's tiles, the board settings
// and the objects (stat records) with their programs. A reader of its own
// beside loadWorld, which keeps only names, sizes and exits; this one decodes
// every board record, found by the same walk from record to record.
//
// The records' layout, for both formats, is described in world_format.h;
// the contents reader describes each object record's fields.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "world/board_table.h"
#include "world/element_numbers.h"
#include "world/world_format.h"

namespace ba {

struct Tile {
    std::uint8_t element = 0;
    std::uint8_t colour = 0;
    bool operator==(const Tile&) const = default;
};

// One stat record. Coordinates are 1-based as in the game: x 1..60, y 1..25
// on a ZZT board, x 1..96, y 1..80 on a Super ZZT board.
// The passage element (in both formats), and the parameter of the object on
// it that names the board it leads to: the third.
constexpr std::uint8_t kPassageElement = element::Passage;
constexpr std::size_t kPassageDestinationParameter = 2;
// The scroll element (in both formats): the program of the object on it is
// the text the scroll shows.
constexpr std::uint8_t kScrollElement = element::Scroll;

struct BoardObject {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::int16_t stepX = 0;
    std::int16_t stepY = 0;
    std::int16_t cycle = 0;
    std::array<std::uint8_t, 3> parameters{};  // parameter 1, 2, 3
    std::int16_t follower = -1;
    std::int16_t leader = -1;
    Tile under;
    std::int16_t instruction = 0;
    // As stored: positive, the length of `program`; negative, -n borrows the
    // program of object n; 0, no program.
    std::int16_t programLength = 0;
    // Bytes exactly as stored (empty unless programLength > 0); shorter than
    // programLength only when the record or the file ends inside it.
    std::string program;
    bool operator==(const BoardObject&) const = default;
};

// Where and why a board record could not be read as the game reads it.
struct BoardDamage {
    std::int64_t offset = 0;  // byte offset in the file
    std::string reason;       // short, lower case, e.g. "record ends inside the playfield"
    bool operator==(const BoardDamage&) const = default;
};

struct BoardContents {
    std::string name;  // as stored, code page 437
    std::int16_t size = 0;
    std::int64_t recordOffset = 0;  // where the size field lies in the file
    // The format of the world the board is from, which gives its size and
    // its elements; a board made without a file is a ZZT board.
    WorldFormat format = WorldFormat::Zzt;
    // index (y - 1) * width() + (x - 1); always width() x height() tiles
    std::vector<Tile> tiles = std::vector<Tile>(static_cast<std::size_t>(world_format::kZzt.boardTiles()));

    std::uint8_t maxShots = 0;
    bool dark = false;  // ZZT only
    std::array<std::uint8_t, 4> exits{};  // north, south, west, east; 0 = none
    bool reenterWhenZapped = false;
    std::string message;  // as stored; ZZT only
    std::uint8_t enterX = 0;
    std::uint8_t enterY = 0;
    // Super ZZT only: the top left tile of the game's view of 24 x 20 tiles,
    // counted from 1 (real worlds keep it within 1..73 and 1..61).
    std::int16_t cameraX = 0;
    std::int16_t cameraY = 0;
    std::int16_t timeLimit = 0;
    std::int16_t storedObjectCount = 0;  // the field as stored: count less one

    std::vector<BoardObject> objects;  // object 0 is the player
    std::optional<BoardDamage> damage;  // the first thing found wrong, if any

    // An empty board of `format`.
    static BoardContents ofFormat(WorldFormat format) {
        BoardContents board;
        board.format = format;
        board.tiles.assign(static_cast<std::size_t>(describe(format).boardTiles()), Tile{});
        return board;
    }
    // Back to what ofFormat(newFormat) gives, keeping the storage of the
    // tiles, the objects and the texts for the next board read into it.
    void reset(WorldFormat newFormat) {
        name.clear();
        size = 0;
        recordOffset = 0;
        format = newFormat;
        tiles.assign(static_cast<std::size_t>(describe(format).boardTiles()), Tile{});
        maxShots = 0;
        dark = false;
        exits = {};
        reenterWhenZapped = false;
        message.clear();
        enterX = 0;
        enterY = 0;
        cameraX = 0;
        cameraY = 0;
        timeLimit = 0;
        storedObjectCount = 0;
        objects.clear();
        damage.reset();
    }
    int width() const { return describe(format).boardWidth; }
    int height() const { return describe(format).boardHeight; }
    bool onBoard(int x, int y) const { return x >= 1 && x <= width() && y >= 1 && y <= height(); }
    // On the board only.
    std::size_t tileIndex(int x, int y) const { return static_cast<std::size_t>((y - 1) * width() + (x - 1)); }
    const Tile& tile(int x, int y) const { return tiles[tileIndex(x, y)]; }
    Tile& tile(int x, int y) { return tiles[tileIndex(x, y)]; }
    bool operator==(const BoardContents&) const = default;
};

// Whether `object` stands on a scroll tile of `board`: its program is the
// scroll's text.
inline bool onScroll(const BoardContents& board, const BoardObject& object) {
    return board.onBoard(object.x, object.y) && board.tile(object.x, object.y).element == kScrollElement;
}

struct WorldContents {
    WorldFormat format = WorldFormat::Zzt;
    // One per board of the header's count (at most the format's limit),
    // board 0 first, as loadWorld's table rows; a record beyond the end of
    // the file is empty and marked damaged.
    std::vector<BoardContents> boards;
    bool operator==(const WorldContents&) const = default;

    // Board `n`'s contents, or null when none were read for that number.
    const BoardContents* board(int n) const {
        return n >= 0 && static_cast<std::size_t>(n) < boards.size() ? &boards[static_cast<std::size_t>(n)] : nullptr;
    }
};

}  // namespace ba
