#pragma once
// Runs a command in a detached tmux session of its own (its own server
// socket, so tests can run side by side) and reads back what the terminal
// shows: text, colours per cell (through TerminalScreen), cursor and
// alternate-screen state. Also the small shell helpers that go with it.

#include <functional>
#include <string>
#include <vector>

#include "support/terminal_screen.h"

namespace ba::testing {

// `text` in single quotes for sh, its own single quotes escaped.
std::string shellQuote(const std::string& text);

// A shell command line's standard output, and its exit status (-1 when it
// did not exit normally).
struct CommandResult {
    std::string output;
    int status = -1;
};

// Runs `command` through sh and waits for it.
CommandResult runCommand(const std::string& command);

// True when a tmux program is on the PATH.
bool haveTmux();

// How long a test waits for what it expects before it gives up: far longer
// than it ever takes, so that a loaded machine (a parallel suite, a sanitizer
// build) slows a test down without failing it.
inline constexpr int kPatienceMillis = 60000;

// Polls `done` (every 10 ms at first, every 100 ms after a while) for up to
// `millis`; true once it held.
bool waitUntil(const std::function<bool()>& done, int millis = kPatienceMillis);

// The cells of a captured pane, row by row from the top.
using ScreenRows = std::vector<std::vector<ScreenCell>>;

// The cells as the eye sees them: a blank (space or no-break space) shows a
// space and no foreground colour (-2).
ScreenRows visible(ScreenRows rows);

// The glyphs of row `row` (0-based) as UTF-8; "" past the last row.
std::string rowText(const ScreenRows& rows, std::size_t row);

class TmuxSession {
public:
    // Starts `command` (a shell command line) in a new session of the given size.
    explicit TmuxSession(const std::string& command, int columns = 80, int rows = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // True when tmux took the command.
    bool started() const { return started_; }

    // Runs tmux with `arguments` against this session's server.
    CommandResult tmux(const std::string& arguments) const;

    // The pane's text, one line per row.
    std::string text() const;
    // The pane's cells at its present size, with their colours.
    ScreenRows cells() const;
    // The glyphs of row `number` (1-based).
    std::string row(int number) const;

    // A tmux format such as "#{alternate_on}" for the pane.
    std::string format(const std::string& what) const;

    // Sends keys by tmux's names (Up, PgUp, F1, C-c, Escape, ...).
    void keys(const std::string& names) const;
    // Sends `text` as it stands.
    void literal(const std::string& text) const;
    // Resizes the window to `columns` x `rows`.
    void resize(int columns, int rows) const;
    // Waits up to `millis` for `part` to appear in text().
    bool textContains(const std::string& part, int millis = kPatienceMillis) const;

private:
    std::string socket_;
    bool started_ = false;
};

}  // namespace ba::testing
