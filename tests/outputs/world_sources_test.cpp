#include "outputs/world_sources.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/hang_guard.h"
#include "support/world_builder.h"
#include "support/zip_builder.h"
#include "world/zip_directory.h"

namespace ba {
namespace {

using testing::TempFolder;
using testing::writeZip;

// What the sources gave: "name=bytes" for a world read, "name!error" otherwise.
std::vector<std::string> collect(const std::vector<std::string>& paths, WorldSourceOptions options = {}) {
    std::vector<std::string> seen;
    WorldSources sources(options);
    sources.forEach(paths, [&seen](const WorldInput& input) {
        if (!input.error.empty()) {
            seen.push_back(std::string(input.name) + "!" + std::string(input.error));
        } else {
            seen.push_back(std::string(input.name) + "=" +
                           std::string(reinterpret_cast<const char*>(input.bytes.data()), input.bytes.size()));
        }
    });
    return seen;
}

TEST(WorldSources, FolderGivesItsWorldFilesOfAnyCaseInNameOrder) {
    TempFolder folder;
    folder.addBytes("b.zzt", "two");
    folder.addBytes("A.ZZT", "one");
    folder.addBytes("C.Zzt", "three");
    folder.addBytes("NOTES.TXT", "not a world");
    folder.addBytes("ZZT", "no extension");
    folder.addBytes(".HIDDEN.ZZT", "hidden, as the file list hides it");
    folder.addBytes("PK.ZZT", std::string("PK\x03\x04 a world that starts like an archive"));
    std::filesystem::create_directory(folder.path() / "SUB");
    folder.addBytes("SUB/D.ZZT", "inside");
    const std::string root = folder.path().string();
    EXPECT_EQ(collect({root}), (std::vector<std::string>{root + "/A.ZZT=one", root + "/C.Zzt=three",
                                                          root + "/PK.ZZT=PK\x03\x04 a world that starts like an archive",
                                                          root + "/b.zzt=two"}));
}

TEST(WorldSources, RecursiveDescendsInPlaceAndStopsAtLinkLoops) {
    TempFolder folder;
    folder.addBytes("A.ZZT", "a");
    std::filesystem::create_directory(folder.path() / "M");
    folder.addBytes("M/INNER.ZZT", "inner");
    folder.addBytes("Z.ZZT", "z");
    // A link back to the top: followed once, never round and round.
    std::filesystem::create_directory_symlink(folder.path(), folder.path() / "M" / "LOOP");
    const std::string root = folder.path().string();
    EXPECT_EQ(collect({root}, {true, kMaxWorldBytes}),
              (std::vector<std::string>{root + "/A.ZZT=a", root + "/M/INNER.ZZT=inner", root + "/Z.ZZT=z"}));
}

TEST(WorldSources, FifoAndMissingFileAreErrorsAndNeverBlock) {
    TempFolder folder;
    const std::string fifo = (folder.path() / "PIPE.ZZT").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string missing = (folder.path() / "GONE.ZZT").string();
    const std::string root = folder.path().string();
    const reliability::HangGuard guard(20);
    const std::vector<std::string> seen = collect({fifo, missing, root});
    EXPECT_EQ(seen, (std::vector<std::string>{fifo + "!not a regular file (it is a FIFO)",
                                              missing + "!no such file or folder",
                                              fifo + "!not a regular file (it is a FIFO)"}));
}

TEST(WorldSources, ZipGivesItsWorldMembersInMemory) {
    TempFolder folder;
    const auto zip = folder.path() / "worlds.zip";
    writeZip(zip, {{"town.zzt", "TOWN"}, {"readme.txt", "text"}, {"games/CAVE.ZZT", "CAVE"}, {"EMPTY.ZZT", ""}});
    const std::string archive = zip.string();
    EXPECT_EQ(collect({archive}), (std::vector<std::string>{archive + ":EMPTY.ZZT=", archive + ":games/CAVE.ZZT=CAVE",
                                                             archive + ":town.zzt=TOWN"}));
    // Nothing was unpacked beside the archive.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// Each part of a member's path counts: a hidden folder or file is skipped as
// a folder's listing skips it, and a path that would lead out of the folder
// the archive is unpacked into is refused with an error of its own.
TEST(WorldSources, ZipMemberPathsAreTakenPartByPart) {
    TempFolder folder;
    const auto zip = folder.path() / "paths.zip";
    const std::string refused = "!unsafe member name: its path leads out of the archive's folder";
    writeZip(zip, {{"../UP.ZZT", "up"},
                   {".hidden/IN.ZZT", "hidden folder"},
                   {"sub/.dot.ZZT", "hidden file"},
                   {"a/../../b/UP2.ZZT", "up twice"},
                   {"/abs/ABS.ZZT", "absolute"},
                   {"ok/./FINE.ZZT", "fine"},
                   {"deep/er/GOOD.ZZT", "good"},
                   {"../notes.txt", "no world at all"},
                   {"x/.git/K.ZZT", "hidden deeper"}});
    const std::string archive = zip.string();
    EXPECT_EQ(collect({archive}), (std::vector<std::string>{
                                      archive + ":../UP.ZZT" + refused,
                                      archive + ":/abs/ABS.ZZT" + refused,
                                      archive + ":a/../../b/UP2.ZZT" + refused,
                                      archive + ":deep/er/GOOD.ZZT=good",
                                      archive + ":ok/./FINE.ZZT=fine",
                                  }));
}

// A link to a folder is followed only into the tree named: never out of it
// (to / it would read the whole machine), as find and du do by default.
TEST(WorldSources, RecursiveFollowsNoLinkOutOfTheTreeNamed) {
    TempFolder outside;
    outside.addBytes("FAR.ZZT", "far");
    TempFolder folder;
    folder.addBytes("A.ZZT", "a");
    std::filesystem::create_directory(folder.path() / "M");
    folder.addBytes("M/INNER.ZZT", "inner");
    std::filesystem::create_directory_symlink("/", folder.path() / "ROOT");
    std::filesystem::create_directory_symlink(outside.path(), folder.path() / "OUT");
    std::filesystem::create_directory_symlink(folder.path() / "M", folder.path() / "N");  // inside: followed
    const std::string root = folder.path().string();
    const reliability::HangGuard guard(20);
    EXPECT_EQ(collect({root}, {true, kMaxWorldBytes}),
              (std::vector<std::string>{root + "/A.ZZT=a", root + "/M/INNER.ZZT=inner"}));
    // Named itself, the tree behind a link is read.
    EXPECT_EQ(collect({root + "/OUT"}, {true, kMaxWorldBytes}),
              (std::vector<std::string>{root + "/OUT/FAR.ZZT=far"}));
}

TEST(WorldSources, ZipIsKnownByItsSignatureWhateverItsName) {
    TempFolder folder;
    const auto zip = folder.path() / "ARCHIVE.BIN";
    writeZip(zip, {{"ONE.ZZT", "1"}});
    EXPECT_EQ(collect({zip.string()}), (std::vector<std::string>{zip.string() + ":ONE.ZZT=1"}));
    // Each of the three signatures makes an archive of a file given by name;
    // these are none, and say so rather than being read as worlds.
    for (const char* signature : {"PK\x03\x04", "PK\x05\x06", "PK\x07\x08"}) {
        const std::string path = folder.addBytes("SIGNED.BIN", std::string(signature, 4) + "no archive").string();
        const std::vector<std::string> seen = collect({path});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].rfind(path + "!not a readable zip archive", 0), 0u) << seen[0];
    }
}

TEST(WorldSources, OversizedMemberAndDamagedArchiveAreErrors) {
    TempFolder folder;
    const auto zip = folder.path() / "bomb.zip";
    // Compresses to a few bytes; the limit is checked before anything is unpacked.
    writeZip(zip, {{"BIG.ZZT", std::string(4096, '\0')}, {"SMALL.ZZT", "ok"}});
    const auto damaged = folder.path() / "broken.zip";
    testing::writeFile(damaged, "this is no archive at all");
    const std::vector<std::string> seen = collect({zip.string(), damaged.string()}, {false, 1000});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], zip.string() + ":BIG.ZZT!larger than the limit of 1000 bytes unpacked");
    EXPECT_EQ(seen[1], zip.string() + ":SMALL.ZZT=ok");
    EXPECT_EQ(seen[2].rfind(damaged.string() + "!not a readable zip archive", 0), 0u) << seen[2];
}

