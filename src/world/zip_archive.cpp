#include "world/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "world/folder_listing.h"
#include "world/zip_directory.h"

namespace ba {

namespace {

bool endsWithNoCase(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) return false;
    const std::string_view tail = name.substr(name.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(),
                      [](char a, char b) { return upperAscii(a) == upperAscii(b); });
}

bool zipSignature(const unsigned char* head, ssize_t length) {
    return length >= 4 && head[0] == 'P' && head[1] == 'K' &&
           ((head[2] == 3 && head[3] == 4) || (head[2] == 5 && head[3] == 6) || (head[2] == 7 && head[3] == 8));
}

std::string tooLarge(std::uint64_t limit) {
    return "larger than the limit of " + std::to_string(limit) + " bytes unpacked";
}

std::string archiveTooLarge(std::uint64_t limit) {
    return "past the limit of " + std::to_string(limit) + " bytes unpacked from one archive";
}

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Takes each member's local header offset from the first central directory
// in the file (the end records tried from the last on) that lists exactly the
// names and compressed sizes libzip lists. `members` is in index order.
bool findLocalHeaders(zip_t* archive, int fd, std::vector<ArchiveMember>& members) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);
    const auto count = static_cast<std::uint64_t>(zip_get_num_entries(archive, 0));
    std::array<std::uint64_t, 8> ends{};
    const std::size_t found = findZipEndRecords(fd, fileSize, ends);
    for (std::size_t e = 0; e < found; ++e) {
        std::size_t next = 0;
        std::uint64_t listed = 0;
        const bool read = walkZipDirectory(fd, fileSize, ends[e], [&](std::uint64_t index, const ZipRecord& record) {
            if (index >= count) return false;
            const char* name = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
            if (name == nullptr || record.name != name) return false;
            if (next < members.size() && members[next].index == index) {
                if (members[next].compressedSize != record.compressedSize) return false;
                members[next++].localHeaderOffset = record.localHeaderOffset;
            }
            ++listed;
            return true;
        });
        if (read && listed == count && next == members.size()) return true;
    }
    return false;
}

// Whether the data of two members can overlap: each member's data lies
// within its local header's fixed part and its compressed bytes from its
// offset on, so in a sound archive these stretches never meet.
bool dataOverlap(std::vector<ArchiveMember> members) {
    std::sort(members.begin(), members.end(), [](const ArchiveMember& a, const ArchiveMember& b) {
        return a.localHeaderOffset < b.localHeaderOffset;
    });
    for (std::size_t i = 1; i < members.size(); ++i) {
        const ArchiveMember& before = members[i - 1];
        const std::uint64_t gap = members[i].localHeaderOffset - before.localHeaderOffset;
        if (gap < zip_format::kLocalHeaderBytes || gap - zip_format::kLocalHeaderBytes < before.compressedSize) return true;
    }
    return false;
}

}  // namespace

MemberName memberNameKind(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    if (!isWorldFileName(last)) return MemberName::Skipped;
    bool unsafe = !name.empty() && name.front() == '/';
    bool hidden = false;
    for (std::size_t start = 0; slash != std::string_view::npos && start <= slash;) {
        const std::size_t end = name.find('/', start);
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") unsafe = true;
        else if (!part.empty() && part != "." && part.front() == '.') hidden = true;
        start = end + 1;
    }
    if (unsafe) return MemberName::Unsafe;
    return hidden ? MemberName::Skipped : MemberName::World;
}

bool isZipArchive(int fd, std::string_view name) {
    unsigned char head[4] = {};
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    return zipSignature(head, got) || endsWithNoCase(name, ".zip");
}

bool isZipArchive(const std::filesystem::path& path) {
    OpenedFile file;
    return file.open(path).empty() && isZipArchive(file.fd(), path.native());
}

ZipArchive::~ZipArchive() { close(); }

void ZipArchive::close() {
    if (archive_ != nullptr) zip_discard(archive_);
    archive_ = nullptr;
    worlds_.clear();
    unpacked_ = 0;
    pastArchiveLimit_ = false;
}

std::string ZipArchive::open(const std::filesystem::path& path) {
    OpenedFile file;
    if (std::string failure = file.open(path); !failure.empty()) return failure;
    return open(file.release());
}

