#pragma once
// Folder entries that a user's disk can hold and that are named like world
// files without being regular files, for the tests and tools that check
// nothing blocks on them, opens them or creates them.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ba::testing {

// The names addNonWorldEntries makes.
namespace non_world {
inline constexpr const char* kFifo = "HANG.ZZT";          // a FIFO with no writer: a plain open blocks
inline constexpr const char* kFolder = "DIR.ZZT";         // a folder
inline constexpr const char* kDangling = "DANGLING.ZZT";  // a symbolic link to kNowhere
inline constexpr const char* kNowhere = "NOWHERE.ZZT";    // never created
}  // namespace non_world

// Makes the three entries of non_world in `folder`; throws when one cannot be made.
void addNonWorldEntries(const std::filesystem::path& folder);

// Makes a FIFO at `path`; throws when it cannot.
void makeFifo(const std::filesystem::path& path);

// Links every regular file below `source` (subfolders included) whose name
// `wanted` accepts into `folder`, by absolute symbolic links; a name met a
// second time gets a number in front (2TOWN.ZZT). Returns the names made, in
// the order made; nothing when `source` is no folder.
std::vector<std::string> linkFilesInto(const std::filesystem::path& source, const std::filesystem::path& folder,
                                       const std::function<bool(const std::string&)>& wanted);

}  // namespace ba::testing
