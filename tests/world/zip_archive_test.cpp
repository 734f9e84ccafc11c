// What the viewer asks of an archive beyond what --json reads (whose tests
// hold the damage checks and limits of whole members): a path through an
// archive, a world found by name, and the first bytes of a member, which count
// toward the archive's limit like whole members.
#include "world/zip_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/zip_builder.h"

namespace ba {
namespace {

using testing::TempFolder;
using testing::writeZip;

TEST(ZipArchive, APathThroughAnArchiveSplitsAtTheArchive) {
    TempFolder folder;
    const std::filesystem::path zip = folder.path() / "GAME.ZIP";
    writeZip(zip, {{"TOWN.ZZT", "t"}});
    testing::writeFile(folder.path() / "PLAIN.ZZT", "not an archive");
    testing::writeFile(folder.path() / "SIGNED.BIN", "PK\x03\x04 named otherwise, known by its signature");
    std::filesystem::create_directory(folder.path() / "SUB");
    const struct {
        std::filesystem::path path;
        std::optional<std::string> member;  // none: no path into an archive
        std::filesystem::path archive;
    } cases[] = {
        {zip / "TOWN.ZZT", "TOWN.ZZT", zip},
        {zip / "games" / "CAVE.ZZT", "games/CAVE.ZZT", zip},  // the member need not exist
        {folder.path() / "SIGNED.BIN" / "A.ZZT", "A.ZZT", folder.path() / "SIGNED.BIN"},
        {zip, std::nullopt, {}},                                // the archive itself
        {folder.path() / "PLAIN.ZZT" / "A.ZZT", std::nullopt, {}},  // through a file that is none
        {folder.path() / "SUB" / "A.ZZT", std::nullopt, {}},      // a missing file in a folder
        {folder.path() / "NONE" / "GAME.ZIP" / "A.ZZT", std::nullopt, {}},
        {zip.string() + "/", std::nullopt, {}},  // no member named
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<ArchivePath> split = splitArchivePath(c.path);
        ASSERT_EQ(split.has_value(), c.member.has_value());
        if (!split) continue;
        EXPECT_EQ(split->archive, c.archive);
        EXPECT_EQ(split->member, *c.member);
    }
}

TEST(ZipArchive, FindsAWorldByItsExactNameElseByTheOneMatchingWithoutCase) {
    TempFolder folder;
    const std::filesystem::path zip = folder.path() / "w.zip";
    writeZip(zip, {{"Town.zzt", "a"}, {"TOWN.ZZT", "b"}, {"cave.zzt", "c"}, {"notes.txt", "n"}});
    ZipArchive archive;
    ASSERT_EQ(archive.open(zip), "");
    const struct {
        const char* asked;
        const char* found;  // null: none
    } cases[] = {
        {"Town.zzt", "Town.zzt"}, {"TOWN.ZZT", "TOWN.ZZT"}, {"town.zzt", nullptr},  // two match without case
        {"CAVE.ZZT", "cave.zzt"}, {"notes.txt", nullptr},                           // no world
        {"cave.zz", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const std::optional<ArchiveMember> member = archive.findWorld(c.asked);
        ASSERT_EQ(member.has_value(), c.found != nullptr);
        if (member) {
            EXPECT_EQ(member->name, c.found);
        }
    }
}

TEST(ZipArchive, HeadsAreTheFirstBytesAndCountTowardTheArchiveLimit) {
    TempFolder folder;
    const std::filesystem::path zip = folder.path() / "w.zip";
    writeZip(zip, {{"A.ZZT", "0123456789"}, {"B.ZZT", "abc"}, {"C.ZZT", "0123456789"}});
    ZipArchive archive(ArchiveLimits{100, 16});
    ASSERT_EQ(archive.open(zip), "");
    ASSERT_EQ(archive.worlds().size(), 3u);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(archive.readHead(archive.worlds()[0], 8, bytes), "");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "01234567");
    EXPECT_EQ(archive.readHead(archive.worlds()[1], 8, bytes), "");  // shorter than asked
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
    // 11 of 16 bytes unpacked: a whole member of 10 is past the limit, and so
    // is everything read after it, however small.
    EXPECT_EQ(archive.read(archive.worlds()[2], bytes), "past the limit of 16 bytes unpacked from one archive");
    EXPECT_EQ(archive.readHead(archive.worlds()[1], 1, bytes), "past the limit of 16 bytes unpacked from one archive");
    // Opened again, the count starts afresh.
    ASSERT_EQ(archive.open(zip), "");
    EXPECT_EQ(archive.read(archive.worlds()[2], bytes), "");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
}

}  // namespace
}  // namespace ba
