#pragma once
// Writes zip archives for tests through libzip.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ba::testing {

struct ZipMember {
    std::string name;
    std::string bytes;
};

// Writes `members`, deflated, in the given order, to a new archive at `path`.
void writeZip(const std::filesystem::path& path, const std::vector<ZipMember>& members);

}  // namespace ba::testing
