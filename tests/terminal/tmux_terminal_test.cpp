// The real program in a real terminal emulator (tmux): what it shows, the keys
// it ignores, resizing, suspending, and the terminal left as it was found
// after Esc and after each signal.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <fstream>
#include <sstream>
#include <string_view>

#include "terminal/palette.h"
#include "support/tmux_session.h"
#include "support/terminal_colour.h"
#include "support/page_on_screen.h"
#include "support/screen_walks.h"
#include "support/world_builder.h"

namespace ba {
namespace {

using testing::terminalColour;

using testing::ScreenCell;
using testing::ScreenRows;
using testing::shellQuote;
using testing::TmuxSession;
using testing::waitUntil;

const std::string kTitle =
    "\u2588\u2593\u2592\u2591  Boardatlas - v0.0 - by Oru  \u2591\u2592\u2593\u2593\u2592\u2591  "
    "Keys: Arrow keys, B, L and [Esc]  \u2591\u2592\u2593\u2588";

const char kTrueColour[] = "COLORTERM=truecolor TERM=xterm-256color";


std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program in tmux from a script that records the terminal settings
// before and after, the program's process id and its exit status.
class TmuxProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::haveTmux()) GTEST_SKIP() << "tmux is not installed; the terminal tests need it";
    }

    // `environment`: assignments for env(1); `redirect`: appended to the
    // program's command line.
    void start(const std::string& environment, const std::string& redirect = "") {
        const std::filesystem::path script = folder_.path() / "run.sh";
        std::ofstream out(script);
        // The script outlives a Ctrl-C that reaches its whole process group.
        out << "trap : INT\n"
            << "cd " << shellQuote(folder_.path().string()) << "\n"
            << "stty -g > before\n"
            << "echo BEFORE-MARK\n"
            << "sh -c 'echo $$ > pid; exec \"$@\"' sh env -u COLORTERM " << environment << " "
            << shellQuote(BOARDATLAS_BINARY) << " " << redirect << "\n"
            << "echo $? > status.tmp; mv status.tmp status\n"
            << "stty -g > after\n"
            << "echo AFTER-MARK lines back in letters\n"
            << "exec sleep 120\n";
        out.close();
        session_ = std::make_unique<TmuxSession>("sh " + shellQuote(script.string()));
        ASSERT_TRUE(session_->started()) << "tmux did not start";
    }

    bool titleShown(int millis = testing::kPatienceMillis) const {
        return waitUntil([&] { return session_->row(1) == kTitle; }, millis);
    }

    std::filesystem::path file(const std::string& name) const { return folder_.path() / name; }

    // The page the program shows in process in the same folder after `keys`
    // (tmux's names, as in a screen walk).
    testing::ShownFrame expectedPage(const std::vector<std::string>& keys = {}) const {
        return testing::traceWalk(folder_.path(), {"expected", keys}).screenAfter(keys.size());
    }

    // Waits until the pane shows all of that page: a terminal takes a frame
    // in pieces, so its first row shown says nothing of the rest. Keeps what
    // still differed in `mismatch_` for the failure message.
    bool screenDrawn(const std::vector<std::string>& keys = {}) {
        const testing::ShownFrame expected = expectedPage(keys);
        return waitUntil(
            [&] { return (mismatch_ = testing::paneMismatch(*session_, expected, ColourMode::TrueColour)).empty(); });
    }

    bool finished(int millis = testing::kPatienceMillis) const {
        return waitUntil([&] { return std::filesystem::exists(file("status")); }, millis) &&
               waitUntil([&] { return session_->text().find("AFTER-MARK") != std::string::npos; }, millis);
    }

    int exitStatus() const { return std::stoi(readFile(file("status"))); }

    pid_t programPid() const {
        waitUntil([&] { return !readFile(file("pid")).empty(); });
        return static_cast<pid_t>(std::stol(readFile(file("pid"))));
    }

    // The terminal is as before the program: same settings, main screen,
    // cursor visible, the shell's earlier output back on screen.
    void expectRestored() const {
        EXPECT_EQ(readFile(file("after")), readFile(file("before"))) << "stty -g changed";
        EXPECT_EQ(session_->format("#{alternate_on}"), "0") << "still on the alternate screen";
        EXPECT_EQ(session_->format("#{cursor_flag}"), "1") << "cursor still hidden";
        EXPECT_EQ(session_->format("#{mouse_any_flag}"), "0") << "the mouse still reported";
        EXPECT_NE(session_->text().find("BEFORE-MARK"), std::string::npos) << "main screen not back";
    }

    // Which of xterm's mouse modes the pane is in: button presses and
    // releases (1000), then SGR reports (1006); "11" for both.
    std::string mouseModes() const { return session_->format("#{mouse_standard_flag}#{mouse_sgr_flag}"); }

    // Bytes arriving at the program as if the terminal sent them.
    void terminalSends(std::string_view bytes) const {
        std::string hex;
        for (const char c : bytes) {
            static constexpr char kDigits[] = "0123456789abcdef";
            const auto b = static_cast<unsigned char>(c);
            hex += ' ';
            hex += kDigits[b >> 4];
            hex += kDigits[b & 15];
        }
        session_->tmux("send-keys -t main -H" + hex);
    }

    // A double click (two presses and releases) at `column`, `row` on the
    // board list, true once the list has closed on it. The list tells a
    // double click from two clicks by the time between them as it takes
    // them, and a loaded machine can hold the program up between the two:
    // then they select twice (`twoClicks` shows that), the list is closed,
    // `again` opens it as it was and the double click is sent again. A list
    // that never takes a double click still fails, every time.
    bool doubleClickChooses(int column, int row, const std::function<bool()>& twoClicks,
                            const std::function<void()>& again) const {
        const std::string at = std::to_string(column) + ";" + std::to_string(row);
        const std::string click = "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
        const auto closed = [&] { return session_->text().find("Select a board:") == std::string::npos; };
        for (int attempt = 0; attempt < 5; ++attempt) {
            terminalSends(click + click);
            bool chose = false;
            if (!waitUntil([&] { return (chose = closed()) || twoClicks(); })) return false;
            if (chose) return true;
            session_->keys("Escape");
            if (!waitUntil(closed)) return false;
            again();
        }
        return false;
    }

    // The first world of the folder loaded and the board view opened.
    void openBoardView() const {
        session_->keys("L");
        ASSERT_TRUE(session_->textContains("Select a file:")) << session_->text();
        session_->keys("Enter");
        ASSERT_TRUE(waitUntil([&] { return session_->text().find("Select a file:") == std::string::npos; }));
        session_->keys("V");
        ASSERT_TRUE(session_->textContains("Esc Map")) << session_->text();
    }

    testing::TempFolder folder_;
    std::unique_ptr<TmuxSession> session_;
    std::string mismatch_;
};

