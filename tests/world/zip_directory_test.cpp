#include "world/zip_directory.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/zip_builder.h"

namespace ba {
namespace {

using namespace zip_format;
using testing::TempFolder;

struct Seen {
    std::string name;
    std::uint64_t compressedSize;
    std::uint64_t offset;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.name << " " << seen.compressedSize << " @" << seen.offset;
}

class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), size_(std::filesystem::file_size(path)) {}
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }
    std::uint64_t size() const { return size_; }

private:
    int fd_;
    std::uint64_t size_;
};

// The records of the directory behind the last end record; `ok` false when
// the walk failed.
std::vector<Seen> walk(const std::filesystem::path& path, bool& ok) {
    const OpenFile file(path);
    std::array<std::uint64_t, 4> ends{};
    std::vector<Seen> seen;
    ok = findZipEndRecords(file.fd(), file.size(), ends) > 0 &&
         walkZipDirectory(file.fd(), file.size(), ends[0], [&](std::uint64_t index, const ZipRecord& record) {
             EXPECT_EQ(index, seen.size());
             seen.push_back({std::string(record.name), record.compressedSize, record.localHeaderOffset});
             return true;
         });
    return seen;
}

void put(std::string& bytes, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(ZipDirectory, GivesWhatLibzipWroteInDirectoryOrder) {
    TempFolder folder;
    const auto zip = folder.path() / "w.zip";
    testing::writeZip(zip, {{"B.ZZT", std::string(3000, 'b')}, {"notes/readme.txt", "text"}, {"A.ZZT", ""}});
    bool ok = false;
    const std::vector<Seen> seen = walk(zip, ok);
    ASSERT_TRUE(ok);

    // Names, compressed sizes and the offsets of the local headers, checked
    // against libzip's view of the same archive and the headers themselves.
    int code = 0;
    zip_t* archive = zip_open(zip.c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(zip_get_num_entries(archive, 0)));
    std::ifstream in(zip, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(archive, i, 0, &stat), 0);
        EXPECT_EQ(seen[i].name, stat.name);
        EXPECT_EQ(seen[i].compressedSize, stat.comp_size) << seen[i];
        ASSERT_LT(seen[i].offset + kLocalHeaderBytes + seen[i].name.size(), bytes.size());
        EXPECT_EQ(bytes.substr(seen[i].offset, 4), "PK\x03\x04") << seen[i];
        EXPECT_EQ(bytes.substr(seen[i].offset + kLocalHeaderBytes, seen[i].name.size()), seen[i].name) << seen[i];
    }
    zip_discard(archive);
}

