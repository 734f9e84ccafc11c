#pragma once
// Writes zip archives for tests through libzip.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ba::testing {

struct ZipMember {
    std::string name;
    std::string bytes;
};

// Writes `members`, deflated, in the given order, to a new archive at `path`.
void writeZip(const std::filesystem::path& path, const std::vector<ZipMember>& members);

// Members whose bytes lie elsewhere (many members may share them).
struct ZipMemberView {
    std::string name;
    std::string_view bytes;
};

// The same from bytes left where they are, deflated at `level` (1 the
// fastest, 9 the smallest).
void writeZip(const std::filesystem::path& path, const std::vector<ZipMemberView>& members, int level);

// Writes an archive whose central directory lists every one of `names` at
// one and the same local header: `bytes`, deflated once, unpack under each
// name (the header carries the first name).
void writeZipOfSharedData(const std::filesystem::path& path, const std::vector<std::string>& names,
                          const std::string& bytes);

// Sets the local header offset that the central directory of the archive at
// `path` gives its member number `index` (in directory order).
void setMemberOffset(const std::filesystem::path& path, std::size_t index, std::uint32_t offset);

// Appends to the archive at `path` (as libzip wrote it), as its comment, a
// second central directory and an end record for it, which is then the last
// end record of the file: a copy of the real directory's records (one string
// each, in directory order) with every local header offset 0, `change`d.
void addSecondDirectory(const std::filesystem::path& path,
                        const std::function<void(std::vector<std::string>& records)>& change);

}  // namespace ba::testing
