#pragma once
// Folder world/: everything that knows the world file formats (ZZT's and
// Super ZZT's) and what follows from them: the header's offsets and the
// formats' sizes, little-endian numbers, reading the board table (skipping the
// run-length coded playfields) and each board's tiles, settings and objects,
// the world's title, which files of a folder are worlds, laying the boards
// out on the map, how the boards link (passages, link faults, reachable
// boards), the world as a graph with its islands and tree of discovery,
// objects' programs (their lines, names and the labels they send to) and the
// search across a world's words, a world analysed whole, and the world-file
// members of zip archives read into memory. May use: the standard library,
// POSIX and libzip only.
//
// Reads a world file's boards into the board table.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "world/board_table.h"
#include "world/world_format.h"

namespace ba {

struct LoadResult {
    bool ok = true;
    std::string error;  // why the file could not be opened, when !ok
};

// Reads `path` into `table` (rows 0..BoardCount-1, BoardCount) and sets
// `currentBoard` to the world's start board. Names must be empty on entry.
// When the file cannot be opened nothing is changed and !ok is returned.
LoadResult loadWorld(const std::filesystem::path& path, BoardTable& table, std::int16_t& currentBoard);

// The same from the bytes of a world already in memory (an archive's member),
// with the same results as from a file holding those bytes.
void loadWorld(std::span<const std::uint8_t> bytes, BoardTable& table, std::int16_t& currentBoard);

class ByteReader;
class RunSkipper;

// One board's row as loadWorld reads it, from the record whose size field
// lies at the position of `file` (`runs` steps over the runs of that file),
// appending to `row.name`; the position is left at the next record.
void readTableRow(ByteReader& file, const FormatDescription& format, BoardEntry& row, RunSkipper& runs);

}  // namespace ba