TEST(WorldSources, OversizedFileIsAnError) {
    TempFolder folder;
    const auto path = folder.addBytes("HUGE.ZZT", std::string(1001, 'x'));
    EXPECT_EQ(collect({path.string()}, {false, 1000}), (std::vector<std::string>{path.string() + "!larger than the limit of 1000 bytes"}));
    const auto exact = folder.addBytes("EXACT.ZZT", std::string(1000, 'x'));
    EXPECT_EQ(collect({exact.string()}, {false, 1000}), (std::vector<std::string>{exact.string() + "=" + std::string(1000, 'x')}));
    // A member of exactly the limit is read too.
    const auto zip = folder.path() / "exact.zip";
    writeZip(zip, {{"EXACT.ZZT", std::string(1000, 'y')}});
    EXPECT_EQ(collect({zip.string()}, {false, 1000}),
              (std::vector<std::string>{zip.string() + ":EXACT.ZZT=" + std::string(1000, 'y')}));
    // A path given twice is read twice, once for each time it is named.
    EXPECT_EQ(collect({exact.string(), exact.string()}, {false, 1000}).size(), 2u);
}

TEST(WorldSources, ArchiveWhoseWorldsShareTheirDataIsRefusedWhole) {
    TempFolder folder;
    const std::string incompressible = [] {
        std::string bytes;
        unsigned value = 12345;
        for (int i = 0; i < 400; ++i) bytes += static_cast<char>((value = value * 1103515245u + 12345u) >> 24);
        return bytes;
    }();
    const std::string overlap = "!damaged zip archive: the data of its members overlap";
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::vector<std::string> expected;  // behind the archive's name
    };
    const Case cases[] = {
        {"three names for one member",
         [](const auto& zip) { testing::writeZipOfSharedData(zip, {"A.ZZT", "B.ZZT", "C.ZZT"}, "WORLD"); },
         {overlap}},
        {"a member starting inside another's data",
         [&](const auto& zip) {
             writeZip(zip, {{"A.ZZT", incompressible}, {"B.ZZT", "b"}});
             testing::setMemberOffset(zip, 1, 200);
         },
         {overlap}},
        {"a member starting inside another's local header",
         [&](const auto& zip) {
             writeZip(zip, {{"A.ZZT", "a"}, {"B.ZZT", "b"}});
             testing::setMemberOffset(zip, 1, 29);
         },
         {overlap}},
        // The stretches are compared in the order they lie in the file,
        // whatever the directory's order.
        {"an overlapping pair listed the later first",
         [&](const auto& zip) {
             writeZip(zip, {{"B.ZZT", "b"}, {"A.ZZT", incompressible}});
             testing::setMemberOffset(zip, 0, 50);  // inside A's local header or just behind it
         },
         {overlap}},
        // A second directory that lists other names, sizes or members than
        // libzip reads (all at offset 0, so taking it would refuse the
        // archive) is passed over for the one libzip reads.
        {"a directory whose names differ from libzip's",
         [&](const auto& zip) {
             writeZip(zip, {{"A.ZZT", "a"}, {"B.ZZT", "b"}});
             testing::addSecondDirectory(zip, [](std::vector<std::string>& records) { records[1][zip_format::kRecordBytes] = 'C'; });
         },
         {":A.ZZT=a", ":B.ZZT=b"}},
        {"a directory whose sizes differ from libzip's",
         [&](const auto& zip) {
             writeZip(zip, {{"A.ZZT", "a"}, {"B.ZZT", "b"}});
             testing::addSecondDirectory(zip, [](std::vector<std::string>& records) {
                 records[1][zip_format::kRecordCompressedSize] = static_cast<char>(records[1][zip_format::kRecordCompressedSize] + 1);
             });
         },
         {":A.ZZT=a", ":B.ZZT=b"}},
        {"a directory of fewer members than libzip's",
         [&](const auto& zip) {
             writeZip(zip, {{"A.ZZT", "a"}, {"B.ZZT", "b"}, {"N.TXT", "n"}});
             testing::addSecondDirectory(zip, [](std::vector<std::string>& records) { records.pop_back(); });
         },
         {":A.ZZT=a", ":B.ZZT=b"}},
        {"members side by side",
         [&](const auto& zip) { writeZip(zip, {{"A.ZZT", incompressible}, {"B.ZZT", ""}, {"C.ZZT", incompressible}}); },
         {":A.ZZT=" + incompressible, ":B.ZZT=", ":C.ZZT=" + incompressible}},
        // Only what is unpacked counts: other members are never read.
        {"other members sharing their data",
         [&](const auto& zip) {
             writeZip(zip, {{"A.ZZT", "a"}, {"N1.TXT", incompressible}, {"N2.TXT", "n"}});
             testing::setMemberOffset(zip, 2, 0);
         },
         {":A.ZZT=a"}},
    };
    for (const Case& c : cases) {
        const auto zip = folder.path() / "case.zip";
        c.make(zip);
        std::vector<std::string> expected;
        for (const std::string& line : c.expected) expected.push_back(zip.string() + line);
        EXPECT_EQ(collect({zip.string()}), expected) << c.what;
    }
}

