#pragma once
// The world-file members of a zip archive, read into memory through libzip:
// nothing is ever unpacked to disk. One copy of the rules every reader of
// archives keeps: an archive whose central directory reads otherwise than
// libzip reads it, or whose members' data overlap (one stretch of packed data
// unpacked again and again under many names), is refused whole as damaged;
// a member may unpack to at most the world limit, and the members read from
// one opened archive together to at most the archive limit.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/world_file.h"

typedef struct zip zip_t;  // libzip's archive, kept out of the users' sight

namespace ba {

// The most a world file, or one archive member, may hold: kMaxWorldBytes
// (world_file.h). The most the members read from one archive may unpack to together.
constexpr std::uint64_t kMaxArchiveBytes = 1024ull * 1024 * 1024;

struct ArchiveLimits {
    std::uint64_t maxWorldBytes = kMaxWorldBytes;
    // The member that would take the sum past it and every member read
    // after it are errors.
    std::uint64_t maxArchiveBytes = kMaxArchiveBytes;
};

// Whether the file open as `fd`, named `name`, is to be read as a zip
// archive: its first bytes are a zip signature ("PK" followed by 3 4, 5 6 or
// 7 8) or its name ends in ".zip" (any case), so that a damaged archive is
// reported as one rather than read as a world.
bool isZipArchive(int fd, std::string_view name);
// The same for the file at `path`; false when it cannot be opened.
bool isZipArchive(const std::filesystem::path& path);

// The name an archive goes by in a folder's listing.
constexpr std::string_view kZipArchivePattern = "*.ZIP";

// How an archive's member is taken, by its stored name, each part of its
// path (between the slashes) looked at in turn: a World when its last part
// is a world file's name (isWorldFileName) and no folder part is hidden
// (starts with "."; a part "." is none); Unsafe when it would be a world
// but its path is absolute or has a ".." part, which would lead out of the
// folder it is unpacked into; otherwise Skipped.
enum class MemberName : std::uint8_t { World, Unsafe, Skipped };
MemberName memberNameKind(std::string_view name);

// One world-file member of an opened archive.
struct ArchiveMember {
    std::string name;  // the stored name, no conversion
    std::string refused;  // why it is not read (an unsafe name); empty for the others
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    bool sizeKnown = false;
    std::uint64_t compressedSize = 0;
    std::uint64_t localHeaderOffset = 0;
};

class ZipArchive {
public:
    explicit ZipArchive(ArchiveLimits limits = {}) : limits_(limits) {}
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens the archive at `path`: "" on success, otherwise why not.
    std::string open(const std::filesystem::path& path);
    // Opens the archive in the regular file open as `fd`, which it takes
    // over (closed either way): "" on success, otherwise why not.
    std::string open(int fd);
    void close();

    // The members whose names are world files' (memberNameKind: World, and
    // the Unsafe ones, which carry why they are refused), in byte order of
    // their names.
    const std::vector<ArchiveMember>& worlds() const { return worlds_; }
    // The world member named `name`: exactly, else the one member whose name
    // matches it without regard to case.
    std::optional<ArchiveMember> findWorld(std::string_view name) const;

    // Reads `member` whole into `bytes`: "" on success, otherwise why not
    // (its name is unsafe, its size is unknown or past the world limit, the
    // archive limit is reached, or libzip cannot unpack it).
    std::string read(const ArchiveMember& member, std::vector<std::uint8_t>& bytes);
    // Reads at most the first `count` bytes of `member` into `bytes` (fewer
    // when it is shorter): "" on success, otherwise why not. They count
    // toward the archive limit as read.
    std::string readHead(const ArchiveMember& member, std::size_t count, std::vector<std::uint8_t>& bytes);

private:
    std::string unpack(const ArchiveMember& member, std::uint64_t count, std::vector<std::uint8_t>& bytes);

    ArchiveLimits limits_;
    zip_t* archive_ = nullptr;
    std::vector<ArchiveMember> worlds_;
    std::uint64_t unpacked_ = 0;
    bool pastArchiveLimit_ = false;
};

// Where a path names a member of an archive, as "GAME.ZIP/TOWN.ZZT": the
// longest leading part of `path` that is a regular file read as a zip
// archive, and the rest as the member's name. Nothing when `path` itself
// exists or no leading part is such a file.
struct ArchivePath {
    std::filesystem::path archive;
    std::string member;
};
std::optional<ArchivePath> splitArchivePath(const std::filesystem::path& path);

}  // namespace ba
