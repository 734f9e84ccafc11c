// Folders a user's disk can really hold, through the running main loop: names
// like worlds that are no files, files that change between the listing and
// the load, a huge sparse file, thousands of worlds. Nothing may block, crash
// or lose the world on screen. Root reads everything, so the failures here
// come from what the names are, not from permission bits.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/hang_guard.h"
#include "viewer/app.h"
#include "console/keys.h"
#include "support/hostile_folder.h"
#include "support/page_reading.h"
#include "support/layout_check.h"
#include "support/scripted_device.h"
#include "support/world_builder.h"
#include "world/world_reader.h"
#include "support/app_pass.h"

namespace ba {
namespace {

namespace fs = std::filesystem;
using testing::makeFifo;
using testing::pageText;
using testing::rowText;
using testing::board;
using testing::ScriptedDevice;
using testing::TempFolder;
using testing::sameGrid;
using testing::TestWorld;

// Title, then Town (start) with Park east of it.
TestWorld smallWorld(const std::string& name) {
    TestWorld world;
    world.boards = {board(name + " title"), board(name + " town", {0, 0, 0, 2}), board(name + " park", {0, 0, 1, 0})};
    world.startBoard = 1;
    world.title = name;
    return world;
}

void makeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof(address.sun_path));
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << path;
    ::close(fd);  // the socket file stays
}

class HostileFolder : public ::testing::Test {
protected:
    HostileFolder() {
        device.onPoll = [this](ScriptedDevice&) {
            ++polls;
            if (onPoll) onPoll(polls);
        };
    }

    void SetUp() override { app.startUp(); }

    // One main-loop pass that takes all the given keys (the dialogs poll
    // their own); `onPoll` sees each poll, counted from 1 within the pass.
    void pass(std::initializer_list<std::string> keys, std::function<void(int)> hook = {}) {
        polls = 0;
        onPoll = std::move(hook);
        testing::passWithKeys(app, device, keys);
        onPoll = {};
    }

    TempFolder folder;
    ScriptedDevice device;
    TextScreen screen{device};
    App app{screen, folder.path()};
    reliability::HangGuard guard{180};
    std::function<void(int)> onPoll;
    int polls = 0;
};

TEST_F(HostileFolder, ListsOnlyWhatOpensAsAWorldAndNeverBlocks) {
    folder.add("GOOD.ZZT", smallWorld("Good"));
    fs::create_symlink("GOOD.ZZT", folder.path() / "LINK.ZZT");
    testing::addNonWorldEntries(folder.path());
    fs::create_symlink("LOOP.ZZT", folder.path() / "LOOP.ZZT");
    fs::create_symlink("/dev/zero", folder.path() / "ZERO.ZZT");
    fs::create_symlink("/dev/null", folder.path() / "NULL.ZZT");
    fs::create_symlink("/", folder.path() / "ROOT.ZZT");
    makeSocket(folder.path() / "SOCK.ZZT");
    folder.addBytes(".HIDDEN.ZZT", testing::encodeWorld(smallWorld("Hidden")));

    Page listing{};
    pass({"L", "", keys::Enter}, [&](int poll) {
        if (poll == 2) listing = device.shown;
    });
    EXPECT_EQ(pageText(listing, 14, 20, 12), "GOOD.ZZT    ");
    EXPECT_EQ(pageText(listing, 14, 33, 4), "Good");
    EXPECT_EQ(pageText(listing, 15, 20, 12), "LINK.ZZT    ");
    for (int row = 16; row <= 21; ++row) EXPECT_EQ(pageText(listing, row, 20, 12), std::string(12, ' ')) << row;
    EXPECT_EQ(app.state().world.table.boardCount, 3);
    EXPECT_EQ(app.state().world.table.boards[1].name, "Good town");
}

// What the chosen file turns into after the picker listed it.
struct Change {
    std::string label;
    std::function<void(const fs::path&)> apply;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.label; }

class ChangedBeforeTheLoad : public HostileFolder, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangedBeforeTheLoad, KeepsTheWorldOnScreenAndSaysWhy) {
    folder.add("A.ZZT", smallWorld("Kept"));
    const fs::path victim = folder.add("V.ZZT", smallWorld("Lost"));
    pass({"L", keys::Enter});
    pass({keys::Right});  // away from the start, so a reset view would show
    ASSERT_EQ(app.state().world.table.boards[1].name, "Kept town");
    const AppState before = app.state();
    Page mapBefore{};
    pass({""}, [&](int) { mapBefore = screen.page(drawingPage); });

    Page notice{};
    Page mapAtPoll{};
    pass({"L", "", keys::End, keys::Enter, "", "x"}, [&](int poll) {
        if (poll == 1) mapAtPoll = screen.page(drawingPage);
        if (poll == 2) GetParam().apply(victim);
        if (poll == 5) notice = device.shown;
    });

    const std::string message = rowText(notice, 13);
    EXPECT_NE(message.find("Cannot open V.ZZT"), std::string::npos) << "row 13: [" << message << "]";
    const AppState& after = app.state();
    EXPECT_EQ(after.world.table.boardCount, before.world.table.boardCount);
    for (int b = 0; b < kMaxBoards; ++b) {
        EXPECT_EQ(after.world.table.boards[static_cast<std::size_t>(b)].name,
                  before.world.table.boards[static_cast<std::size_t>(b)].name)
            << "board " << b;
    }
    EXPECT_EQ(after.currentBoard, before.currentBoard);
    EXPECT_EQ(after.view, before.view);
    EXPECT_TRUE(sameGrid(after.grid, before.grid));
    EXPECT_EQ(screen.page(drawingPage), mapAtPoll) << "the notice and the picker must give the page back";

