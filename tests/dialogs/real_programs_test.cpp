// The program and search dialogs over the real world files kept beside the
// project, damaged ones included: every object's program opens, shows its
// lines' bytes as they are stored, survives every key and puts the page back;
// a search of every world lists and closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/keys.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/program_dialog.h"
#include "dialogs/search_dialog.h"
#include "support/hang_guard.h"
#include "support/shared_worlds.h"
#include "world/contents_reader.h"
#include "world/object_program.h"
#include "world/world_reader.h"

namespace ba {
namespace {

std::vector<std::filesystem::path> everyWorld() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = testing::sharedWorlds();
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "README.md") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class RealProgramsTest : public ::testing::Test {
protected:
    RealProgramsTest() : screen(device) {
        screen.initVideo();
        screen.showPage(shownPage);
        testing::fillWithPattern(screen);
        before = screen.page(drawingPage);
    }

    testing::ScriptedDevice device;
    TextScreen screen;
    Page before{};
};

TEST_F(RealProgramsTest, EveryProgramShowsItsBytesAndClosesCleanly) {
    const std::vector<std::filesystem::path> worlds = everyWorld();
    if (worlds.empty()) GTEST_SKIP() << "no ../shared/worlds beside the project";
    const reliability::HangGuard guard(120);
    std::size_t programs = 0;

    for (const std::filesystem::path& path : worlds) {
        SCOPED_TRACE(path.string());
        const ContentsResult read = readWorldContents(path);
        for (const BoardContents& board : read.contents.boards) {
            for (std::size_t object = 0; object < board.objects.size(); ++object) {
                SCOPED_TRACE("board " + board.name + ", object " + std::to_string(object));
                const BoardObject* owner = programOwner(board, object);
                const std::string_view program = owner ? std::string_view(owner->program) : std::string_view{};
                const std::vector<ProgramLine> lines = programLines(program);

                // Opened on its middle line, which is under the bar in the
                // listing's middle row, or on the row where the view ends.
                const std::size_t middle = lines.size() / 2;
                Page shown{};
                device.keys = {keys::Esc};
                device.onPoll = [&](testing::ScriptedDevice& d) {
                    if (d.keys.size() == 1) shown = screen.page(shownPage);
                };
                showProgram(screen, board, {object, middle, ProgramLook::Listing});
                if (!lines.empty()) {
                    ++programs;
                    const std::string number = std::to_string(middle + 1);
                    int barRow = 0;
                    for (int row = 6; row <= 22; ++row)
                        if (shown.at(static_cast<std::size_t>(cellOffset(row, 6) + 1)) == 0x30) barRow = row;
                    ASSERT_NE(barRow, 0);
                    const std::string_view text = lineText(program, lines[middle]).substr(0, 60);
                    EXPECT_EQ(testing::charactersAt(shown, barRow, 14, 13 + static_cast<int>(text.size())), text);
                    EXPECT_EQ(testing::charactersAt(shown, barRow, 12 - static_cast<int>(number.size()), 11), number);
                }
                EXPECT_EQ(screen.page(drawingPage), before);

                // Every key of the dialog, in both looks.
                device.onPoll = nullptr;
                device.keys = {keys::End, keys::Enter, keys::PgUp, keys::Enter, keys::Tab, keys::Down, keys::Enter,
                               keys::End,  keys::Enter, keys::Tab,  keys::Home,  keys::Enter, keys::PgDn, keys::Enter,
                               keys::Tab,  keys::PgDn,  keys::Enter, keys::Esc};
                showProgram(screen, board, {object, 0, ProgramLook::TextWindow});
                EXPECT_TRUE(device.keys.empty());
                EXPECT_EQ(screen.page(drawingPage), before);
            }
        }
    }
    EXPECT_GT(programs, 0u);
}

TEST_F(RealProgramsTest, EveryWorldIsSearchedAndListed) {
    const std::vector<std::filesystem::path> worlds = everyWorld();
    if (worlds.empty()) GTEST_SKIP() << "no ../shared/worlds beside the project";
    const reliability::HangGuard guard(120);

    for (const std::filesystem::path& path : worlds) {
        SCOPED_TRACE(path.string());
        BoardTable table;
        std::int16_t start = 0;
        loadWorld(path, table, start);
        const ContentsResult read = readWorldContents(path);
        const std::size_t hits = searchWorld(read.contents, "e").size();

        // "e", Enter: the list, or the message and the field again (Esc).
        device.keys = {"e", keys::Enter, keys::End, keys::Enter};
        if (hits == 0) device.keys = {"e", keys::Enter, " ", keys::Esc};
        const std::optional<SearchHit> hit = runSearch(screen, read.contents, table);
        EXPECT_TRUE(device.keys.empty());
        EXPECT_EQ(hit.has_value(), hits > 0);
        EXPECT_EQ(screen.page(drawingPage), before);
    }
}

}  // namespace
}  // namespace ba
