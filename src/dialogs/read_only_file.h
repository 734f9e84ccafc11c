#pragma once
// A file opened for reading only: never blocks, never creates, and counts as
// open only when it is a regular file (symbolic links followed).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace ba {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The errno of a failed open (EISDIR, ENODEV and the like for a name that
    // is not a regular file), 0 when open.
    int openError() const { return openError_; }

    void seek(std::int64_t position) { position_ = position; }
    std::int64_t position() const { return position_; }

    // The byte at the read position as a one-character string, the position
    // moving one byte on. At or past the end of the file it gives character 26
    // and still moves on; a byte 26 inside the file is just a byte.
    std::string readCharOrEof();

    // A read failed for another reason than the end of the file.
    bool readFailed() const { return readFailed_; }

private:
    bool fill(std::int64_t at);

    int fd_ = -1;
    int openError_ = 0;
    std::int64_t position_ = 0;
    bool readFailed_ = false;
    // The bytes last read from the file, from bufferStart_ on.
    std::array<char, 256> buffer_{};
    std::int64_t bufferStart_ = 0;
    std::int64_t bufferLength_ = 0;
    std::int64_t knownEnd_ = -1;  // the end of the file once a read has met it
};

}  // namespace ba