TEST(ZipDirectory, FindsEndRecordsBehindACommentLastFirst) {
    TempFolder folder;
    const auto zip = folder.path() / "c.zip";
    testing::writeZip(zip, {{"A.ZZT", "a"}});
    std::ifstream in(zip, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    // A comment that holds what looks like another end record.
    const std::string comment = std::string("note PK\x05\x06", 9) + std::string(30, '-');
    const std::uint64_t realEnd = bytes.size() - kEndBytes;
    bytes[realEnd + 20] = static_cast<char>(comment.size());
    bytes += comment;
    testing::writeFile(zip, bytes);

    const OpenFile file(zip);
    std::array<std::uint64_t, 4> ends{};
    ASSERT_EQ(findZipEndRecords(file.fd(), file.size(), ends), 2u);
    EXPECT_EQ(ends[0], realEnd + kEndBytes + 5);
    EXPECT_EQ(ends[1], realEnd);
    EXPECT_FALSE(walkZipDirectory(file.fd(), file.size(), ends[0], [](std::uint64_t, const ZipRecord&) { return true; }));
    int records = 0;
    EXPECT_TRUE(walkZipDirectory(file.fd(), file.size(), ends[1], [&](std::uint64_t, const ZipRecord& record) {
        EXPECT_EQ(record.name, "A.ZZT");
        return ++records > 0;
    }));
    EXPECT_EQ(records, 1);
    std::array<std::uint64_t, 1> one{};
    EXPECT_EQ(findZipEndRecords(file.fd(), file.size(), one), 1u) << "no more than asked for";
    EXPECT_EQ(one[0], ends[0]);
}

// Which of a zip64 directory's values are kept in 64 bits: in the record
// (its zip64 extra field holds those, in the order size, compressed size,
// offset; the others are 0x10, 0x20 and 0x30 in the record), and in the end
// record (a marked field is all ones; an unmarked one holds the right value
// when none is marked, otherwise 0, which only the zip64 end record mends).
struct Zip64Layout {
    bool sizeIn64 = true;
    bool compressedIn64 = true;
    bool offsetIn64 = true;
    bool entriesMarked = true;
    bool directorySizeMarked = true;
    bool directoryOffsetMarked = true;
    std::uint64_t end64Entries = 1;  // what the zip64 end record counts
    bool end64Damaged = false;       // its signature broken
    bool unmarkedRight = false;      // the unmarked fields hold the right values all the same
    std::uint64_t locatorHigh = 0;   // added to the locator's 64-bit offset of the zip64 end record
};

// A directory of one record whose sizes and offset are in the zip64 extra
// field, with the zip64 end record and its locator, as archives beyond 4 GiB
// or 65,535 members have them. `change` damages it.
std::string zip64Directory(const std::function<void(std::string& record, std::string& extra)>& change = {},
                           const Zip64Layout& layout = {}) {
    const std::string name = "FAR.ZZT";
    std::string extra;
    put(extra, kZip64Extra, 2);
    put(extra, 8 * (layout.sizeIn64 + layout.compressedIn64 + layout.offsetIn64), 2);
    if (layout.sizeIn64) put(extra, 0x1'0000'0010ull, 8);
    if (layout.compressedIn64) put(extra, 0x1'0000'0020ull, 8);
    if (layout.offsetIn64) put(extra, 0x2'0000'0030ull, 8);
    std::string record;
    put(record, kRecordSignature, 4);
    record += std::string(16, '\0');   // versions, flags, method, time, date, crc
    put(record, layout.compressedIn64 ? kIn64 : 0x20, 4);
    put(record, layout.sizeIn64 ? kIn64 : 0x10, 4);
    put(record, name.size(), 2);
    put(record, 0, 2);                 // extra length, set below
    put(record, 0, 2);                 // comment length
    record += std::string(8, '\0');    // disk, attributes
    put(record, layout.offsetIn64 ? kIn64 : 0x30, 4);
    if (change) change(record, extra);
    record[kRecordExtraLength] = static_cast<char>(extra.size());
    record += name + extra;

    std::string archive(64, 'x');  // stands for the members
    const std::uint64_t directoryOffset = archive.size();
    archive += record;
    const std::uint64_t end64Offset = archive.size();
    put(archive, layout.end64Damaged ? kEndSignature : kEnd64Signature, 4);
    archive += std::string(kEnd64Entries - 4, '\0');
    put(archive, layout.end64Entries, 8);
    put(archive, record.size(), 8);
    put(archive, directoryOffset, 8);
    put(archive, kLocatorSignature, 4);
    put(archive, 0, 4);
    put(archive, end64Offset + layout.locatorHigh, 8);
    put(archive, 1, 4);
    const bool anyMarked = layout.entriesMarked || layout.directorySizeMarked || layout.directoryOffsetMarked;
    const auto field = [&](bool marked, std::uint64_t all, std::uint64_t right) {
        return marked ? all : anyMarked && !layout.unmarkedRight ? 0 : right;
    };
    put(archive, kEndSignature, 4);
    archive += std::string(kEndEntriesOnDisk - 4, '\0');
    put(archive, field(layout.entriesMarked, kEntriesIn64, 1), 2);
    put(archive, field(layout.entriesMarked, kEntriesIn64, 1), 2);
    put(archive, field(layout.directorySizeMarked, kIn64, record.size()), 4);
    put(archive, field(layout.directoryOffsetMarked, kIn64, directoryOffset), 4);
    put(archive, 0, 2);
    return archive;
}

TEST(ZipDirectory, TakesZip64ValuesAndRefusesWhatDoesNotAddUp) {
    TempFolder folder;
    const auto path = folder.path() / "z64.zip";
    testing::writeFile(path, zip64Directory());
    bool ok = false;
    EXPECT_EQ(walk(path, ok), (std::vector<Seen>{{"FAR.ZZT", 0x1'0000'0020ull, 0x2'0000'0030ull}}));
    EXPECT_TRUE(ok);

    struct Case {
        const char* what;
        std::function<void(std::string& record, std::string& extra)> change;
        Zip64Layout layout = {};
    };
    const Case damaged[] = {
        {"the size alone in 64 bits, but no zip64 extra field",
         [](std::string&, std::string& extra) { extra[0] = 9; },
         {.compressedIn64 = false, .offsetIn64 = false}},
        {"wrong record signature", [](std::string& record, std::string&) { record[2] = 9; }},
        {"no zip64 extra field", [](std::string&, std::string& extra) { extra[0] = 9; }},
        {"zip64 field too short", [](std::string&, std::string& extra) { extra.resize(20); extra[2] = 16; }},
        {"extra field running past the record",
         [](std::string&, std::string& extra) { extra[2] = 40; }},
    };
    for (const Case& c : damaged) {
        testing::writeFile(path, zip64Directory(c.change, c.layout));
        walk(path, ok);
        EXPECT_FALSE(ok) << c.what;
    }

    // Each value on its own in 64 bits, in the record and in the end record,
    // and 64-bit values past 32 bits; a damaged zip64 end record reads nothing.
    struct Layout {
        const char* what;
        Zip64Layout layout;
        bool ok;
        std::size_t read = 0;  // records read before the walk fails
    };
    const Layout layouts[] = {
        {"compressed size alone in 64 bits", {.sizeIn64 = false, .offsetIn64 = false}, true},
        {"offset alone in 64 bits", {.sizeIn64 = false, .compressedIn64 = false}, true},
        {"size alone in 64 bits", {.compressedIn64 = false, .offsetIn64 = false}, true},
        {"size and offset in 64 bits", {.compressedIn64 = false}, true},
        {"the record count alone marked", {.directorySizeMarked = false, .directoryOffsetMarked = false}, true},
        {"the directory's size alone marked", {.entriesMarked = false, .directoryOffsetMarked = false}, true},
        {"the directory's offset alone marked", {.entriesMarked = false, .directorySizeMarked = false}, true},
        {"nothing marked: the zip64 end record is not read",
         {.entriesMarked = false, .directorySizeMarked = false, .directoryOffsetMarked = false, .end64Entries = 5},
         true},
        {"a damaged zip64 end record", {.end64Damaged = true}, false},
        {"a zip64 end record beyond 32 bits of offset", {.locatorHigh = 0x1'0000'0000ull}, false},
        {"a zip64 count beyond 32 bits", {.end64Entries = 0x1'0000'0001ull}, false, 1},
        {"a damaged zip64 end record behind the count alone",
         {.directorySizeMarked = false, .directoryOffsetMarked = false, .end64Damaged = true, .unmarkedRight = true},
         false},
    };
    for (const Layout& c : layouts) {
        SCOPED_TRACE(c.what);
        testing::writeFile(path, zip64Directory({}, c.layout));
        const std::vector<Seen> seen = walk(path, ok);
        EXPECT_EQ(ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(seen.size(), c.read);
            continue;
        }
        EXPECT_EQ(seen, (std::vector<Seen>{{"FAR.ZZT", c.layout.compressedIn64 ? 0x1'0000'0020ull : 0x20,
                                            c.layout.offsetIn64 ? 0x2'0000'0030ull : 0x30}}));
    }
}

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t getLittle(const std::string& bytes, std::uint64_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count; i-- > 0;) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::uint64_t>(i)]);
    return value;
}

