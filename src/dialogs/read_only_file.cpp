#include "dialogs/read_only_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ba {

namespace {

constexpr char kEndOfFile = '\x1a';

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path) {
    // Non-blocking so that a FIFO or a device behind the name cannot stall the
    // program; no O_CREAT, so nothing is ever made.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        openError_ = errno;
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        openError_ = errno;
        ::close(fd);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        openError_ = S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
        ::close(fd);
        return;
    }
    fd_ = fd;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string ReadOnlyFile::readCharOrEof() {
    const std::int64_t at = position_;
    ++position_;
    if (fd_ < 0 || at < 0) {
        readFailed_ = true;
        return std::string(1, kEndOfFile);
    }
    char byte = 0;
    for (;;) {
        const ssize_t got = ::pread(fd_, &byte, 1, static_cast<off_t>(at));
        if (got == 1) return std::string(1, byte);
        if (got == 0) return std::string(1, kEndOfFile);
        if (errno == EINTR) continue;
        readFailed_ = true;
        return std::string(1, kEndOfFile);
    }
}

}  // namespace ba
