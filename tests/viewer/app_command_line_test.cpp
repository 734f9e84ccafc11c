// The viewer started on a WORLD or a FOLDER from the command line: the same
// start-up, then the world loaded or the file picker opened, exactly as the
// file picker and L do it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "viewer/app.h"
#include "cli/command_line.h"
#include "console/keys.h"
#include "support/page_reading.h"
#include "support/scripted_device.h"
#include "support/world_builder.h"
#include "support/app_pass.h"

namespace ba {
namespace {

using testing::board;
using testing::charactersAt;
using testing::ScriptedDevice;
using testing::smallWorld;
using testing::TempFolder;
using testing::TestWorld;

// The characters of a page, row after row.
std::string charactersOf(const Page& page) {
    std::string text;
    for (std::size_t offset = 0; offset < 4000; offset += 2) text += static_cast<char>(page[offset]);
    return text;
}

// What main hands the App: the arguments read, their paths checked, and the
// checked path as the viewer's start.
ViewerStart startOf(const CommandLine& line) {
    EXPECT_EQ(line.action, Action::View) << line.error;
    if (line.target == ViewTarget::World) return {ViewerStart::Kind::World, line.paths.front()};
    if (line.target == ViewTarget::Folder) return {ViewerStart::Kind::Folder, line.paths.front()};
    return {};
}
ViewerStart commandLineFor(const std::string& path) { return startOf(checkPaths(parseArguments({path}))); }

// One program run on a scripted device, started in `folder` as main starts it
// in ".".
struct ProgramRun {
    explicit ProgramRun(const std::filesystem::path& folder) : app(screen, folder) {}

    // startUp and openTarget, as App::run(start) does before its passes.
    void start(const ViewerStart& line) {
        app.startUp();
        app.openTarget(line);
    }
    // One main-loop pass that takes all queued keys (the dialogs poll their own).
    void pass(std::initializer_list<std::string> keys) { testing::passWithKeys(app, device, keys); }

