#pragma once
// The two formats of world file the engine's two games write: ZZT's (*.ZZT,
// marker FF FF) and Super ZZT's (*.SZT, marker FE FF). Both readers walk one
// layout of header and board records; what differs between the two (sizes,
// offsets, limits) is written here once, as one description per format.
//
// Header (both): 16-bit marker at 0, the number of boards less one at 2, the
// start board at 17; the title as a length byte and its room, at an offset of
// the format's own; the board records from `firstRecord` on.
//
// Board record, with D the position just behind its 2-byte size field:
//   D                name: length byte and room for `nameField` - 1 bytes
//   D + nameField    playfield runs of (count, element, colour), count 0 =
//                    256 tiles, until width x height tiles are filled
//   then             the settings, `settingsLength` bytes, the stored object
//                    count (less one) in their last two
//   then             the objects, `objectLength` bytes each (see the
//                    contents reader), each followed by its program
//
// ZZT's settings: shots, dark, the four exits, re-enter when zapped, message
// (length byte and room for 58), entry x, entry y, time limit, 16 unused
// bytes. Super ZZT's: shots, the four exits, re-enter when zapped, entry x,
// entry y, camera x, camera y, time limit, 14 unused bytes; no dark flag and
// no message. ZZT's object records end in 8 unused bytes, Super ZZT's do not.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ba {

enum class WorldFormat : std::uint8_t { Zzt, Super };

// Offsets within the settings that a format lacks are kAbsent.
constexpr std::int64_t kAbsent = -1;

struct FormatDescription {
    WorldFormat format;
    std::string_view name;  // as the outputs spell it: "zzt", "super"
    int maxBoards;          // the game's limit, title screen included
    std::int64_t titleOffset;
    int titleLength;  // how many title bytes the file list takes
    int titleRoom;    // the room the game's title field has
    std::int64_t firstRecord;
    std::int64_t nameField;  // length byte and room
    int boardWidth;
    int boardHeight;

    // The settings: their length, and where each field lies counted from
    // their first byte (the maximum number of shots, at 0 in both).
    std::int64_t settingsLength;  // the stored object count included
    std::int64_t darkAt;
    std::int64_t exitsAt;  // north, south, west, east
    std::int64_t reenterAt;
    std::int64_t messageAt;
    std::size_t messageRoom;
    std::int64_t enterXAt;
    std::int64_t enterYAt;
    std::int64_t cameraXAt;
    std::int64_t cameraYAt;
    std::int64_t timeLimitAt;
    std::int64_t objectCountAt;

    std::int64_t objectLength;
    int maxObjects;  // the player and the rest, in a world the game accepts

    constexpr int boardTiles() const { return boardWidth * boardHeight; }
};

namespace world_format {

constexpr std::int64_t kMarkerOffset = 0;
constexpr std::int64_t kBoardCountOffset = 2;   // 16 bits: the number of boards less one
constexpr std::int64_t kStartBoardOffset = 17;  // 16 bits: the board the player starts on
// The marker's bytes of each format. The readers take every marker but
// Super ZZT's as ZZT's, as the viewer has always read them; whether a file
// can be a world at all is notAWorldReason's to say.
constexpr std::uint8_t kZztMarker[2] = {0xFF, 0xFF};
constexpr std::uint8_t kSuperMarker[2] = {0xFE, 0xFF};

// The title's offset and length for ZZT are the viewer's own rule: the length
// byte at 29 and up to 30 bytes (the game's field holds 20).
inline constexpr FormatDescription kZzt{
    .format = WorldFormat::Zzt,
    .name = "zzt",
    .maxBoards = 101,
    .titleOffset = 29,
    .titleLength = 30,
    .titleRoom = 20,
    .firstRecord = 512,
    .nameField = 51,
    .boardWidth = 60,
    .boardHeight = 25,
    .settingsLength = 88,
    .darkAt = 1,
    .exitsAt = 2,
    .reenterAt = 6,
    .messageAt = 7,
    .messageRoom = 58,
    .enterXAt = 66,
    .enterYAt = 67,
    .cameraXAt = kAbsent,
    .cameraYAt = kAbsent,
    .timeLimitAt = 68,
    .objectCountAt = 86,
    .objectLength = 33,
    .maxObjects = 151,
};

inline constexpr FormatDescription kSuper{
    .format = WorldFormat::Super,
    .name = "super",
    .maxBoards = 33,
    .titleOffset = 27,
    .titleLength = 20,
    .titleRoom = 20,
    .firstRecord = 1024,
    .nameField = 61,
    .boardWidth = 96,
    .boardHeight = 80,
    .settingsLength = 30,
    .darkAt = kAbsent,
    .exitsAt = 1,
    .reenterAt = 5,
    .messageAt = kAbsent,
    .messageRoom = 0,
    .enterXAt = 6,
    .enterYAt = 7,
    .cameraXAt = 8,
    .cameraYAt = 10,
    .timeLimitAt = 12,
    .objectCountAt = 28,
    .objectLength = 25,
    .maxObjects = 129,
};

}  // namespace world_format

constexpr const FormatDescription& describe(WorldFormat format) {
    return format == WorldFormat::Super ? world_format::kSuper : world_format::kZzt;
}

// The format a file's first two bytes name.
WorldFormat formatOfMarker(std::uint8_t first, std::uint8_t second);

// Whether a file can be a world at all: its first two bytes are one of the
// two formats' markers (FF FF, FE FF) and it holds the whole header of the
// format that marker names (512 bytes, 1024). "" when it can, otherwise why
// not, as "not a world: ...". `head` is the file's first bytes (its first two
// are enough, fewer when the file is shorter); `fileSize` the whole file's.
// The one rule the outputs and the viewer's messages go by; the readers
// themselves read any bytes as far as they go.
std::string notAWorldReason(std::span<const std::uint8_t> head, std::uint64_t fileSize);
// The same for a file held whole in `bytes`.
inline std::string notAWorldReason(std::span<const std::uint8_t> bytes) {
    return notAWorldReason(bytes, bytes.size());
}

// The largest board either format has, for tables sized once for both.
constexpr int kWidestBoard = world_format::kSuper.boardWidth;
constexpr int kTallestBoard = world_format::kSuper.boardHeight;

}  // namespace ba
