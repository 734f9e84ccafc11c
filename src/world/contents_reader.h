#pragma once
// Reads the contents of every board of a world file (see board_contents.h),
// from a file or from bytes already in memory (a member of an archive).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "world/board_contents.h"

namespace ba {

struct ContentsResult {
    bool ok = true;
    std::string error;  // why the file could not be opened, when !ok
    WorldContents contents;
};

// The same boards, in the same order, as loadWorld walks: at most 101, from
// offset 512 on. A damaged record never makes it read outside the record or
// the file; what could be read is kept and the board carries its damage.
ContentsResult readWorldContents(const std::filesystem::path& path);
WorldContents readWorldContents(std::span<const std::uint8_t> bytes);

}  // namespace ba