    ScriptedDevice device;
    TextScreen screen{device};
    App app;
};

class AppCommandLineTest : public ::testing::Test {
protected:
    TempFolder folder;  // holds the worlds
    TempFolder elsewhere;  // where the program is started
};

TEST_F(AppCommandLineTest, AWorldOpensAsIfChosenInTheFilePicker) {
    folder.add("OTHER.ZZT", smallWorld("Other "));
    const std::filesystem::path world = folder.add("SMALL.ZZT", smallWorld());

    ProgramRun picked(folder.path());
    picked.app.startUp();
    picked.pass({"L", "S", keys::Enter});
    picked.pass({""});

    ProgramRun given(elsewhere.path());
    given.start(commandLineFor(world.string()));
    given.pass({""});

    const AppState& state = given.app.state();
    EXPECT_EQ(state.world.table.boardCount, 4);
    EXPECT_EQ(state.world.table.boards[1].name, "Town");
    EXPECT_EQ(state.currentBoard, 1);
    EXPECT_EQ(state.view, (ViewPosition{100, 100}));
    EXPECT_EQ(state.grid.at(100, 100), 1);
    EXPECT_EQ(state.grid.at(100, 101), 2);
    EXPECT_EQ(state.grid.at(99, 101), 3);
    EXPECT_EQ(given.device.bells, 0);
    // Same screen as the world chosen with L, to the byte.
    EXPECT_EQ(given.device.shown, picked.device.shown);
    EXPECT_EQ(given.screen.page(drawingPage), picked.screen.page(drawingPage));

    // L now lists the folder the world lies in, not the starting folder.
    EXPECT_EQ(given.app.folder(), folder.path());
    given.pass({"L", "O", keys::Enter});
    EXPECT_EQ(given.app.state().world.table.boards[1].name, "Other Town");
}

TEST_F(AppCommandLineTest, AnyRegularFileNameIsAccepted) {
    for (const char* name : {"lower.zzt", "Town.sav", "a world with a rather long name.ZZT", "no-extension",
                             "-dash.zzt"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path world = folder.add(name, smallWorld(std::string(name) + " "));
        ProgramRun given(elsewhere.path());
        given.start(commandLineFor(world.string()));
        given.pass({""});
        EXPECT_EQ(given.app.state().world.table.boards[1].name, std::string(name) + " Town");
        EXPECT_EQ(given.app.state().currentBoard, 1);
        EXPECT_EQ(given.app.folder(), folder.path());
    }
}

TEST_F(AppCommandLineTest, AWorldNamedWithoutAFolderLiesInTheCurrentOne) {
    ProgramRun given(elsewhere.path());
    given.app.startUp();
    given.device.press({"x"});  // closes the notice
    given.app.openWorld("NOSUCH.ZZT");
    EXPECT_EQ(given.app.folder(), std::filesystem::path("."));
}

TEST_F(AppCommandLineTest, AWorldGoneBeforeItLoadsLeavesTheEmptyMapAndSaysWhy) {
    const std::filesystem::path world = folder.add("GONE.ZZT", smallWorld());
    const ViewerStart line = commandLineFor(world.string());
    ASSERT_EQ(line.kind, ViewerStart::Kind::World);
    std::filesystem::remove(world);  // after the check, before the load

    ProgramRun plain(elsewhere.path());
    plain.app.startUp();
    plain.pass({""});

    ProgramRun given(elsewhere.path());
    std::string notice;
    given.device.onPoll = [&](ScriptedDevice&) {
        if (notice.empty()) notice = charactersAt(given.screen, 13, 1, 80, shownPage);
    };
    given.device.press({"x"});  // closes the notice
    given.start(line);
    given.device.onPoll = nullptr;
    // The notice the file picker shows for a file it cannot open.
    EXPECT_NE(notice.find("  Cannot open GONE.ZZT: no such file or folder  "),
              std::string::npos)
        << notice;

    given.pass({""});
    EXPECT_EQ(given.app.state().world.table.boardCount, 1);
    EXPECT_EQ(given.app.state().world.table.boards[0].name, "Load a world first...");
    EXPECT_EQ(given.device.shown, plain.device.shown);
    EXPECT_EQ(given.app.folder(), folder.path());
}

TEST_F(AppCommandLineTest, AFolderOpensItsFilePickerAtOnce) {
    folder.add("OTHER.ZZT", smallWorld("Other "));
    folder.add("SMALL.ZZT", smallWorld());

    // The picker of the folder, as L shows it at start-up: the first poll
    // reads L, the second is the picker's own.
    ProgramRun pressed(folder.path());
    Page pickerByKey{};
    pressed.device.onPoll = [&](ScriptedDevice& d) {
        if (d.pollCount == 2) pickerByKey = d.shown;
    };
    pressed.app.startUp();
    pressed.pass({"L", keys::Esc});

    // Given the folder, the very first poll is already the picker's.
    ProgramRun given(elsewhere.path());
    Page pickerAtStart{};
    given.device.onPoll = [&](ScriptedDevice& d) {
        if (d.pollCount == 1) pickerAtStart = d.shown;
    };
    given.device.press({keys::Down, keys::Enter});
    given.start(commandLineFor(folder.path().string()));
    given.device.onPoll = nullptr;

    ASSERT_NE(pickerByKey, Page{});
    EXPECT_EQ(pickerAtStart, pickerByKey);
    // And it lists the folder's worlds.
    const std::string shownText = charactersOf(pickerAtStart);
    EXPECT_NE(shownText.find("OTHER.ZZT"), std::string::npos);
    EXPECT_NE(shownText.find("SMALL.ZZT"), std::string::npos);
    // Down from OTHER.ZZT: SMALL.ZZT loaded, L lists the folder from now on.
    EXPECT_EQ(given.app.state().world.table.boards[1].name, "Town");
    EXPECT_EQ(given.app.folder(), folder.path());
    given.pass({"L", keys::Home, keys::Enter});
    EXPECT_EQ(given.app.state().world.table.boards[1].name, "Other Town");
}

TEST_F(AppCommandLineTest, AFolderPickerCancelledLeavesTheStartUpScreen) {
    folder.add("SMALL.ZZT", smallWorld());
    ProgramRun plain(elsewhere.path());
    plain.app.startUp();
    plain.pass({""});

    ProgramRun given(elsewhere.path());
    given.device.press({keys::Esc});
    given.start(commandLineFor(folder.path().string()));
    given.pass({""});
    EXPECT_EQ(given.app.state().world.table.boardCount, 1);
    EXPECT_EQ(given.device.shown, plain.device.shown);
    EXPECT_EQ(given.screen.page(drawingPage), plain.screen.page(drawingPage));
    EXPECT_EQ(given.app.folder(), folder.path());
}

TEST_F(AppCommandLineTest, NoPathIsThePlainStartUp) {
    ProgramRun plain(elsewhere.path());
    plain.app.startUp();
    plain.pass({""});

    ProgramRun given(elsewhere.path());
    given.start(startOf(checkPaths(parseArguments({}))));
    given.pass({""});
    EXPECT_EQ(given.device.pollCount, plain.device.pollCount);
    EXPECT_EQ(given.device.showCount, plain.device.showCount);
    EXPECT_EQ(given.device.shown, plain.device.shown);
    EXPECT_EQ(given.screen.page(drawingPage), plain.screen.page(drawingPage));
    EXPECT_EQ(given.app.folder(), elsewhere.path());
}

}  // namespace
}  // namespace ba
