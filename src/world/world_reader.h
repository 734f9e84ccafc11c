#pragma once
// Reads a world file's boards into the board table.

#include <cstdint>
#include <filesystem>
#include <string>

#include "world/board_table.h"

namespace ba {

struct LoadResult {
    bool ok = true;
    std::string error;  // why the file could not be opened, when !ok
};

// Reads `path` into `table` (rows 0..BoardCount-1, BoardCount) and sets
// `currentBoard` to the world's start board. Names must be empty on entry.
// When the file cannot be opened nothing is changed and !ok is returned.
LoadResult loadWorld(const std::filesystem::path& path, BoardTable& table, std::int16_t& currentBoard);

}  // namespace ba