// Row 1 is the title bar in light blue and light cyan on blue; rows 2..25 show
// nothing (every cell blank or drawn in its own background colour).
void expectStartScreen(const ScreenRows& rows, ColourMode mode) {
    ASSERT_GE(rows.size(), 25u);
    ASSERT_EQ(testing::rowText(rows, 0), kTitle);
    ASSERT_GE(rows[0].size(), 80u);
    for (int column = 1; column <= 80; ++column) {
        const bool frame = column <= 6 || (column >= 33 && column <= 42) || column >= 75;
        const ScreenCell& cell = rows[0][static_cast<std::size_t>(column - 1)];
        EXPECT_EQ(cell.background, terminalColour(mode, 1)) << "title bar column " << column;
        if (cell.glyph != U' ') {
            EXPECT_EQ(cell.foreground, terminalColour(mode, frame ? 9 : 11)) << "title bar column " << column;
        }
    }
    for (std::size_t row = 1; row < 25; ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const ScreenCell& cell = rows[row][column];
            ASSERT_TRUE(cell.glyph == U' ' || cell.foreground == cell.background)
                << "row " << row + 1 << " column " << column + 1 << " shows U+" << std::hex << std::uint32_t(cell.glyph);
        }
    }
}

struct ColourCase {
    const char* name;
    const char* environment;
    ColourMode mode;
};
// Named in test listings by its name rather than a dump of its bytes.
void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

