#include "world/zip_directory.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace ba {

namespace {

using namespace zip_format;

constexpr std::size_t kWindowBytes = 64 * 1024;

std::uint64_t little(const std::uint8_t* bytes, std::uint64_t count) {
    std::uint64_t value = 0;
    for (std::uint64_t i = count; i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

// Reads stretches of the file through one buffer that moves along with them.
class Window {
public:
    Window(int fd, std::uint64_t fileSize) : fd_(fd), fileSize_(fileSize) {}

    // The `length` bytes from `offset` on, or null when the file does not
    // hold them all.
    const std::uint8_t* at(std::uint64_t offset, std::size_t length) {
        if (offset > fileSize_ || length > fileSize_ - offset) return nullptr;
        if (offset >= start_ && offset + length <= start_ + bytes_.size()) return bytes_.data() + (offset - start_);
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(std::max(length, kWindowBytes), fileSize_ - offset));
        bytes_.resize(wanted);
        std::size_t got = 0;
        while (got < wanted) {
            const ssize_t part = ::pread(fd_, bytes_.data() + got, wanted - got, static_cast<off_t>(offset + got));
            if (part < 0 && errno == EINTR) continue;
            if (part <= 0) break;
            got += static_cast<std::size_t>(part);
        }
        bytes_.resize(got);
        start_ = offset;
        if (got < length) return nullptr;
        return bytes_.data();
    }

private:
    int fd_;
    std::uint64_t fileSize_;
    std::uint64_t start_ = 0;
    std::vector<std::uint8_t> bytes_;
};

struct Directory {
    std::uint64_t entries = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// The directory an end record describes, with the zip64 end record's values
// where the end record says they are there.
bool directoryOf(Window& file, std::uint64_t endOffset, Directory& directory) {
    const std::uint8_t* end = file.at(endOffset, kEndBytes);
    if (end == nullptr || little(end, 4) != kEndSignature) return false;
    directory.entries = little(end + kEndEntries, 2);
    directory.size = little(end + kEndDirectorySize, 4);
    directory.offset = little(end + kEndDirectoryOffset, 4);
    if (directory.entries != kEntriesIn64 && directory.size != kIn64 && directory.offset != kIn64) return true;
    if (endOffset < kLocatorBytes) return true;
    const std::uint8_t* locator = file.at(endOffset - kLocatorBytes, kLocatorBytes);
    if (locator == nullptr || little(locator, 4) != kLocatorSignature) return true;
    const std::uint8_t* end64 = file.at(little(locator + kLocatorEndOffset, 8), kEnd64Bytes);
    if (end64 == nullptr || little(end64, 4) != kEnd64Signature) return false;
    directory.entries = little(end64 + kEnd64Entries, 8);
    directory.size = little(end64 + kEnd64DirectorySize, 8);
    directory.offset = little(end64 + kEnd64DirectoryOffset, 8);
    return true;
}

// Takes the zip64 values of `record` from its extra field.
bool applyZip64(const std::uint8_t* extra, std::size_t length, std::uint64_t size, ZipRecord& record) {
    const bool sizeIn64 = size == kIn64;
    const bool compressedIn64 = record.compressedSize == kIn64;
    const bool offsetIn64 = record.localHeaderOffset == kIn64;
    if (!sizeIn64 && !compressedIn64 && !offsetIn64) return true;
    std::size_t at = 0;
    while (at + 4 <= length) {
        const auto id = static_cast<std::uint16_t>(little(extra + at, 2));
        const auto fieldLength = static_cast<std::size_t>(little(extra + at + 2, 2));
        at += 4;
        if (fieldLength > length - at) return false;
        if (id == kZip64Extra) {
            const std::uint8_t* value = extra + at;
            std::size_t left = fieldLength;
            auto take = [&](std::uint64_t& into) {
                if (left < 8) return false;
                into = little(value, 8);
                value += 8;
                left -= 8;
                return true;
            };
            std::uint64_t ignoredSize = 0;
            return (!sizeIn64 || take(ignoredSize)) && (!compressedIn64 || take(record.compressedSize)) &&
                   (!offsetIn64 || take(record.localHeaderOffset));
        }
        at += fieldLength;
    }
    return false;
}

}  // namespace

std::size_t findZipEndRecords(int fd, std::uint64_t fileSize, std::span<std::uint64_t> found) {
    if (fileSize < kEndBytes || found.empty()) return 0;
    const std::uint64_t tail = std::min(fileSize, kEndBytes + kLongestComment);
    Window file(fd, fileSize);
    const std::uint8_t* bytes = file.at(fileSize - tail, static_cast<std::size_t>(tail));
    if (bytes == nullptr) return 0;
    std::size_t count = 0;
    for (std::uint64_t at = tail - kEndBytes + 1; at-- > 0 && count < found.size();) {
        if (little(bytes + at, 4) == kEndSignature) found[count++] = fileSize - tail + at;
    }
    return count;
}

bool walkZipDirectory(int fd, std::uint64_t fileSize, std::uint64_t endRecordOffset, const ZipRecordVisitor& visit) {
    Window file(fd, fileSize);
    Directory directory;
    if (!directoryOf(file, endRecordOffset, directory)) return false;
    if (directory.offset > fileSize || directory.size > fileSize - directory.offset) return false;
    const std::uint64_t directoryEnd = directory.offset + directory.size;
    std::uint64_t at = directory.offset;
    for (std::uint64_t index = 0; index < directory.entries; ++index) {
        const std::uint8_t* fixed = file.at(at, kRecordBytes);
        if (fixed == nullptr || at + kRecordBytes > directoryEnd || little(fixed, 4) != kRecordSignature) return false;
        const auto nameLength = static_cast<std::size_t>(little(fixed + kRecordNameLength, 2));
        const auto extraLength = static_cast<std::size_t>(little(fixed + kRecordExtraLength, 2));
        const auto commentLength = little(fixed + kRecordCommentLength, 2);
        const std::uint64_t size = little(fixed + kRecordSize, 4);
        ZipRecord record;
        record.compressedSize = little(fixed + kRecordCompressedSize, 4);
        record.localHeaderOffset = little(fixed + kRecordLocalOffset, 4);

        const std::size_t variable = nameLength + extraLength;
        const std::uint64_t next = at + kRecordBytes + variable + commentLength;
        if (next > directoryEnd) return false;
        const std::uint8_t* name = file.at(at + kRecordBytes, variable);
        if (name == nullptr) return false;
        record.name = std::string_view(reinterpret_cast<const char*>(name), nameLength);
        if (!applyZip64(name + nameLength, extraLength, size, record)) return false;
        if (!visit(index, record)) return false;
        at = next;
    }
    return true;
}

}  // namespace ba
