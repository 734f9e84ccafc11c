#pragma once
// Opening a world file: the one way every reader of one does it (the viewer,
// the outputs, the archives), and the one wording of why it failed. A file is
// opened without blocking on a FIFO, without becoming the controlling
// terminal and without ever being created, and only a regular file (links
// followed) counts as open.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ba {

// The largest world file (or unpacked archive member) any reader takes
// whole; no world comes near it.
constexpr std::uint64_t kMaxWorldBytes = 64ull * 1024 * 1024;

// Why a path could not be opened or read, from the system's error number, in
// a few lower-case words: "no such file or folder", "permission denied",
// "too many levels of symbolic links", "name too long", or the system's own
// words for anything rarer, first letter lowered.
std::string fileErrorReason(int error);

// What a file is by its mode: "a folder", "a regular file", "a FIFO", "a
// character device", "a block device", "a socket".
std::string fileKindName(mode_t mode);

// "not a regular file (it is a FIFO)" for a file of `mode`.
std::string notRegularReason(mode_t mode);

// A world file open for reading; closed when it goes out of scope.
class OpenedFile {
public:
    OpenedFile() = default;
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    // Opens the regular file at `path`: "" on success, otherwise why not
    // (fileErrorReason, notRegularReason).
    std::string open(const std::filesystem::path& path);
    void close();

    int fd() const { return fd_; }
    std::uint64_t size() const { return size_; }  // when it was opened
    // Hands the descriptor over to the caller, who then closes it.
    int release();

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// Reads the opened `file` whole into `bytes` when it is within `limit`: ""
// on success, otherwise why not ("larger than the limit of N bytes", or why
// reading failed). A file that shrinks while it is read ends where it ends.
std::string readWhole(OpenedFile& file, std::vector<std::uint8_t>& bytes, std::uint64_t limit = kMaxWorldBytes);

// Opens the world file at `path` and reads it whole into `bytes`, as a world
// given among the outputs' paths is read: "" or why not.
std::string readWorldFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                          std::uint64_t limit = kMaxWorldBytes);

}  // namespace ba
