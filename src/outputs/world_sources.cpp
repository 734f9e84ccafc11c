#include "outputs/world_sources.h"


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "world/folder_listing.h"
#include "world/zip_archive.h"

namespace ba {

namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string tooLarge(std::uint64_t limit) {
    return "larger than the limit of " + std::to_string(limit) + " bytes";
}

// Closes the descriptor when it goes out of scope, unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Reads the whole file into `buffer`; "" or why not.
std::string readWhole(int fd, std::uint64_t size, std::vector<std::uint8_t>& buffer) {
    buffer.resize(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        if (got == 0) break;  // the file shrank since it was measured
        filled += static_cast<std::size_t>(got);
    }
    buffer.resize(filled);
    return {};
}

// The opened regular file, `info` its look, whole into `buffer` when it is
// within `limit`; "" or why not.
std::string readOpenedWorld(int fd, const struct stat& info, std::uint64_t limit, std::vector<std::uint8_t>& buffer) {
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > limit) return tooLarge(limit);
    return readWhole(fd, size, buffer);
}

}  // namespace

std::string readWorldFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::uint64_t limit) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return std::strerror(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return "not a regular file";
    return readOpenedWorld(fd.get(), info, limit, bytes);
}

void WorldSources::forEach(const std::vector<std::string>& paths, const WorldVisitor& visit) {
    for (const std::string& path : paths) {
        foldersSeen_.clear();
        visitPath(path, false, visit);
    }
}

void WorldSources::report(std::string_view name, std::string_view error, const WorldVisitor& visit) {
    visit(WorldInput{name, {}, error});
}

void WorldSources::visitPath(const std::string& path, bool fromFolder, const WorldVisitor& visit) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        report(path, std::strerror(errno), visit);
        return;
    }
    if (S_ISDIR(info.st_mode)) {
        if (fromFolder && !options_.recursive) return;
        visitFolder(path, {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)}, visit);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        report(path, "not a regular file", visit);
        return;
    }

    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        report(path, std::strerror(errno), visit);
        return;
    }
    // The file may have been replaced between the two looks.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        report(path, "not a regular file", visit);
        return;
    }

    if (!fromFolder && isZipArchive(fd.get(), path)) {
        visitArchive(path, fd.release(), visit);
        return;
    }

    const std::string failure = readOpenedWorld(fd.get(), info, options_.maxWorldBytes, buffer_);
    if (!failure.empty()) {
        report(path, failure, visit);
        return;
    }
    visit(WorldInput{path, buffer_, {}});
}

void WorldSources::visitFolder(const std::string& path, FolderIdentity identity, const WorldVisitor& visit) {
    // A folder reached again through a link would list itself for ever.
    if (std::find(foldersSeen_.begin(), foldersSeen_.end(), identity) != foldersSeen_.end()) return;
    foldersSeen_.push_back(identity);

    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(path, error);
    const std::filesystem::directory_iterator end;
    while (!error && entries != end) {
        const std::filesystem::directory_entry& entry = *entries;
        std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (isWorldFileName(name) || (options_.recursive && entry.is_directory(typeError))) {
            names.push_back(std::move(name));
        }
        entries.increment(error);
    }
    if (error) {
        report(path, error.message(), visit);
        return;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) visitPath(joinPath(path, name), true, visit);
}

void WorldSources::visitArchive(const std::string& path, int fd, const WorldVisitor& visit) {
    ZipArchive archive(ArchiveLimits{options_.maxWorldBytes, options_.maxArchiveBytes});
    if (const std::string failure = archive.open(fd); !failure.empty()) {
        report(path, failure, visit);
        return;
    }
    std::string shownName;
    for (const ArchiveMember& member : archive.worlds()) {
        shownName = path + ":" + member.name;
        if (const std::string failure = archive.read(member, buffer_); !failure.empty()) {
            report(shownName, failure, visit);
            continue;
        }
        visit(WorldInput{shownName, buffer_, {}});
    }
}

}  // namespace ba