    Page mapAfter{};
    pass({""}, [&](int) { mapAfter = screen.page(drawingPage); });
    EXPECT_EQ(mapAfter, mapBefore) << "the map must look as it did before L";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedBeforeTheLoad,
    ::testing::Values(Change{"Removed", [](const fs::path& p) { fs::remove(p); }},
                      Change{"BecameADirectory",
                             [](const fs::path& p) {
                                 fs::remove(p);
                                 fs::create_directory(p);
                             }},
                      Change{"BecameAFifo",
                             [](const fs::path& p) {
                                 fs::remove(p);
                                 makeFifo(p);
                             }},
                      Change{"BecameADanglingLink",
                             [](const fs::path& p) {
                                 fs::remove(p);
                                 fs::create_symlink("NOWHERE.ZZT", p);
                             }},
                      Change{"BecameALinkToAnEndlessDevice",
                             [](const fs::path& p) {
                                 fs::remove(p);
                                 fs::create_symlink("/dev/zero", p);
                             }},
                      Change{"BecameASocket",
                             [](const fs::path& p) {
                                 fs::remove(p);
                                 makeSocket(p);
                             }}),
    [](const ::testing::TestParamInfo<Change>& caseInfo) { return caseInfo.param.label; });

void makeSparse(const fs::path& path, std::int64_t size, const std::string& head) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ::close(fd);
}

constexpr std::int64_t kSparseSize = 600LL * 1024 * 1024;

// A file of 600 MB, ZZT's marker and then zeros, reads as a world of one
// nameless board: the runs of zero cells never reach a board's 1500, so the
// skip runs to the end.
TEST_F(HostileFolder, SparseFileOfSixHundredMegabytesOpens) {
    makeSparse(folder.path() / "BIG.ZZT", kSparseSize, "\xFF\xFF");
    Page listing{};
    const auto start = std::chrono::steady_clock::now();
    pass({"L", "", keys::Enter}, [&](int poll) {
        if (poll == 2) listing = device.shown;
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("listing and loading %lld MB of zeros took %.2f s\n", static_cast<long long>(kSparseSize >> 20), seconds);
    EXPECT_EQ(pageText(listing, 14, 20, 12), "BIG.ZZT     ");
    EXPECT_EQ(pageText(listing, 14, 33, 30), std::string(30, ' '));
    EXPECT_EQ(app.state().world.table.boardCount, 1);
    EXPECT_EQ(app.state().world.table.boards[0].name, "");
    EXPECT_EQ(app.state().world.table.boards[0].exits, (std::array<std::int16_t, 4>{0, 0, 0, 0}));
}

// Bytes this process has read through read() and pread() so far.
long long bytesReadSoFar() {
    std::FILE* io = std::fopen("/proc/self/io", "r");
    if (io == nullptr) return -1;
    long long rchar = -1;
    char key[32];
    long long value = 0;
    while (std::fscanf(io, "%31s %lld", key, &value) == 2) {
        if (std::string(key) == "rchar:") rchar = value;
    }
    std::fclose(io);
    return rchar;
}

// Runs of zero cells never complete a board, so the skip of every board reads
// to the end of the file. A file whose records each start a little before the
// one before (negative sizes) must still not be read to its end once per
// board: 101 boards over a large sparse file would freeze the program.
TEST_F(HostileFolder, RecordsSteppingBackDoNotReadTheFileOncePerBoard) {
    std::string head(1024, '\0');
    auto putWord = [&](std::size_t at, int value) {
        head[at] = static_cast<char>(value & 0xFF);
        head[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    putWord(2, 100);     // 101 boards
    putWord(512, -4);    // board 0 sends the next record back to offset 510,
    for (int j = 0; j < 110; ++j) {
        putWord(static_cast<std::size_t>(510 - 3 * j), -5);  // and each one three bytes further back
        head[static_cast<std::size_t>(509 - 3 * j)] = 0;
    }
    constexpr std::int64_t kSize = 64LL * 1024 * 1024;
    const fs::path path = folder.path() / "BACK.ZZT";
    makeSparse(path, kSize, head);

    const long long before = bytesReadSoFar();
    if (before < 0) GTEST_SKIP() << "no /proc/self/io to count the bytes read";
    BoardTable table;
    std::int16_t start = 0;
    ASSERT_TRUE(loadWorld(path, table, start).ok);
    const long long read = bytesReadSoFar() - before;
    EXPECT_EQ(table.boardCount, 101);
    EXPECT_LE(read, 4 * kSize) << "read " << read / (1024 * 1024) << " MB of a " << kSize / (1024 * 1024)
                               << " MB file for 101 boards";
}

TEST_F(HostileFolder, FiveThousandWorldsInOneFolder) {
    const std::string bytes = testing::encodeWorld(smallWorld("Many"));
    // Made in an order unlike the sorted one.
    for (int i = 4999; i >= 0; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "W%04d.ZZT", (i * 7919) % 5000);
        testing::writeFile(folder.path() / name, bytes);
    }
    Page first{};
    Page last{};
    pass({"L", "", keys::End, "", "w", keys::PgDn, keys::Enter}, [&](int poll) {
        if (poll == 2) first = device.shown;
        if (poll == 4) last = device.shown;
    });
    EXPECT_EQ(pageText(first, 14, 20, 12), "W0000.ZZT   ");
    EXPECT_EQ(pageText(first, 21, 20, 12), "W0007.ZZT   ");
    EXPECT_EQ(pageText(last, 14, 20, 12), "W4999.ZZT   ");
    EXPECT_EQ(pageText(last, 7, 20, 12), "W4992.ZZT   ");
    EXPECT_EQ(pageText(last, 15, 20, 12), std::string(12, ' '));
    EXPECT_EQ(app.state().world.table.boards[1].name, "Many town");
}

}  // namespace
}  // namespace ba
