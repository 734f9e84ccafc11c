// Files that cannot be worlds (shorter than a header, or neither format's
// marker) opened from the command line, the file list or an archive: the
// message box says so and the world shown stays; a world that is merely
// damaged still opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
using testing::TempFolder;

// The notice's rows, read at the first poll that shows one: the columns from
// "Cannot open" on row 13 to the box's right margin, on rows 13 and 14.
struct NoticeWatch {
    std::vector<std::string> rows;
    void watch(ScriptedDevice& device, TextScreen& screen) {
        device.onPoll = [this, &screen](ScriptedDevice&) {
            if (!rows.empty()) return;
            const std::string middle = charactersAt(screen, 13, 1, 80, shownPage);
            const std::size_t at = middle.find("Cannot open");
            if (at == std::string::npos) return;
            const std::size_t end = middle.find("  \xB3", at);
            if (end == std::string::npos) return;
            for (int row = 13; row <= 14; ++row) {
                rows.push_back(charactersAt(screen, row, 1, 80, shownPage).substr(at, end - at));
            }
        };
    }
    // The rows of the notice read as one message.
    std::string message() const {
        std::string text;
        for (std::string row : rows) {
            while (!row.empty() && row.back() == ' ') row.pop_back();
            if (row.empty() || row.find('\xC4') != std::string::npos) continue;  // the bottom frame
            if (!text.empty()) text += ' ';
            text += row;
        }
        return text;
    }
};

TEST(AppNotAWorld, AFileThatCannotBeAWorldSaysWhyWhereverItIsOpenedAndKeepsTheWorld) {
    TempFolder folder;
    folder.add("SMALL.ZZT", smallWorld());
    const std::string header512 = [] {
        std::string bytes = encodeWorld(smallWorld());
        return bytes.substr(0, 511);
    }();
    const struct {
        const char* name;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"EMPTY.ZZT", "", "not a world: 0 bytes, shorter than a world's header (512 bytes)"},
        {"NOTES.ZZT", "hello\n", "not a world: its first two bytes are 68 65, neither FF FF (ZZT) nor FE FF (Super ZZT)"},
        {"A.ZZT", "\xFF", "not a world: 1 byte, shorter than a world's header (512 bytes)"},
        {"PICTURE.ZZT", "\x89PNG\r\n\x1A\n" + std::string(600, '\0'),
         "not a world: its first two bytes are 89 50, neither FF FF (ZZT) nor FE FF (Super ZZT)"},
        {"CUT.ZZT", header512, "not a world: 511 bytes, shorter than a ZZT world's header (512 bytes)"},
    };
    std::vector<testing::ZipMember> members;
    for (const auto& c : cases) {
        folder.addBytes(c.name, c.bytes);
        members.push_back({c.name, c.bytes});
    }
    const std::filesystem::path zip = folder.path() / "BAD.ZIP";
    testing::writeZip(zip, members);

    // Opened from the command line, chosen in the file list, and chosen in an
    // archive's list.
    enum class Way { CommandLine, FileList, Archive };
    for (const Way way : {Way::CommandLine, Way::FileList, Way::Archive}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " way " + std::to_string(static_cast<int>(way)));
            ScriptedDevice device;
            TextScreen screen{device};
            App app(screen, folder.path());
            app.startUp();
            testing::passWithKeys(app, device, {"L", "S", keys::Enter});
            ASSERT_EQ(app.state().world.table.boards[1].name, "Town");
            testing::passWithKeys(app, device, {keys::Right});
            const AppState before = app.state();
            const Page drawnBefore = screen.page(drawingPage);

            NoticeWatch notice;
            notice.watch(device, screen);
            const std::string choose = std::string(1, c.name[0]);
            if (way == Way::CommandLine) {
                device.press({"x"});
                app.openTarget({ViewerStart::Kind::World, folder.path() / c.name});
            } else if (way == Way::FileList) {
                testing::passWithKeys(app, device, {"L", choose, keys::Enter, "x"});
            } else {
                device.press({choose, keys::Enter, "x"});
                app.openWorld(zip);
            }
            EXPECT_EQ(notice.message(), "Cannot open " + std::string(c.name) + ": " + c.reason);
            EXPECT_EQ(app.state().world.table.boards[1].name, "Town");
            EXPECT_EQ(app.state().currentBoard, before.currentBoard);
            EXPECT_EQ(app.state().view, before.view);
            // Opened straight away, the map drawn before it is there again
            // as it was (the file list's pass draws the map anew first).
            if (way == Way::Archive) {
                EXPECT_EQ(screen.page(drawingPage), drawnBefore);
            }
        }
    }
}

TEST(AppNotAWorld, AWorldThatIsMerelyDamagedStillOpens) {
    TempFolder folder;
    testing::TestWorld cut = smallWorld("Cut ");
    // Past the header, inside the second board's record.
    cut.cutAt = testing::recordOffsets(cut)[1] + 60;
    const std::filesystem::path path = folder.add("CUT.ZZT", cut);
    ScriptedDevice device;
    TextScreen screen{device};
    App app(screen, folder.path());
    app.startUp();
    app.openWorld(path);
    EXPECT_EQ(app.state().world.table.boards[1].name, "Cut Town");
    EXPECT_EQ(app.state().world.table.boardCount, 4);
}

}  // namespace
}  // namespace ba