class TmuxColourModes : public TmuxProgram, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(TmuxColourModes, TitleBarGlyphsAndColoursWithTheMapBlank) {
    start(GetParam().environment);
    ASSERT_TRUE(titleShown()) << session_->text();
    expectStartScreen(session_->cells(), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, TmuxColourModes,
                         ::testing::Values(ColourCase{"TrueColour", kTrueColour, ColourMode::TrueColour},
                                           ColourCase{"Cube256", "TERM=xterm-256color", ColourMode::Cube256},
                                           ColourCase{"Standard16", "TERM=xterm", ColourMode::Standard16},
                                           ColourCase{"LinuxConsole", "TERM=linux", ColourMode::Standard16}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TmuxProgram, KeysWithoutAMeaningChangeNothing) {
    start(kTrueColour);
    ASSERT_TRUE(titleShown());
    ASSERT_TRUE(screenDrawn()) << mismatch_;
    const std::string before = session_->tmux("capture-pane -p -e -N -t main").output;
    session_->keys("Up Down Left Right x q PgUp PgDn Home End F2 F5 F12 IC DC C-Left C-Right M-Up S-Up Tab Space BSpace Enter");
    session_->literal("\u00e9\u2591");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(session_->tmux("capture-pane -p -e -N -t main").output, before);
    EXPECT_EQ(session_->format("#{alternate_on}"), "1") << "the program ended";
    EXPECT_FALSE(std::filesystem::exists(file("status")));
}

TEST_F(TmuxProgram, EscRestoresTheTerminal) {
    start(kTrueColour);
    ASSERT_TRUE(titleShown());
    EXPECT_EQ(session_->format("#{alternate_on}"), "1");
    EXPECT_EQ(session_->format("#{cursor_flag}"), "0");
    session_->keys("Escape");
    ASSERT_TRUE(finished()) << session_->text();
    EXPECT_EQ(exitStatus(), 0);
    expectRestored();
}

struct SignalCase {
    const char* name;
    int signal;
    const char* key;  // sent as a key instead of kill() when set
};
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class TmuxSignals : public TmuxProgram, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(TmuxSignals, SignalEndsTheProgramAndRestoresTheTerminal) {
    start(kTrueColour);
    ASSERT_TRUE(titleShown());
    if (GetParam().key != nullptr) {
        session_->keys(GetParam().key);
    } else {
        ASSERT_EQ(kill(programPid(), GetParam().signal), 0);
    }
    ASSERT_TRUE(finished()) << session_->text();
    EXPECT_EQ(exitStatus(), 128 + GetParam().signal);
    expectRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, TmuxSignals,
                         ::testing::Values(SignalCase{"Term", SIGTERM, nullptr}, SignalCase{"Hup", SIGHUP, nullptr},
                                           SignalCase{"IntFromCtrlC", SIGINT, "C-c"},
                                           SignalCase{"Int", SIGINT, nullptr},
                                           // Crashes put the terminal back too, then die as they would.
                                           SignalCase{"Segv", SIGSEGV, nullptr}, SignalCase{"Abrt", SIGABRT, nullptr}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TmuxProgram, ResizeShowsTheNoticeAndBackRepaints) {
    start(kTrueColour);
    ASSERT_TRUE(titleShown());
    ASSERT_TRUE(screenDrawn()) << mismatch_;
    const ScreenRows before = testing::visible(session_->cells());

    session_->resize(70, 20);
    ASSERT_TRUE(session_->textContains("has 70 x 20")) << session_->text();
    const std::string notice = session_->text();
    EXPECT_NE(notice.find("needs 80 x 25"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("Boardatlas"), std::string::npos) << "the screen is still drawn: " << notice;

    session_->resize(80, 25);
    ASSERT_TRUE(titleShown()) << session_->text();
    EXPECT_TRUE(waitUntil([&] { return testing::visible(session_->cells()) == before; }));

    // Larger: the screen centred, the rest black.
    session_->resize(100, 30);
    ASSERT_TRUE(waitUntil([&] { return session_->format("#{pane_width}") == "100"; }));
    constexpr std::size_t kTop = 2, kLeft = 10;
    const auto page = [&](const ScreenRows& all) {
        ScreenRows rows;
        for (std::size_t row = kTop; row < kTop + 25 && row < all.size(); ++row) {
            rows.emplace_back();
            for (std::size_t column = kLeft; column < kLeft + 80 && column < all[row].size(); ++column)
                rows.back().push_back(all[row][column]);
        }
        return rows;
    };
    // The repaint comes in pieces too: wait for all of it (the page cell for
    // cell where it belongs, the rest blank on black) before the checks.
    const testing::ShownFrame expected = expectedPage();
    const auto drawnWhole = [&](const ScreenRows& all) {
        if (all.size() < 30) return false;
        const bool pageShown = testing::pageMismatch(expected.page, expected.brightBackgrounds, ColourMode::TrueColour,
                                                     [&](int row, int column) -> const ScreenCell* {
                                                         const std::size_t r = kTop + static_cast<std::size_t>(row - 1);
                                                         const std::size_t c = kLeft + static_cast<std::size_t>(column - 1);
                                                         if (r >= all.size() || c >= all[r].size()) return nullptr;
                                                         return &all[r][c];
                                                     })
                                   .empty();
        if (!pageShown) return false;
        for (std::size_t row = 0; row < 30; ++row) {
            for (std::size_t column = 0; column < all[row].size(); ++column) {
                if (row >= kTop && row < kTop + 25 && column >= kLeft && column < kLeft + 80) continue;
                if (all[row][column].background != terminalColour(ColourMode::TrueColour, 0)) return false;
            }
        }
        return true;
    };
    ScreenRows rows;
    EXPECT_TRUE(waitUntil([&] { return drawnWhole(rows = session_->cells()); })) << session_->text();
    ASSERT_GE(rows.size(), 30u) << session_->text();
    expectStartScreen(page(rows), ColourMode::TrueColour);
    for (std::size_t row = 0; row < 30; ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            if (row >= kTop && row < kTop + 25 && column >= kLeft && column < kLeft + 80) continue;
            ASSERT_EQ(rows[row][column].glyph, U' ') << row + 1 << "," << column + 1;
            ASSERT_EQ(rows[row][column].background, terminalColour(ColourMode::TrueColour, 0)) << row + 1 << "," << column + 1;
        }
    }
}

TEST_F(TmuxProgram, CtrlZSuspendsAndFgResumes) {
    if (testing::runCommand("command -v bash >/dev/null 2>&1").status != 0) GTEST_SKIP() << "needs bash for job control";
    session_ = std::make_unique<TmuxSession>("cd " + shellQuote(folder_.path().string()) +
                                             " && env PS1='$ ' bash --norc --noprofile -i");
    ASSERT_TRUE(session_->started());
    ASSERT_TRUE(session_->textContains("$"));
    session_->literal("stty -g > before; env " + std::string(kTrueColour) + " " + shellQuote(BOARDATLAS_BINARY));
    session_->keys("Enter");
    ASSERT_TRUE(titleShown()) << session_->text();

    session_->keys("C-z");
    ASSERT_TRUE(waitUntil([&] { return session_->format("#{alternate_on}") == "0"; })) << session_->text();
    ASSERT_TRUE(session_->textContains("Stopped")) << session_->text();
    EXPECT_EQ(session_->format("#{cursor_flag}"), "1");
    session_->literal("stty -g > during");
    session_->keys("Enter");
    ASSERT_TRUE(waitUntil([&] { return !readFile(file("during")).empty(); }));
    EXPECT_EQ(readFile(file("during")), readFile(file("before"))) << "terminal not restored while suspended";

    session_->literal("fg");
    session_->keys("Enter");
    ASSERT_TRUE(titleShown()) << session_->text();
    EXPECT_EQ(session_->format("#{alternate_on}"), "1");
    EXPECT_EQ(session_->format("#{cursor_flag}"), "0");
    expectStartScreen(session_->cells(), ColourMode::TrueColour);

    // Still working after the resume: Esc ends it normally.
    session_->keys("Escape");
    ASSERT_TRUE(waitUntil([&] { return session_->format("#{alternate_on}") == "0"; })) << session_->text();
    session_->literal("echo EXIT=$?; stty -g > after");
    session_->keys("Enter");
    ASSERT_TRUE(session_->textContains("EXIT=0")) << session_->text();
    ASSERT_TRUE(waitUntil([&] { return !readFile(file("after")).empty(); }));
    EXPECT_EQ(readFile(file("after")), readFile(file("before")));
}

// The board view has the mouse reported while it is open: a click from the
// terminal places its cursor; the map and the shell after the program get
// the terminal back without mouse reports, after Esc and after a signal alike.
TEST_F(TmuxProgram, TheBoardViewTakesTheMouseAndGivesItBack) {
    testing::addWalkWorlds(folder_);
    start(kTrueColour);
    ASSERT_TRUE(titleShown());
    EXPECT_EQ(mouseModes(), "00") << "the map has no use for the mouse";
    openBoardView();
    ASSERT_TRUE(waitUntil([&] { return mouseModes() == "11"; })) << mouseModes();

    terminalSends("\x1b[<0;20;8M\x1b[<0;20;8m");
    ASSERT_TRUE(session_->textContains("20,8")) << "the click did not place the cursor: " << session_->text();

    session_->keys("Escape");  // hides the cursor
    session_->keys("Escape");  // back to the map
    ASSERT_TRUE(titleShown()) << session_->text();
    EXPECT_TRUE(waitUntil([&] { return mouseModes() == "00"; })) << "still reported on the map";

    session_->keys("V");
    ASSERT_TRUE(waitUntil([&] { return mouseModes() == "11"; })) << mouseModes();
    ASSERT_EQ(kill(programPid(), SIGTERM), 0);
    ASSERT_TRUE(finished()) << session_->text();
    EXPECT_EQ(exitStatus(), 128 + SIGTERM);
    expectRestored();
}

// A world whose start board it does not have: the board list opens around
// that board and, with no key pressed, brings the selection to the last
// board the world has, which row 14 shows.
TEST_F(TmuxProgram, TheBoardListOpenedOutsideItsBoardsShowsTheLast) {
    testing::TestWorld world;
    world.boards = {testing::board("Title"), testing::board("First", {0, 0, 0, 9}), testing::board("Second"),
                    testing::board("Third")};
    world.startBoard = 9;
    folder_.add("OUTSIDE.ZZT", world);
    start(kTrueColour);
    ASSERT_TRUE(titleShown());
    session_->keys("L");
    ASSERT_TRUE(session_->textContains("Select a file:")) << session_->text();
    session_->keys("Enter");
    ASSERT_TRUE(waitUntil([&] { return session_->text().find("Select a file:") == std::string::npos; }));
    session_->keys("B");
    ASSERT_TRUE(session_->textContains("Select a board:")) << session_->text();
    EXPECT_TRUE(waitUntil([&] { return session_->row(14).find("  3 Third") != std::string::npos; }))
        << session_->text();
    EXPECT_TRUE(waitUntil([&] { return session_->row(11).find("  0 Title") != std::string::npos; }))
        << session_->text();
    session_->keys("Escape");
    session_->keys("Escape");
    ASSERT_TRUE(finished()) << session_->text();
    expectRestored();
}

// A list has the mouse reported while it is open: the terminal's wheel
// moves the board list's selection as Up and Down do, a double click on a
// row chooses it, and the map after it has the mouse no more.
TEST_F(TmuxProgram, TheWheelScrollsTheBoardList) {
    testing::addWalkWorlds(folder_);
    start(kTrueColour);
    ASSERT_TRUE(titleShown());
    session_->keys("L");
    ASSERT_TRUE(session_->textContains("Select a file:")) << session_->text();
    EXPECT_TRUE(waitUntil([&] { return mouseModes() == "11"; })) << "the file list has no mouse";
    session_->keys("Enter");
    ASSERT_TRUE(waitUntil([&] { return mouseModes() == "00"; })) << "still reported on the map";
    // The board list opened from the map centred on Room 1-1, and the wheel
    // moved three down and one up.
    const auto openOnRoom13 = [&] {
        session_->keys("B");
        ASSERT_TRUE(session_->textContains("Select a board:")) << session_->text();
        ASSERT_TRUE(waitUntil([&] { return mouseModes() == "11"; })) << mouseModes();
        ASSERT_TRUE(waitUntil([&] { return session_->row(14).find("  1 Room 1-1") != std::string::npos; }))
            << session_->row(14);

        terminalSends("\x1b[<65;40;12M\x1b[<65;40;12M\x1b[<65;40;12M");
        ASSERT_TRUE(waitUntil([&] { return session_->row(14).find("  4 Room 1-4") != std::string::npos; }))
            << session_->text();
        terminalSends("\x1b[<64;40;12M");
        ASSERT_TRUE(waitUntil([&] { return session_->row(14).find("  3 Room 1-3") != std::string::npos; }))
            << session_->text();
    };
    openOnRoom13();

    // Two presses on row 16 (board 5): the first selects, the second chooses.
    // (Taken as two single clicks, board 7 would be selected.)
    ASSERT_TRUE(doubleClickChooses(40, 16, [&] { return session_->row(14).find("  7 Room 2-2") != std::string::npos; },
                                   openOnRoom13))
        << session_->text();
    EXPECT_TRUE(waitUntil([&] { return mouseModes() == "00"; })) << "still reported on the map";
    // Centred on Room 1-5, the map shows the two boards west of it and no more.
    // (The board list's rows go as the map is drawn over them: wait for it all.)
    EXPECT_TRUE(waitUntil([&] {
        const std::string text = session_->text();
        return text.find("Room 1-5") != std::string::npos && text.find("Room 1-2") == std::string::npos;
    })) << session_->text();

    // On a larger terminal the page stands centred (20 columns and 7 rows in
    // at 120 x 40): the wheel works wherever the pointer is, and the clicks
    // are taken on the page's rows under them.
    session_->resize(120, 40);
    ASSERT_TRUE(waitUntil([&] { return session_->row(8).find("Boardatlas") != std::string::npos; }))
        << session_->text();
    const auto openOnRoom21 = [&] {
        session_->keys("B");
        ASSERT_TRUE(session_->textContains("Select a board:")) << session_->text();
        ASSERT_TRUE(waitUntil([&] { return session_->row(21).find("  5 Room 1-5") != std::string::npos; }))
            << session_->text();
        terminalSends("\x1b[<65;3;2M");
        ASSERT_TRUE(waitUntil([&] { return session_->row(21).find("  6 Room 2-1") != std::string::npos; }))
            << session_->text();
    };
    openOnRoom21();
    // Page row 16: board 8 (two single clicks would select board 10).
    ASSERT_TRUE(doubleClickChooses(60, 23, [&] { return session_->row(21).find(" 10 Room 2-5") != std::string::npos; },
                                   openOnRoom21))
        << session_->text();
    // Centred on Room 2-3, the map shows its whole row, Room 2-1 to Room 2-5.
    EXPECT_TRUE(session_->textContains("Room 2-1")) << session_->text();
    EXPECT_TRUE(session_->textContains("Room 2-5")) << session_->text();
    session_->keys("Escape");
    ASSERT_TRUE(finished()) << session_->text();
    expectRestored();
}

TEST_F(TmuxProgram, CtrlZInTheBoardViewStopsTheMouseUntilFg) {
    if (testing::runCommand("command -v bash >/dev/null 2>&1").status != 0) GTEST_SKIP() << "needs bash for job control";
    testing::addWalkWorlds(folder_);
    session_ = std::make_unique<TmuxSession>("cd " + shellQuote(folder_.path().string()) +
                                             " && env PS1='$ ' bash --norc --noprofile -i");
    ASSERT_TRUE(session_->started());
    ASSERT_TRUE(session_->textContains("$"));
    session_->literal("env " + std::string(kTrueColour) + " " + shellQuote(BOARDATLAS_BINARY));
    session_->keys("Enter");
    ASSERT_TRUE(titleShown()) << session_->text();
    openBoardView();
    ASSERT_TRUE(waitUntil([&] { return mouseModes() == "11"; })) << mouseModes();

    session_->keys("C-z");
    ASSERT_TRUE(session_->textContains("Stopped")) << session_->text();
    EXPECT_EQ(mouseModes(), "00") << "the shell got the terminal with the mouse reported";

    session_->literal("fg");
    session_->keys("Enter");
    ASSERT_TRUE(session_->textContains("Esc Map")) << session_->text();
    EXPECT_TRUE(waitUntil([&] { return mouseModes() == "11"; })) << "not reported again after fg";

    session_->keys("Escape");
    ASSERT_TRUE(titleShown()) << session_->text();
    EXPECT_TRUE(waitUntil([&] { return mouseModes() == "00"; }));
    session_->keys("Escape");
    ASSERT_TRUE(waitUntil([&] { return session_->format("#{alternate_on}") == "0"; })) << session_->text();
    EXPECT_EQ(mouseModes(), "00");
}

TEST_F(TmuxProgram, ContinuedAfterAStopFromOutsideItRepaintsEverything) {
    start(kTrueColour);
    ASSERT_TRUE(titleShown());
    ASSERT_TRUE(screenDrawn()) << mismatch_;
    const ScreenRows before = testing::visible(session_->cells());
    const pid_t pid = programPid();
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    // Something else writes over the screen while the program is stopped.
    {
        std::ofstream tty(session_->format("#{pane_tty}"));
        tty << "\x1b[2J\x1b[5;5HSCRIBBLE";
    }
    ASSERT_TRUE(session_->textContains("SCRIBBLE"));
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    EXPECT_TRUE(waitUntil([&] { return testing::visible(session_->cells()) == before; })) << session_->text();
    session_->keys("Escape");
    ASSERT_TRUE(finished());
    EXPECT_EQ(exitStatus(), 0);
    expectRestored();
}

// After frames that scrolled within margins and drew in the DEC graphics set,
// the terminal is left with margins round the whole screen and letters
// drawn as letters.
TEST_F(TmuxProgram, ScrollMarginsAndCharacterSetAreResetOnLeaving) {
    testing::addWalkWorlds(folder_);
    start(kTrueColour);
    ASSERT_TRUE(titleShown());
    session_->keys("L");
    ASSERT_TRUE(session_->textContains("Select a file:"));
    session_->keys("Enter");
    ASSERT_TRUE(session_->textContains("Room 1-1")) << session_->text();
    session_->keys("Down");
    ASSERT_TRUE(session_->textContains("Room 3-1")) << session_->text();
    const std::string height = session_->format("#{pane_height}");
    ASSERT_TRUE(waitUntil([&] { return session_->format("#{scroll_region_upper}") == "1"; }))
        << "the move did not scroll within margins";
    session_->keys("Escape");
    ASSERT_TRUE(finished()) << session_->text();
    EXPECT_EQ(exitStatus(), 0);
    expectRestored();
    EXPECT_EQ(session_->format("#{scroll_region_upper} #{scroll_region_lower}"),
              "0 " + std::to_string(std::stoi(height) - 1));
    const ScreenRows rows = session_->cells();
    bool letters = false;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        letters = letters || testing::rowText(rows, row).find("AFTER-MARK lines back in letters") != std::string::npos;
    }
    EXPECT_TRUE(letters) << "text after the program is drawn in the graphics set";
}

TEST_F(TmuxProgram, OutputThatIsNotATerminalIsRefused) {
    start("TERM=xterm", "> out 2> err");
    ASSERT_TRUE(finished());
    EXPECT_EQ(exitStatus(), 1);
    const std::string error = readFile(file("err"));
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_NE(error.find("terminal"), std::string::npos) << error;
    EXPECT_EQ(readFile(file("out")), "");
    expectRestored();
}

TEST_F(TmuxProgram, BoardNamesWithEscapeSequencesShowAsGlyphs) {
    testing::TestWorld world;
    world.title = "\x1b]0;OWNED\x07";
    world.boards = {testing::board("Title"), testing::board("\x1b]2;PWNED\x07\x1b[2J")};
    world.startBoard = 1;
    folder_.add("EVIL.ZZT", world);
    start(kTrueColour);
    ASSERT_TRUE(titleShown());
    const std::string paneTitle = session_->format("#{pane_title}");

    session_->keys("l");
    ASSERT_TRUE(session_->textContains("EVIL")) << session_->text();
    session_->keys("Enter");
    ASSERT_TRUE(session_->textContains("\u2190]2;PWNED")) << session_->text();
    EXPECT_EQ(session_->row(1), kTitle) << "the screen was cleared or moved";
    EXPECT_EQ(session_->format("#{pane_title}"), paneTitle);
    EXPECT_EQ(session_->format("#{alternate_on}"), "1");
    session_->keys("Escape");
    ASSERT_TRUE(finished());
    EXPECT_EQ(exitStatus(), 0);
    expectRestored();
}

TEST(TerminalProgram, InputThatIsNotATerminalIsRefused) {
    const testing::CommandResult result =
        testing::runCommand(shellQuote(BOARDATLAS_BINARY) + " < /dev/null 2>&1 > /dev/null");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    EXPECT_NE(result.output.find("interactive terminal"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace ba
