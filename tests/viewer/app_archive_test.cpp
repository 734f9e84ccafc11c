// The viewer on zip archives: the file list of an archive's worlds, looked
// and ordered as a folder's, a world opened from it as if it were a file, L
// listing the archive again, a path into an archive, zip archives in a
// folder's list, and archives that hold nothing to open.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "console/keys.h"
#include "support/app_pass.h"
#include "support/page_reading.h"
#include "support/scripted_device.h"
#include "support/world_builder.h"
#include "support/zip_builder.h"
#include "viewer/app.h"

namespace ba {
namespace {

using testing::charactersAt;
using testing::encodeWorld;
using testing::ScriptedDevice;
using testing::smallWorld;
using testing::superSmallWorld;
using testing::TempFolder;
using testing::writeZip;
using testing::ZipMember;

const std::string kBackspace = "\x7f";

// The worlds both the folder and the archive hold, given out of order; the
// list shows A-B.ZZT, A1.ZZT, TOWN.ZZT, WILDS.SZT.
std::vector<ZipMember> members() {
    return {{"TOWN.ZZT", encodeWorld(smallWorld())},
            {"A-B.ZZT", encodeWorld(smallWorld("Dash "))},
            {"WILDS.SZT", encodeWorld(superSmallWorld("Wild "))},
            {"A1.ZZT", encodeWorld(smallWorld("One "))}};
}

// One viewer on a scripted device, started up, recording every page shown at
// a poll.
struct Viewer {
    explicit Viewer(const std::filesystem::path& folder) : app(screen, folder) {
        app.startUp();
        device.onPoll = [this](ScriptedDevice& d) { shown.push_back(d.shown); };
    }
    void pass(std::initializer_list<std::string> keys) { testing::passWithKeys(app, device, keys); }
    std::string boardOne() const { return app.state().world.table.boards[1].name; }
    // The text of row `row` of the last page shown.
    std::string row(int r) const { return testing::pageText(shown.back(), r, 1, 80); }

