#pragma once
// Reads single bytes and little-endian words from a file at a movable
// position, through one small buffer (or from bytes already in memory, which
// are then the buffer, read the same way). Reading at or beyond the end of the
// file gives 0; nothing is ever written. Opening never blocks and never
// creates anything, and only a regular file (links followed) counts as open.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace ba {

class ByteReader {
public:
    static constexpr std::size_t kDefaultBufferSize = 64 * 1024;

    // `bufferSize`: how much is read at a time; a reader that wants only a
    // few bytes of each of many files keeps it small.
    explicit ByteReader(std::size_t bufferSize = kDefaultBufferSize) : buffer_(bufferSize) {}
    ~ByteReader();
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;

    // Opens an existing regular file for reading, as OpenedFile opens it.
    // Returns "" on success, otherwise the reason it could not be opened.
    std::string open(const std::filesystem::path& path);
    // Reads `bytes` as if they were a file of that size. They must outlive
    // the reader (or the next open or close).
    void openBytes(std::span<const std::uint8_t> bytes);
    void close();

    std::int64_t position() const { return position_; }
    std::int64_t end() const { return end_; }

    // A position before the start of the file cannot be read from; it is
    // taken as the end of the file, so that everything after reads as 0.
    void seek(std::int64_t position);
    void skip(std::int64_t count) { seek(position_ + count); }

    std::uint8_t readByte();
    std::int16_t readInt16();

    // A read failed for another reason than the end of the file (which then
    // counts as ending there).
    bool readFailed() const { return readFailed_; }

    // Reads every `stride`-th byte from the current position on, adding each
    // to `total`, until the total reaches `limit` or the position reaches the
    // end of the file or `stopAt`. The position ends just behind the last
    // stride taken.
    void addUpStrided(int& total, int limit, int stride, std::int64_t stopAt = INT64_MAX);

    // Copies the bytes from `from` on into `out`, as far as the file reaches,
    // and returns how many were copied. The position is left unchanged.
    std::size_t readAt(std::int64_t from, std::span<std::uint8_t> out);

    // Adds each byte of from..to-1 (within the file) to sums[position % 3].
    // The position is left at `to`.
    void sumByPhase(std::int64_t from, std::int64_t to, std::array<std::int64_t, 3>& sums);

private:
    bool fill();

    int fd_ = -1;
    std::int64_t end_ = 0;
    std::int64_t position_ = 0;
    std::int64_t bufferStart_ = 0;
    std::size_t bufferLength_ = 0;
    bool readFailed_ = false;
    std::vector<std::uint8_t> buffer_;
    // Where the buffered bytes lie: in buffer_, or the bytes in memory.
    const std::uint8_t* window_ = buffer_.data();
};

}  // namespace ba
