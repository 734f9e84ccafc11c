#pragma once
// What is on each board of a world: the playfield's tiles, the board settings
// and the objects (stat records) with their programs. A reader of its own
// beside loadWorld, which keeps only names, sizes and exits; this one decodes
// every board record, found by the same walk from record to record.
//
// Record layout (all numbers little-endian), with D the position just behind
// the record's 2-byte size field:
//   D        name: length byte and room for 50 bytes (read, as loadWorld
//            reads it, for as many bytes as the length byte says)
//   D + 51   playfield runs of (count, element, colour), count 0 = 256 tiles,
//            until 60 x 25 = 1500 tiles are filled, row by row from (1, 1)
//   then     the board settings, 88 bytes: maximum shots, dark, exits north,
//            south, west, east, re-enter when zapped, message (length byte and
//            room for 58), entry x, entry y, time limit (int16), 16 unused
//            bytes, number of objects less one (int16)
//   then     the objects, 33 bytes each: x, y, step x (int16), step y (int16),
//            cycle (int16), parameters 1..3, follower (int16), leader (int16),
//            element and colour under it, 4 bytes the game fills in when it
//            runs the board (a pointer, meaningless in the file), current instruction
//            (int16), program length (int16), 8 unused bytes; then, for a
//            positive length, that many bytes of program
// The record ends at D + size.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "world/board_table.h"

namespace ba {

constexpr int kBoardWidth = 60;
constexpr int kBoardHeight = 25;
constexpr int kBoardTiles = kBoardWidth * kBoardHeight;
constexpr int kMaxObjects = 151;  // the player and 150 more, in a world the game accepts

struct Tile {
    std::uint8_t element = 0;
    std::uint8_t colour = 0;
    bool operator==(const Tile&) const = default;
};

// One stat record. Coordinates are 1-based as in the game: x 1..60, y 1..25.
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
    std::array<Tile, kBoardTiles> tiles{};  // index (y - 1) * 60 + (x - 1)

    std::uint8_t maxShots = 0;
    bool dark = false;
    std::array<std::uint8_t, 4> exits{};  // north, south, west, east; 0 = none
    bool reenterWhenZapped = false;
    std::string message;  // as stored
    std::uint8_t enterX = 0;
    std::uint8_t enterY = 0;
    std::int16_t timeLimit = 0;
    std::int16_t storedObjectCount = 0;  // the field as stored: count less one

    std::vector<BoardObject> objects;  // object 0 is the player
    std::optional<BoardDamage> damage;  // the first thing found wrong, if any

    // x 1..60, y 1..25 only.
    const Tile& tile(int x, int y) const {
        return tiles[static_cast<std::size_t>((y - 1) * kBoardWidth + (x - 1))];
    }
    bool operator==(const BoardContents&) const = default;
};

struct WorldContents {
    // One per board of the header's count (at most 101), board 0 first, as
    // loadWorld's table rows; a record beyond the end of the file is empty
    // and marked damaged.
    std::vector<BoardContents> boards;
    bool operator==(const WorldContents&) const = default;
};

}  // namespace ba