    ScriptedDevice device;
    TextScreen screen{device};
    App app;
    std::vector<Page> shown;
};

ViewerStart startOf(const std::string& path) {
    const CommandLine line = checkPaths(parseArguments({path}));
    EXPECT_EQ(line.action, Action::View) << line.error;
    EXPECT_EQ(line.target, ViewTarget::World);
    return {ViewerStart::Kind::World, line.paths.front()};
}

class AppArchiveTest : public ::testing::Test {
protected:
    AppArchiveTest() {
        for (const ZipMember& member : members()) plain.addBytes(member.name, member.bytes);
        writeZip(zip, members());
    }
    TempFolder plain;    // the worlds as files
    TempFolder holding;  // the archive, alone
    std::filesystem::path zip = holding.path() / "GAME.ZIP";
};

TEST_F(AppArchiveTest, AnArchiveListsItsWorldsAsAFolderListsTheSameFilesAndOpensThemAlike) {
    Viewer fromFolder(plain.path());
    fromFolder.pass({"L", keys::Down, keys::Down, keys::Enter});
    fromFolder.pass({""});

    Viewer fromArchive(holding.path());
    fromArchive.device.press({keys::Down, keys::Down, keys::Enter});
    fromArchive.app.openTarget({ViewerStart::Kind::World, zip});
    fromArchive.pass({""});

    // The folder's run polls once more, for its L; from then on every screen
    // of the list and of the world opened is the same, to the byte.
    ASSERT_EQ(fromFolder.shown.size(), fromArchive.shown.size() + 1);
    for (std::size_t i = 0; i < fromArchive.shown.size(); ++i) {
        EXPECT_EQ(fromArchive.shown[i], fromFolder.shown[i + 1]) << "poll " << i;
    }
    EXPECT_EQ(testing::pageText(fromArchive.shown.front(), 14, 20, 43),
              "A-B.ZZT      Small                         ");
    EXPECT_EQ(fromArchive.boardOne(), "Town");
    EXPECT_EQ(fromArchive.app.archive(), std::optional<std::filesystem::path>(zip));
    EXPECT_EQ(fromArchive.app.folder(), holding.path());

    // L lists the archive again.
    fromArchive.pass({"L", keys::End, keys::Enter});
    EXPECT_EQ(fromArchive.boardOne(), "Wild Town");
    // Nothing was unpacked beside the archive.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(holding.path()), {}), 1);
}

TEST_F(AppArchiveTest, APathIntoAnArchiveOpensThatWorld) {
    writeZip(zip, {{"games/CAVE.ZZT", encodeWorld(smallWorld("Cave "))}, {"TOWN.ZZT", encodeWorld(smallWorld())}});
    const struct {
        std::string member;  // as named after the archive's path
        const char* boardOne;
    } cases[] = {
        {"TOWN.ZZT", "Town"},
        {"town.zzt", "Town"},  // case as a DOS name would have it
        {"games/CAVE.ZZT", "Cave Town"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        Viewer run(plain.path());
        run.app.openTarget(startOf((zip / c.member).string()));
        run.pass({""});
        EXPECT_EQ(run.boardOne(), c.boardOne);
        EXPECT_EQ(run.app.state().currentBoard, 1);
        // L then lists the archive.
        run.pass({"L", keys::Home, keys::Enter});
        EXPECT_EQ(run.boardOne(), "Town");  // TOWN.ZZT sorts before games/...
    }
}

TEST_F(AppArchiveTest, AnArchiveWithNothingToOpenSaysWhyAndKeepsTheWorldShown) {
    const std::string incompressible = [] {
        std::string bytes;
        unsigned value = 7;
        for (int i = 0; i < 600; ++i) bytes += static_cast<char>((value = value * 1103515245u + 12345u) >> 24);
        return bytes;
    }();
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::string notice;
    } cases[] = {
        {"no worlds", [](const auto& path) { writeZip(path, {{"README.TXT", "hello"}, {"GAME.EXE", "MZ"}}); },
         "No worlds in BAD.ZIP"},
        {"no archive at all", [](const auto& path) { testing::writeFile(path, "PK\x03\x04 and nothing more"); },
         "Cannot open BAD.ZIP: not a readable zip archive: Not a zip archive"},
        {"worlds sharing their data",
         [&](const auto& path) { testing::writeZipOfSharedData(path, {"A.ZZT", "B.ZZT"}, incompressible); },
         "Cannot open BAD.ZIP: damaged zip archive: the data of its members overlap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Viewer run(plain.path());
        run.pass({"L", "T", keys::Enter});
        ASSERT_EQ(run.boardOne(), "Town");
        run.pass({""});
        const AppState before = run.app.state();
        const Page shownBefore = run.shown.back();
        const Page drawnBefore = run.screen.page(drawingPage);

        const std::filesystem::path bad = holding.path() / "BAD.ZIP";
        c.make(bad);
        run.device.press({"x"});  // closes the notice
        run.app.openWorld(bad);
        EXPECT_NE(run.row(13).find("  " + c.notice + "  "), std::string::npos) << run.row(13);

        EXPECT_EQ(run.app.state().world.table.boardCount, before.world.table.boardCount);
        EXPECT_EQ(run.boardOne(), "Town");
        EXPECT_EQ(run.app.state().view, before.view);
        EXPECT_EQ(run.screen.page(drawingPage), drawnBefore);
        run.pass({""});
        EXPECT_EQ(run.shown.back(), shownBefore);
        // L lists the folder the archive lies in.
        EXPECT_EQ(run.app.archive(), std::nullopt);
        EXPECT_EQ(run.app.folder(), holding.path());
    }
}

TEST_F(AppArchiveTest, AFolderListsItsArchivesAndBackspaceInAnArchiveGoesBackToIt) {
    testing::writeFile(holding.path() / "SMALL.ZZT", encodeWorld(smallWorld("Small ")));
    Viewer run(holding.path());
    // In the folder's list Backspace does nothing; G selects the archive and
    // Enter opens its list; Backspace there lists the folder again.
    run.pass({"L", kBackspace, "G", keys::Enter, kBackspace, keys::Esc});
    const std::size_t polls = run.shown.size();
    ASSERT_GE(polls, 3u);
    const Page& folderAgain = run.shown[polls - 1];  // at Esc
    const Page& archive = run.shown[polls - 2];      // at Backspace
    EXPECT_EQ(testing::pageText(folderAgain, 14, 20, 43), "GAME.ZIP     [zip archive]                 ");
    EXPECT_EQ(testing::pageText(folderAgain, 15, 20, 43), "SMALL.ZZT    Small                         ");
    EXPECT_EQ(testing::pageText(archive, 14, 20, 43), "A-B.ZZT      Small                         ");
    EXPECT_EQ(testing::pageText(archive, 15, 20, 43), "A1.ZZT       Small                         ");
    EXPECT_EQ(run.shown[polls - 3], folderAgain);  // at Enter: the folder's list, as before
    EXPECT_EQ(run.app.archive(), std::nullopt);
    EXPECT_EQ(run.app.state().world.table.boardCount, 1);

    // Enter on an archive, then on a world in it.
    run.pass({"L", "G", keys::Enter, "W", keys::Enter});
    EXPECT_EQ(run.boardOne(), "Wild Town");
    EXPECT_EQ(run.app.archive(), std::optional<std::filesystem::path>(zip));

    // A folder opened afterwards is listed, not the archive.
    run.device.press({keys::Esc});
    run.app.openFolder(holding.path());
    EXPECT_EQ(testing::pageText(run.shown.back(), 14, 20, 43), "GAME.ZIP     [zip archive]                 ");
    EXPECT_EQ(run.app.archive(), std::nullopt);
}

}  // namespace
}  // namespace ba
