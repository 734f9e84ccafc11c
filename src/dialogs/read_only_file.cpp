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

// Reads the block at `at`; false on a read error.
bool ReadOnlyFile::fill(std::int64_t at) {
    bufferStart_ = at;
    bufferLength_ = 0;
    for (;;) {
        const ssize_t got = ::pread(fd_, buffer_.data(), buffer_.size(), static_cast<off_t>(at));
        if (got >= 0) {
            bufferLength_ = got;
            // A short read of a regular file has met its end.
            if (got < static_cast<ssize_t>(buffer_.size())) knownEnd_ = at + got;
            return true;
        }
        if (errno != EINTR) return false;
    }
}

std::string ReadOnlyFile::readCharOrEof() {
    const std::int64_t at = position_;
    ++position_;
    if (fd_ < 0 || at < 0) {
        readFailed_ = true;
        return std::string(1, kEndOfFile);
    }
    if (knownEnd_ >= 0 && at >= knownEnd_) return std::string(1, kEndOfFile);
    if (at < bufferStart_ || at >= bufferStart_ + bufferLength_) {
        if (!fill(at)) {
            readFailed_ = true;
            return std::string(1, kEndOfFile);
        }
        if (bufferLength_ == 0) return std::string(1, kEndOfFile);
    }
    return std::string(1, buffer_[static_cast<std::size_t>(at - bufferStart_)]);
}

}  // namespace ba