std::string ZipArchive::open(int fd) {
    close();
    // libzip closes the descriptor it is given once it has made its own
    // stream of it; the central directory is read here through a second one.
    const FileDescriptor directoryFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (directoryFd.get() < 0) {
        const std::string failure = fileErrorReason(errno);
        ::close(fd);
        return failure;
    }
    int code = 0;
    zip_t* archive = zip_fdopen(fd, ZIP_RDONLY, &code);
    if (archive == nullptr) {
        ::close(fd);  // zip_fdopen keeps the descriptor only when it succeeds
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        std::string failure = std::string("not a readable zip archive: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return failure;
    }

    std::vector<ArchiveMember> members;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || stat.name == nullptr) continue;
        const std::string_view name = stat.name;
        const MemberName kind = memberNameKind(name);
        if (kind == MemberName::Skipped) continue;
        ArchiveMember member;
        member.name = std::string(name);
        if (kind == MemberName::Unsafe) member.refused = "unsafe member name: its path leads out of the archive's folder";
        member.index = static_cast<std::uint64_t>(i);
        member.size = stat.size;
        member.sizeKnown = (stat.valid & ZIP_STAT_SIZE) != 0;
        member.compressedSize = stat.comp_size;
        members.push_back(std::move(member));
    }
    if (!findLocalHeaders(archive, directoryFd.get(), members)) {
        zip_discard(archive);
        return "damaged zip archive: its central directory does not read as libzip reads it";
    }
    if (dataOverlap(members)) {
        zip_discard(archive);
        return "damaged zip archive: the data of its members overlap";
    }
    std::sort(members.begin(), members.end(),
              [](const ArchiveMember& a, const ArchiveMember& b) { return a.name < b.name; });
    archive_ = archive;
    worlds_ = std::move(members);
    return {};
}

std::optional<ArchiveMember> ZipArchive::findWorld(std::string_view name) const {
    const std::optional<ArchiveMember> none;
    for (const ArchiveMember& member : worlds_) {
        if (member.name == name) return member;
    }
    const ArchiveMember* found = nullptr;
    for (const ArchiveMember& member : worlds_) {
        const bool same = member.name.size() == name.size() &&
                          std::equal(name.begin(), name.end(), member.name.begin(),
                                     [](char a, char b) { return upperAscii(a) == upperAscii(b); });
        if (!same) continue;
        if (found != nullptr) return none;  // which one is meant is not clear
        found = &member;
    }
    return found != nullptr ? std::optional<ArchiveMember>(*found) : none;
}

std::string ZipArchive::read(const ArchiveMember& member, std::vector<std::uint8_t>& bytes) {
    if (!member.refused.empty()) return member.refused;
    if (pastArchiveLimit_) return archiveTooLarge(limits_.maxArchiveBytes);
    if (!member.sizeKnown) return "archive member of unknown size";
    if (member.size > limits_.maxWorldBytes) return tooLarge(limits_.maxWorldBytes);
    return unpack(member, member.size, bytes);
}

std::string ZipArchive::readHead(const ArchiveMember& member, std::size_t count, std::vector<std::uint8_t>& bytes) {
    if (!member.refused.empty()) return member.refused;
    if (pastArchiveLimit_) return archiveTooLarge(limits_.maxArchiveBytes);
    if (!member.sizeKnown) return "archive member of unknown size";
    return unpack(member, std::min<std::uint64_t>(member.size, count), bytes);
}

std::string ZipArchive::unpack(const ArchiveMember& member, std::uint64_t count, std::vector<std::uint8_t>& bytes) {
    if (archive_ == nullptr) return "no archive open";
    if (count > limits_.maxArchiveBytes - unpacked_) {
        // This member and every one after it.
        pastArchiveLimit_ = true;
        return archiveTooLarge(limits_.maxArchiveBytes);
    }
    unpacked_ += count;
    zip_file_t* file = zip_fopen_index(archive_, member.index, 0);
    if (file == nullptr) return zip_strerror(archive_);
    bytes.resize(static_cast<std::size_t>(count));
    std::string failure;
    zip_uint64_t filled = 0;
    while (filled < count) {
        const zip_int64_t got = zip_fread(file, bytes.data() + filled, count - filled);
        if (got < 0) {
            failure = zip_file_strerror(file);
            break;
        }
        if (got == 0) {
            failure = "archive member cut short";
            break;
        }
        filled += static_cast<zip_uint64_t>(got);
    }
    zip_fclose(file);
    return failure;
}

std::optional<ArchivePath> splitArchivePath(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error) || path.empty()) return std::nullopt;
    std::filesystem::path archive = path;
    while (archive.has_relative_path() && archive.has_parent_path()) {
        archive = archive.parent_path();
        const std::filesystem::file_status status = std::filesystem::status(archive, error);
        if (error || status.type() == std::filesystem::file_type::not_found) continue;
        if (status.type() == std::filesystem::file_type::directory) return std::nullopt;
        if (status.type() != std::filesystem::file_type::regular || !isZipArchive(archive)) return std::nullopt;
        const std::string whole = path.generic_string();
        const std::string head = archive.generic_string();
        if (whole.size() <= head.size() + 1) return std::nullopt;
        return ArchivePath{archive, whole.substr(head.size() + 1)};
    }
    return std::nullopt;
}

}  // namespace ba
