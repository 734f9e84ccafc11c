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

// A directory of one record whose sizes and offset are in the zip64 extra
// field, with the zip64 end record and its locator, as archives beyond 4 GiB
// or 65,535 members have them. `change` damages it.
std::string zip64Directory(const std::function<void(std::string& record, std::string& extra)>& change = {}) {
    const std::string name = "FAR.ZZT";
    std::string extra;
    put(extra, kZip64Extra, 2);
    put(extra, 24, 2);
    put(extra, 0x1'0000'0010ull, 8);  // size
    put(extra, 0x1'0000'0020ull, 8);  // compressed size
    put(extra, 0x2'0000'0030ull, 8);  // local header offset
    std::string record;
    put(record, kRecordSignature, 4);
    record += std::string(16, '\0');   // versions, flags, method, time, date, crc
    put(record, kIn64, 4);             // compressed size
    put(record, kIn64, 4);             // size
    put(record, name.size(), 2);
    put(record, 0, 2);                 // extra length, set below
    put(record, 0, 2);                 // comment length
    record += std::string(8, '\0');    // disk, attributes
    put(record, kIn64, 4);             // local header offset
    if (change) change(record, extra);
    record[kRecordExtraLength] = static_cast<char>(extra.size());
    record += name + extra;

    std::string archive(64, 'x');  // stands for the members
    const std::uint64_t directoryOffset = archive.size();
    archive += record;
    const std::uint64_t end64Offset = archive.size();
    put(archive, kEnd64Signature, 4);
    archive += std::string(kEnd64Entries - 4, '\0');
    put(archive, 1, 8);
    put(archive, record.size(), 8);
    put(archive, directoryOffset, 8);
    put(archive, kLocatorSignature, 4);
    put(archive, 0, 4);
    put(archive, end64Offset, 8);
    put(archive, 1, 4);
    put(archive, kEndSignature, 4);
    archive += std::string(kEndEntriesOnDisk - 4, '\0');
    put(archive, kEntriesIn64, 2);
    put(archive, kEntriesIn64, 2);
    put(archive, kIn64, 4);
    put(archive, kIn64, 4);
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
    };
    const Case damaged[] = {
        {"wrong record signature", [](std::string& record, std::string&) { record[2] = 9; }},
        {"no zip64 extra field", [](std::string&, std::string& extra) { extra[0] = 9; }},
        {"zip64 field too short", [](std::string&, std::string& extra) { extra.resize(20); extra[2] = 16; }},
        {"extra field running past the record",
         [](std::string&, std::string& extra) { extra[2] = 40; }},
    };
    for (const Case& c : damaged) {
        testing::writeFile(path, zip64Directory(c.change));
        walk(path, ok);
        EXPECT_FALSE(ok) << c.what;
    }
}

}  // namespace
}  // namespace ba
