#include "world/byte_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "world/little_endian.h"
#include "world/world_file.h"

namespace ba {

ByteReader::~ByteReader() { close(); }

std::string ByteReader::open(const std::filesystem::path& path) {
    close();
    OpenedFile file;
    if (std::string failure = file.open(path); !failure.empty()) return failure;
    end_ = static_cast<std::int64_t>(file.size());
    fd_ = file.release();
    position_ = 0;
    bufferStart_ = 0;
    bufferLength_ = 0;
    readFailed_ = false;
    return {};
}

void ByteReader::openBytes(std::span<const std::uint8_t> bytes) {
    close();
    // The bytes are the buffer, holding the whole "file": nothing is ever
    // read or copied into the reader's own.
    window_ = bytes.data();
    end_ = static_cast<std::int64_t>(bytes.size());
    position_ = 0;
    bufferStart_ = 0;
    bufferLength_ = bytes.size();
    readFailed_ = false;
}

void ByteReader::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Nothing stays buffered: bytes in memory need not outlive this.
    bufferLength_ = 0;
    window_ = buffer_.data();
}

std::size_t ByteReader::readAt(std::int64_t from, std::span<std::uint8_t> out) {
    if (from < 0 || from >= end_ || out.empty()) return 0;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::int64_t>(end_ - from, static_cast<std::int64_t>(out.size())));
    // From the buffer when it holds the whole stretch (always, for bytes in
    // memory).
    const std::int64_t bufferEnd = bufferStart_ + static_cast<std::int64_t>(bufferLength_);
    if (from >= bufferStart_ && from + static_cast<std::int64_t>(wanted) <= bufferEnd) {
        std::memcpy(out.data(), window_ + (from - bufferStart_), wanted);
        return wanted;
    }
    std::size_t got = 0;
    while (got < wanted && fd_ >= 0) {
        const ssize_t part = ::pread(fd_, out.data() + got, wanted - got, static_cast<off_t>(from) + static_cast<off_t>(got));
        if (part > 0) {
            got += static_cast<std::size_t>(part);
            continue;
        }
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) readFailed_ = true;
        break;
    }
    return got;
}

void ByteReader::seek(std::int64_t position) { position_ = position < 0 ? end_ : position; }

// Loads the buffer so that it holds the byte at the current position.
// Returns false when that byte cannot be had; the file then counts as
// ending there (it may have shrunk since it was opened).
bool ByteReader::fill() {
    if (fd_ < 0) {
        end_ = position_;
        return false;
    }
    for (;;) {
        const ssize_t got = ::pread(fd_, buffer_.data(), buffer_.size(), static_cast<off_t>(position_));
        if (got > 0) {
            bufferStart_ = position_;
            bufferLength_ = static_cast<std::size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) readFailed_ = true;
        end_ = position_;
        bufferLength_ = 0;
        return false;
    }
}

std::uint8_t ByteReader::readByte() {
    if (position_ >= end_) {
        ++position_;
        return 0;
    }
    if (position_ < bufferStart_ || position_ >= bufferStart_ + static_cast<std::int64_t>(bufferLength_)) {
        if (!fill()) {
            ++position_;
            return 0;
        }
    }
    const std::uint8_t byte = window_[position_ - bufferStart_];
    ++position_;
    return byte;
}

void ByteReader::addUpStrided(int& total, int limit, int stride, std::int64_t stopAt) {
    while (total < limit && position_ < end_ && position_ < stopAt) {
        const bool buffered =
            position_ >= bufferStart_ && position_ < bufferStart_ + static_cast<std::int64_t>(bufferLength_);
        if (!buffered && !fill()) break;
        // Within the buffer, without a call per byte.
        const std::int64_t bufferEnd =
            std::min({bufferStart_ + static_cast<std::int64_t>(bufferLength_), end_, stopAt});
        std::size_t at = static_cast<std::size_t>(position_ - bufferStart_);
        const std::size_t stop = static_cast<std::size_t>(bufferEnd - bufferStart_);
        while (total < limit && at < stop) {
            total += window_[at];
            at += static_cast<std::size_t>(stride);
        }
        position_ = bufferStart_ + static_cast<std::int64_t>(at);
    }
}

void ByteReader::sumByPhase(std::int64_t from, std::int64_t to, std::array<std::int64_t, 3>& sums) {
    position_ = from;
    while (position_ < to && position_ < end_) {
        const bool buffered =
            position_ >= bufferStart_ && position_ < bufferStart_ + static_cast<std::int64_t>(bufferLength_);
        if (!buffered && !fill()) break;
        const std::int64_t bufferEnd = std::min({bufferStart_ + static_cast<std::int64_t>(bufferLength_), end_, to});
        for (std::int64_t at = position_; at < bufferEnd; ++at)
            sums[static_cast<std::size_t>(at % 3)] += window_[at - bufferStart_];
        position_ = bufferEnd;
    }
    position_ = to;
}

std::int16_t ByteReader::readInt16() {
    const std::uint8_t low = readByte();
    return int16FromBytes(low, readByte());
}

}  // namespace ba
