#pragma once
// The world title stored in a world file's header.

#include <filesystem>
#include <string>

#include "world/world_header.h"

namespace ba {

constexpr int kTitleSlot = world_header::kTitleLength;

// The title of the world file at `path`, left-aligned in 30 characters: the
// length byte at offset 29 (at most 30 taken), then that many bytes, with
// character 26 for every byte at or past the end of the file. A file that
// cannot be opened or read gives a blank title.
std::string readWorldTitle(const std::filesystem::path& path);

}  // namespace ba