void setLittle(std::string& bytes, std::uint64_t at, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + static_cast<std::uint64_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Archives libzip wrote, then changed: the walk reads what the file and the
// directory hold and nothing past them, and stops when its visitor says so.
TEST(ZipDirectory, ReadsNoMoreThanTheDirectoryAndTheFileHold) {
    TempFolder folder;
    const auto zip = folder.path() / "two.zip";
    {
        // Two members, the first with a comment of its own in its record.
        int code = 0;
        zip_t* archive = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(archive, nullptr);
        static const char kA[] = "first";
        static const char kB[] = "second";
        zip_source_t* a = zip_source_buffer(archive, kA, sizeof kA - 1, 0);
        zip_source_t* b = zip_source_buffer(archive, kB, sizeof kB - 1, 0);
        ASSERT_GE(zip_file_add(archive, "A.ZZT", a, ZIP_FL_ENC_UTF_8), 0);
        ASSERT_GE(zip_file_add(archive, "B.ZZT", b, ZIP_FL_ENC_UTF_8), 0);
        ASSERT_EQ(zip_file_set_comment(archive, 0, "a comment", 9, 0), 0);
        ASSERT_EQ(zip_close(archive), 0);
    }
    const std::string sound = bytesOf(zip);
    const std::uint64_t end = sound.size() - kEndBytes;
    ASSERT_EQ(getLittle(sound, end, 4), kEndSignature);
    const std::uint64_t directory = getLittle(sound, end + kEndDirectoryOffset, 4);
    const std::uint64_t directorySize = getLittle(sound, end + kEndDirectorySize, 4);
    const std::uint64_t second = directory + kRecordBytes + 5 + getLittle(sound, directory + kRecordExtraLength, 2) +
                                 getLittle(sound, directory + kRecordCommentLength, 2);
    ASSERT_EQ(getLittle(sound, second, 4), kRecordSignature);

    struct Case {
        const char* what;
        std::function<void(std::string&)> change;
        std::uint64_t fileSize;  // as the walk is told; 0: the file's own
        std::uint64_t stopAfter;  // records the visitor takes before it says stop
        bool ok;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"as written, a record with a comment first", {}, 0, 9, true, {"A.ZZT", "B.ZZT"}},
        {"the visitor stops at the first", {}, 0, 1, false, {"A.ZZT"}},
        {"a directory running past the file",
         [&](std::string& bytes) { setLittle(bytes, end + kEndDirectorySize, bytes.size(), 4); }, 0, 9, false, {}},
        {"names running past the directory",
         [&](std::string& bytes) { setLittle(bytes, second + kRecordNameLength, 5 + kEndBytes - 4, 2); }, 0, 9, false,
         {"A.ZZT"}},
        {"a directory ending inside its last record",
         [&](std::string& bytes) { setLittle(bytes, end + kEndDirectorySize, directorySize - 1, 4); }, 0, 9, false,
         {"A.ZZT"}},
        {"a file that shrank since it was measured",
         [](std::string& bytes) { bytes.resize(bytes.size() - 10); }, sound.size(), 9, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = sound;
        if (c.change) c.change(bytes);
        testing::writeFile(zip, bytes);
        const OpenFile file(zip);
        const std::uint64_t size = c.fileSize != 0 ? c.fileSize : file.size();
        std::array<std::uint64_t, 4> ends{};
        const std::size_t found = findZipEndRecords(file.fd(), size, ends);
        if (c.fileSize != 0) {
            EXPECT_EQ(found, 0u) << "an end record read from past the file's end";
        } else {
            ASSERT_EQ(found, 1u);
            EXPECT_EQ(ends[0], end);
        }
        std::vector<std::string> names;
        const bool ok = walkZipDirectory(file.fd(), size, end, [&](std::uint64_t, const ZipRecord& record) {
            names.emplace_back(record.name);
            return names.size() < c.stopAfter;
        });
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(names, c.names);
    }
}

}  // namespace
}  // namespace ba
