// The real program in tmux on the map, picker and board-view walks: after
// every key the pane shows, cell for cell and colour for colour, the page the
// program shows for that key in process, for each kind of terminal the
// renderer tells apart (tmux itself, and tmux posing as GNU screen, as the
// Linux console and as a terminal known for nothing).
#include <gtest/gtest.h>

#include "support/page_on_screen.h"
#include "support/screen_walks.h"
#include "support/tmux_session.h"

namespace ba {
namespace {

using testing::ScreenRows;
using testing::ScreenWalk;
using testing::shellQuote;
using testing::TmuxSession;

struct Posing {
    const char* name;
    const char* environment;  // for env(1)
    ColourMode mode;
};
// Named in test listings by its name rather than a dump of its bytes.
void PrintTo(const Posing& p, std::ostream* out) { *out << p.name; }

class TmuxWalks : public ::testing::TestWithParam<Posing> {
protected:
    static void SetUpTestSuite() {
        folder_ = new testing::TempFolder;
        testing::addWalkWorlds(*folder_);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static inline testing::TempFolder* folder_ = nullptr;
};

TEST_P(TmuxWalks, EveryScreenMatchesThePageInProcess) {
    if (!testing::haveTmux()) GTEST_SKIP() << "tmux is not installed; the terminal tests need it";
    for (const ScreenWalk& walk : testing::screenWalks()) {
        SCOPED_TRACE(walk.name);
        const testing::WalkTrace trace = testing::traceWalk(folder_->path(), walk);
        TmuxSession session("cd " + shellQuote(folder_->path().string()) + " && exec env -u COLORTERM -u TMUX " +
                            GetParam().environment + " " + shellQuote(BOARDATLAS_BINARY));
        ASSERT_TRUE(session.started());
        std::string mismatch;
        for (std::size_t key = 0; key <= walk.keys.size(); ++key) {
            if (key > 0) session.keys(walk.keys[key - 1]);
            const testing::ShownFrame& expected = trace.screenAfter(key);
            testing::waitUntil([&] { return (mismatch = testing::paneMismatch(session, expected, GetParam().mode)).empty(); });
            ASSERT_EQ(mismatch, "") << "after key " << key << " (" << (key ? walk.keys[key - 1] : "start") << ")\n"
                                    << session.text();
        }
        EXPECT_EQ(session.format("#{alternate_on}"), "1") << "the program ended";
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TmuxWalks,
                         ::testing::Values(Posing{"Tmux", "COLORTERM=truecolor TERM=xterm-256color", ColourMode::TrueColour},
                                           Posing{"GnuScreen", "TERM=screen", ColourMode::Standard16},
                                           Posing{"LinuxConsole", "TERM=linux", ColourMode::Standard16},
                                           Posing{"Unknown", "TERM=vt100", ColourMode::Standard16}),
                         [](const auto& posing) { return std::string(posing.param.name); });

}  // namespace
}  // namespace ba
