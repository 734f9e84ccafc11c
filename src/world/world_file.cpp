#include "world/world_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace ba {

std::string fileErrorReason(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "no such file or folder";
        case EACCES:
        case EPERM:
            return "permission denied";
        case ELOOP:
            return "too many levels of symbolic links";
        case ENAMETOOLONG:
            return "name too long";
        default: {
            std::string text = std::strerror(error);
            if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
            return text;
        }
    }
}

std::string fileKindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

std::string notRegularReason(mode_t mode) { return "not a regular file (it is " + fileKindName(mode) + ")"; }

OpenedFile::~OpenedFile() { close(); }

void OpenedFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

int OpenedFile::release() {
    size_ = 0;
    return std::exchange(fd_, -1);
}

std::string OpenedFile::open(const std::filesystem::path& path) {
    close();
    // Non-blocking so that a FIFO or a device slipped in under a world's
    // name cannot stall the open; anything but a regular file is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fileErrorReason(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const std::string reason = fileErrorReason(errno);
        ::close(fd);
        return reason;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return notRegularReason(info.st_mode);
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
    return {};
}

std::string readWhole(OpenedFile& file, std::vector<std::uint8_t>& bytes, std::uint64_t limit) {
    if (file.size() > limit) return "larger than the limit of " + std::to_string(limit) + " bytes";
    bytes.resize(static_cast<std::size_t>(file.size()));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.fd(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fileErrorReason(errno);
        }
        if (got == 0) break;  // the file shrank since it was measured
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return {};
}

std::string readWorldFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::uint64_t limit) {
    OpenedFile file;
    if (std::string failure = file.open(path); !failure.empty()) return failure;
    return readWhole(file, bytes, limit);
}

}  // namespace ba
