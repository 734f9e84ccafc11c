// The outputs' failures as the user meets them, through the program itself:
// exit status 1 and one line on standard error, worded alike for --json,
// --text, --dot, --html and --png.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>

#include "outputs/output_errors.h"
#include "support/hostile_folder.h"
#include "support/tmux_session.h"
#include "support/world_builder.h"

namespace ba {
namespace {

using testing::runCommand;
using testing::shellQuote;

constexpr std::uint64_t kLimit = 64ull * 1024 * 1024;  // the largest world file the outputs read

// A sparse file of `size` bytes, zeros but for its first: `head`.
std::filesystem::path sparseFile(const testing::TempFolder& folder, const std::string& name, std::uint64_t size,
                                 const std::string& head = {}) {
    const std::filesystem::path path = folder.path() / name;
    testing::writeFile(path, head);
    EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
    return path;
}

TEST(OutputErrors, EachOutputSaysWhatWentWrongInOneLineAndExits1) {
    testing::TempFolder folder;
    testing::TestWorld world;
    world.boards = {testing::board("Title"), testing::board("Town")};
    world.startBoard = 1;
    const std::string town = folder.add("TOWN.ZZT", world).string();
    const std::string text = folder.addBytes("passwd", "root:x:0:0:root:/root:/bin/bash\n").string();
    const std::string empty = folder.addBytes("EMPTY.ZZT", "").string();
    const std::string shortWorld = sparseFile(folder, "SHORT.ZZT", 511, "\xFF\xFF").string();
    // A whole header whose start board is none of its boards: 28530 ("ro").
    std::string startHead(19, '\0');
    startHead[0] = startHead[1] = '\xFF';
    startHead[17] = 'r';
    startHead[18] = 'o';
    const std::string startless = sparseFile(folder, "START.ZZT", 4000, startHead).string();
    // A header that gives no boards (-1 at offset 2), its start board 28530.
    std::string noneHead = startHead;
    noneHead[2] = noneHead[3] = '\xFF';
    const std::string boardless = sparseFile(folder, "NONE.ZZT", 4000, noneHead).string();
    const std::string large = sparseFile(folder, "LARGE.ZZT", kLimit + 1, "\xFF\xFF").string();
    const std::string exact = sparseFile(folder, "EXACT.ZZT", kLimit, "\xFF\xFF").string();
    const std::string tooLarge = "larger than the limit of 67108864 bytes";
    const std::string textLine = "boardatlas: cannot open " + text +
                                 ": not a world: its first two bytes are 72 6F, neither FF FF (ZZT) nor FE FF (Super ZZT)\n";
    const std::string emptyLine =
        "boardatlas: cannot open " + empty + ": not a world: 0 bytes, shorter than a world's header (512 bytes)\n";
    const std::string shortLine = "boardatlas: cannot open " + shortWorld +
                                  ": not a world: 511 bytes, shorter than a ZZT world's header (512 bytes)\n";
    const std::string startLine =
        "boardatlas: cannot open " + startless + ": not a world: its start board 28530 is none of its boards\n";

    const struct {
        std::string arguments;
        std::string output;  // where standard output goes
        int status;
        std::string errors;  // all of standard error
    } cases[] = {
        {"--text " + town, "/dev/full", 1, "boardatlas: cannot write to standard output\n"},
        {"--html " + town, "/dev/full", 1, "boardatlas: cannot write to standard output\n"},
        {"--json " + town, "/dev/full", 1, "boardatlas: cannot write to standard output\n"},
        {"--help", "/dev/full", 1, "boardatlas: cannot write to standard output\n"},
        {"--dot " + town, "/dev/full", 1, "boardatlas: cannot write to standard output\n"},
        {"--png " + town, "/dev/full", 1, "boardatlas: cannot write to standard output\n"},
        {"--png " + text, "/dev/null", 1, textLine},
        {"--png " + empty, "/dev/null", 1, emptyLine},
        {"--png " + startless, "/dev/null", 1, startLine},
        {"--png " + large, "/dev/null", 1, "boardatlas: cannot open " + large + ": " + tooLarge + "\n"},
        {"--png --board 2 " + town, "/dev/null", 1, "boardatlas: " + town + " has no board 2 (its boards are 0 to 1)\n"},
        {"--png --board=0 " + town, "/dev/null", 0, ""},
        {"--png " + boardless, "/dev/null", 1, "boardatlas: " + boardless + " has no boards\n"},
        {"--png --board 3 " + boardless, "/dev/null", 1, "boardatlas: " + boardless + " has no board 3 (it has no boards)\n"},
        {"--png --font " + folder.path().string() + "/none.psf " + town, "/dev/null", 1,
         "boardatlas: cannot read the font " + folder.path().string() + "/none.psf: no such file or folder\n"},
        {"--png --font " + text + " " + town, "/dev/null", 1,
         "boardatlas: cannot read the font " + text + ": not a PSF font\n"},
        {"--html --font " + text + " " + town, "/dev/null", 1,
         "boardatlas: cannot read the font " + text + ": not a PSF font\n"},
        {"--png --atlas --font " + text + " " + town, "/dev/null", 1,
         "boardatlas: cannot read the font " + text + ": not a PSF font\n"},
        {"--png --atlas " + town, "/dev/full", 1, "boardatlas: cannot write to standard output\n"},
        {"--png --atlas " + text, "/dev/null", 1, textLine},
        {"--text " + text, "/dev/null", 1, textLine},
        {"--dot " + text, "/dev/null", 1, textLine},
        {"--html " + text, "/dev/null", 1, textLine},
        {"--text " + empty, "/dev/null", 1, emptyLine},
        {"--dot " + empty, "/dev/null", 1, emptyLine},
        {"--html " + empty, "/dev/null", 1, emptyLine},
        {"--text " + shortWorld, "/dev/null", 1, shortLine},
        {"--json " + empty, "/dev/null", 1, ""},  // the error goes into the file's JSON line
        {"--text " + startless, "/dev/null", 1, startLine},
        {"--dot " + startless, "/dev/null", 1, startLine},
        {"--html " + startless, "/dev/null", 1, startLine},
        {"--text " + large, "/dev/null", 1, "boardatlas: cannot open " + large + ": " + tooLarge + "\n"},
        {"--html " + large, "/dev/null", 1, "boardatlas: cannot open " + large + ": " + tooLarge + "\n"},
        {"--dot " + large, "/dev/null", 1, "boardatlas: cannot open " + large + ": " + tooLarge + "\n"},
        {"--json " + large, "/dev/null", 1, ""},  // the error goes into the world's JSON line
        {"--text " + exact, "/dev/null", 0, ""},  // a world of exactly the limit is read
        {"--html " + exact, "/dev/null", 0, ""},
        {"--dot " + exact, "/dev/null", 0, ""},
        {"--text " + town, "/dev/null", 0, ""},
    };
    for (const auto& c : cases) {
        const testing::CommandResult run =
            runCommand(shellQuote(BOARDATLAS_BINARY) + " " + c.arguments + " 2>&1 >" + c.output);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.output, c.errors) << c.arguments;
    }
}

// The line's path and reason both come out with their odd bytes as \xNN:
// neither ever reaches the terminal as a control code.
TEST(OutputErrors, TheCannotOpenLineEscapesPathAndReason) {
    const struct {
        std::string path, reason, line;
    } cases[] = {
        {"TOWN.ZZT", "no such file or folder", "boardatlas: cannot open TOWN.ZZT: no such file or folder\n"},
        {"a\x1b[2J.zzt", "fine", "boardatlas: cannot open a\\x1B[2J.zzt: fine\n"},
        {"B.ZZT", "why\x07\x1b]0;t\x07\n", "boardatlas: cannot open B.ZZT: why\\x07\\x1B]0;t\\x07\\x0A\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(cannotOpenLine(c.path, c.reason), c.line) << c.reason;
}

// A file that cannot be opened is worded alike by every output: the
// command line's check of the one world of --text, --dot and --html, and
// --json's error object.
TEST(OutputErrors, EachReasonIsWordedAlikeInEveryOutput) {
    testing::TempFolder folder;
    const std::filesystem::path fifo = folder.path() / "PIPE.ZZT";
    testing::makeFifo(fifo);
    std::filesystem::create_symlink(folder.path() / "NOWHERE", folder.path() / "LINK.ZZT");
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {(folder.path() / "MISSING.ZZT").string(), "no such file or folder"},
        {(folder.path() / "LINK.ZZT").string(), "no such file or folder"},
        {(folder.path() / "MISSING.ZZT" / "IN.ZZT").string(), "no such file or folder"},
        {fifo.string(), "not a regular file (it is a FIFO)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const testing::CommandResult json =
            runCommand(shellQuote(BOARDATLAS_BINARY) + " --json " + shellQuote(c.path) + " 2>/dev/null");
        EXPECT_EQ(json.status, 1);
        EXPECT_NE(json.output.find("\"error\":\"" + c.reason), std::string::npos) << json.output;
        for (const char* option : {"--text", "--dot", "--html", "--png"}) {
            const testing::CommandResult run = runCommand(shellQuote(BOARDATLAS_BINARY) + " " + option + " " +
                                                          shellQuote(c.path) + " 2>&1 >/dev/null");
            EXPECT_NE(run.output.find(": " + c.reason), std::string::npos) << option << ": " << run.output;
        }
    }
}

}  // namespace
}  // namespace ba
