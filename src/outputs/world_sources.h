#pragma once
// Turns the paths given on the command line into world files to read: a
// world file itself, the world files (*.ZZT and *.SZT, isWorldFileName) of a
// folder (and of its subfolders when asked), or the world-file members of a
// zip archive, each read whole into memory.
//
// A path given is read as a zip archive by isZipArchive's rule, its members
// through ZipArchive (world/zip_archive.h), which holds the archive limits
// and refuses damaged archives. Folder entries are taken in byte order of their names; only regular files are
// ever opened, so a FIFO or a device never blocks the run.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/zip_archive.h"

namespace ba {

struct WorldSourceOptions {
    bool recursive = false;                    // descend into subfolders of a folder
    std::uint64_t maxWorldBytes = kMaxWorldBytes;  // a larger file or member is an error
    // What the members of one archive may unpack to together: the member
    // that would take the sum past it and every member after it are errors.
    std::uint64_t maxArchiveBytes = kMaxArchiveBytes;
};

// One world found: its name as shown ("path" or "archive.zip:MEMBER.ZZT") and
// either its bytes or, when !error.empty(), why they could not be read. The
// bytes stay valid only during the call that receives them.
struct WorldInput {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
    std::string_view error;
};

using WorldVisitor = std::function<void(const WorldInput&)>;

// Calls `visit` once for each world under `paths`, in order. A path that is
// neither a readable file nor a folder gives one input with an error; so does
// a folder that cannot be listed and an archive that cannot be opened, or
// whose members' data overlap (one stretch of packed data unpacked again and
// again under many names), which is refused whole as damaged.
class WorldSources {
public:
    explicit WorldSources(WorldSourceOptions options = {}) : options_(options) {}

    void forEach(const std::vector<std::string>& paths, const WorldVisitor& visit);

private:
    void visitPath(const std::string& path, bool fromFolder, const WorldVisitor& visit);
    // Whether the folder at `path`, listed in a folder of the tree named, is
    // reached through a link to a folder outside that tree (never followed,
    // as find and du follow none by default).
    bool leadsOutOfTree(const std::string& path) const;
    using FolderIdentity = std::pair<std::uint64_t, std::uint64_t>;  // (device, inode)

    // `identity`: the folder's, from the look visitPath took at it.
    void visitFolder(const std::string& path, FolderIdentity identity, const WorldVisitor& visit);
    void visitArchive(const std::string& path, int fd, const WorldVisitor& visit);
    void report(std::string_view name, std::string_view error, const WorldVisitor& visit);

    WorldSourceOptions options_;
    std::vector<std::uint8_t> buffer_;  // the current world's bytes, reused from world to world
    std::vector<FolderIdentity> foldersSeen_;  // against loops
    std::string tree_;  // the path named, all links resolved
};

}  // namespace ba