TEST(WorldSources, ArchiveUnpacksNoMoreThanItsLimitInAll) {
    TempFolder folder;
    const auto zip = folder.path() / "many.zip";
    // In name order: A, B, BIG (too large by itself, so it unpacks nothing), C, D.
    writeZip(zip, {{"D.ZZT", std::string(50, 'd')},
                   {"C.ZZT", std::string(100, 'c')},
                   {"BIG.ZZT", std::string(300, 'x')},
                   {"B.ZZT", std::string(100, 'b')},
                   {"A.ZZT", std::string(100, 'a')}});
    const std::string name = zip.string();
    const std::string big = name + ":BIG.ZZT!larger than the limit of 250 bytes unpacked";
    auto read = [&](const char* member, char fill, std::size_t size) {
        return name + ":" + member + "=" + std::string(size, fill);
    };
    auto past = [&](const char* member, int limit) {
        return name + ":" + member + "!past the limit of " + std::to_string(limit) + " bytes unpacked from one archive";
    };
    struct Case {
        std::uint64_t limit;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {350, {read("A.ZZT", 'a', 100), read("B.ZZT", 'b', 100), big, read("C.ZZT", 'c', 100), read("D.ZZT", 'd', 50)}},
        {300, {read("A.ZZT", 'a', 100), read("B.ZZT", 'b', 100), big, read("C.ZZT", 'c', 100), past("D.ZZT", 300)}},
        // Once past, every member after is refused, even one that would fit.
        {250, {read("A.ZZT", 'a', 100), read("B.ZZT", 'b', 100), big, past("C.ZZT", 250), past("D.ZZT", 250)}},
        {0, {past("A.ZZT", 0), past("B.ZZT", 0), past("BIG.ZZT", 0), past("C.ZZT", 0), past("D.ZZT", 0)}},
    };
    for (const Case& c : cases) {
        WorldSourceOptions options;
        options.maxWorldBytes = 250;
        options.maxArchiveBytes = c.limit;
        EXPECT_EQ(collect({name}, options), c.expected) << "limit " << c.limit;
    }
    // The limit is for each archive: the same one again starts afresh.
    WorldSourceOptions options;
    options.maxArchiveBytes = 200;
    const std::vector<std::string> twice = collect({name, name}, options);
    ASSERT_EQ(twice.size(), 10u);
    EXPECT_EQ(twice[5], read("A.ZZT", 'a', 100));
    EXPECT_EQ(twice[6], read("B.ZZT", 'b', 100));
    EXPECT_EQ(twice[7], past("BIG.ZZT", 200));
}

}  // namespace
}  // namespace ba
