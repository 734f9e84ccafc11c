#include "support/tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "support/utf8.h"

namespace ba::testing {

namespace {

// The rows of `screen`, each as far as it was written (a capture leaves out
// the cells at the end of a row that were never written).
ScreenRows rowsOf(const TerminalScreen& screen) {
    ScreenRows rows(static_cast<std::size_t>(screen.rows()));
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = 1; column <= screen.reach(row); ++column)
            rows[static_cast<std::size_t>(row - 1)].push_back(screen.at(row, column));
    }
    return rows;
}

}  // namespace

std::string shellQuote(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool haveTmux() { return runCommand("command -v tmux >/dev/null 2>&1").status == 0; }

bool waitUntil(const std::function<bool()>& done, int millis) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    // Each look starts a shell and a tmux client: after the first tries the
    // looks come further apart, so that many tests waiting at once do not
    // load the machine they wait on.
    int pause = 10;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        pause = std::min(pause * 3 / 2, 100);
    }
}

ScreenRows visible(ScreenRows rows) {
    for (auto& row : rows) {
        for (ScreenCell& cell : row) {
            if (cell.glyph == U' ' || cell.glyph == U'\u00a0') {
                cell.glyph = U' ';
                cell.foreground = -2;
            }
        }
    }
    return rows;
}

std::string rowText(const ScreenRows& rows, std::size_t row) {
    std::string out;
    if (row < rows.size()) {
        for (const ScreenCell& cell : rows[row]) out += utf8(cell.glyph);
    }
    return out;
}

TmuxSession::TmuxSession(const std::string& command, int columns, int rows) {
    // Unique across the processes of parallel suites (and two build folders'
    // suites at once), and across a process id used again after a test
    // process that died left its server behind.
    static std::atomic<int> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    socket_ = "boardatlas-test-" + std::to_string(getpid()) + "-" +
              std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) + "-" +
              std::to_string(counter++);
    started_ = tmux("new-session -d -s main -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
                    shellQuote(command))
                   .status == 0;
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

CommandResult TmuxSession::tmux(const std::string& arguments) const {
    return runCommand("env -u TMUX tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>/dev/null");
}

std::string TmuxSession::text() const { return tmux("capture-pane -p -t main").output; }

ScreenRows TmuxSession::cells() const {
    const std::string size = format("#{pane_height} #{pane_width}");
    int rows = 0, columns = 0;
    if (std::sscanf(size.c_str(), "%d %d", &rows, &columns) != 2 || rows <= 0 || columns <= 0) return {};
    TerminalScreen screen(rows, columns, ScreenReading::Capture);
    screen.feed(tmux("capture-pane -p -e -N -t main").output);
    return rowsOf(screen);
}

std::string TmuxSession::row(int number) const { return rowText(cells(), static_cast<std::size_t>(number - 1)); }

std::string TmuxSession::format(const std::string& what) const {
    std::string out = tmux("display-message -p -t main " + shellQuote(what)).output;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

void TmuxSession::keys(const std::string& names) const { tmux("send-keys -t main " + names); }

void TmuxSession::literal(const std::string& text) const { tmux("send-keys -t main -l " + shellQuote(text)); }

void TmuxSession::resize(int columns, int rows) const {
    tmux("resize-window -t main -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

bool TmuxSession::textContains(const std::string& part, int millis) const {
    return waitUntil([&] { return text().find(part) != std::string::npos; }, millis);
}

}  // namespace ba::testing
