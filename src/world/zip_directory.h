#pragma once
// The central directory of a zip archive read straight from the file, for
// what libzip keeps to itself: where each member's local header lies. The
// records are read one after another through one small buffer, so walking a
// directory of any length takes no memory for its length.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace ba {

// The records of the zip format read here: their signatures, sizes and the
// offsets of their fields within them.
namespace zip_format {

constexpr std::uint32_t kEndSignature = 0x06054b50;       // "PK" 5 6
constexpr std::uint64_t kEndBytes = 22;
constexpr std::uint64_t kEndEntriesOnDisk = 8;           // 16 bits
constexpr std::uint64_t kEndEntries = 10;                // 16 bits: records in the whole directory
constexpr std::uint64_t kEndDirectorySize = 12;          // 32 bits
constexpr std::uint64_t kEndDirectoryOffset = 16;        // 32 bits
constexpr std::uint64_t kLongestComment = 0xFFFF;

constexpr std::uint32_t kLocatorSignature = 0x07064b50;  // "PK" 6 7, just before the end record
constexpr std::uint64_t kLocatorBytes = 20;
constexpr std::uint64_t kLocatorEndOffset = 8;           // 64 bits: where the zip64 end record lies
constexpr std::uint32_t kEnd64Signature = 0x06064b50;    // "PK" 6 6
constexpr std::uint64_t kEnd64Bytes = 56;
constexpr std::uint64_t kEnd64Entries = 32;              // 64 bits
constexpr std::uint64_t kEnd64DirectorySize = 40;        // 64 bits
constexpr std::uint64_t kEnd64DirectoryOffset = 48;      // 64 bits

constexpr std::uint32_t kRecordSignature = 0x02014b50;   // "PK" 1 2
constexpr std::uint64_t kRecordBytes = 46;
constexpr std::uint64_t kRecordCompressedSize = 20;      // 32 bits
constexpr std::uint64_t kRecordSize = 24;                // 32 bits
constexpr std::uint64_t kRecordNameLength = 28;          // 16 bits
constexpr std::uint64_t kRecordExtraLength = 30;         // 16 bits
constexpr std::uint64_t kRecordCommentLength = 32;       // 16 bits
constexpr std::uint64_t kRecordLocalOffset = 42;         // 32 bits

// The zip64 extra field: each 32-bit value stored as all ones is there, as
// 64 bits, in this order: size, compressed size, local header offset.
constexpr std::uint16_t kZip64Extra = 0x0001;
constexpr std::uint32_t kIn64 = 0xFFFFFFFF;
constexpr std::uint16_t kEntriesIn64 = 0xFFFF;

// The fixed part of a local header: every member's data lies at least this
// far behind its local header offset.
constexpr std::uint64_t kLocalHeaderBytes = 30;

}  // namespace zip_format

// One central directory record, as stored (zip64 values already taken from
// their extra field).
struct ZipRecord {
    std::string_view name;  // the stored bytes, no conversion
    std::uint64_t compressedSize = 0;
    std::uint64_t localHeaderOffset = 0;
};

// Receives record `index` (counted from 0 in directory order); false stops
// the walk.
using ZipRecordVisitor = std::function<bool(std::uint64_t index, const ZipRecord& record)>;

// Walks the central directory of the archive open as `fd` (`fileSize` bytes
// long) that an end record found at `endRecordOffset` describes, calling
// `visit` for every record in order. False when that directory cannot be
// read as the end record describes it, or `visit` stopped the walk.
bool walkZipDirectory(int fd, std::uint64_t fileSize, std::uint64_t endRecordOffset, const ZipRecordVisitor& visit);

// The offsets of the end records ("PK" 5 6) within the last 64 KiB of the
// archive (the longest comment and the record itself), the last first.
// `found` gets at most its size; the count found is returned.
std::size_t findZipEndRecords(int fd, std::uint64_t fileSize, std::span<std::uint64_t> found);

}  // namespace ba
