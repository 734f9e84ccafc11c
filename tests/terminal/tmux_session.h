#pragma once
// Runs a command in a detached tmux session of its own (its own server
// socket, so tests can run side by side) and reads back what the terminal
// shows: text, colours per cell, cursor and alternate-screen state.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace ba::testing {

inline std::string shellQuote(const std::string& text) {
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

// Runs a shell command line; its standard output, and the exit status.
struct CommandResult {
    std::string output;
    int status = -1;
};

inline CommandResult runCommand(const std::string& command) {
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

inline bool haveTmux() { return runCommand("command -v tmux >/dev/null 2>&1").status == 0; }

// Polls `done` every 20 ms for up to `millis`.
inline bool waitUntil(const std::function<bool()>& done, int millis = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// One cell of a captured pane. Colours: -1 default, 0x1000000 | rgb for
// 24-bit, 0x2000000 | n for 256-colour entries, 0x3000000 | n for the
// sixteen standard colours.
struct ScreenCell {
    std::string glyph;  // one character as UTF-8
    int foreground = -1;
    int background = -1;
};

using ScreenRows = std::vector<std::vector<ScreenCell>>;

inline bool operator==(const ScreenCell& a, const ScreenCell& b) {
    return a.glyph == b.glyph && a.foreground == b.foreground && a.background == b.background;
}

// The cells as the eye sees them: a blank shows no foreground colour.
inline ScreenRows visible(ScreenRows rows) {
    for (auto& row : rows) {
        for (ScreenCell& cell : row) {
            if (cell.glyph == " " || cell.glyph == "\u00a0") {
                cell.glyph = " ";
                cell.foreground = -2;
            }
        }
    }
    return rows;
}

// Reads `capture-pane -p -e -N` output into cells.
inline ScreenRows parseCapture(const std::string& text) {
    ScreenRows rows(1);
    int foreground = -1, background = -1;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '\n') {
            rows.emplace_back();
            ++i;
        } else if (b == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
            std::size_t k = i + 2;
            std::vector<int> p{0};
            while (k < text.size() && ((text[k] >= '0' && text[k] <= '9') || text[k] == ';' || text[k] == ':')) {
                if (text[k] == ';' || text[k] == ':') {
                    p.push_back(0);
                } else {
                    p.back() = p.back() * 10 + (text[k] - '0');
                }
                ++k;
            }
            if (k < text.size() && text[k] == 'm') {
                for (std::size_t j = 0; j < p.size(); ++j) {
                    const int n = p[j];
                    if (n == 0) {
                        foreground = background = -1;
                    } else if (n >= 30 && n <= 37) {
                        foreground = 0x3000000 | (n - 30);
                    } else if (n >= 90 && n <= 97) {
                        foreground = 0x3000000 | (n - 90 + 8);
                    } else if (n == 39) {
                        foreground = -1;
                    } else if (n >= 40 && n <= 47) {
                        background = 0x3000000 | (n - 40);
                    } else if (n >= 100 && n <= 107) {
                        background = 0x3000000 | (n - 100 + 8);
                    } else if (n == 49) {
                        background = -1;
                    } else if ((n == 38 || n == 48) && j + 1 < p.size()) {
                        int colour = -1;
                        if (p[j + 1] == 2 && j + 4 < p.size()) {
                            colour = 0x1000000 | (p[j + 2] << 16) | (p[j + 3] << 8) | p[j + 4];
                            j += 4;
                        } else if (p[j + 1] == 5 && j + 2 < p.size()) {
                            colour = 0x2000000 | p[j + 2];
                            j += 2;
                        }
                        (n == 38 ? foreground : background) = colour;
                    }
                }
            }
            i = k + 1;
        } else {
            std::size_t length = 1;
            if (b >= 0xF0) {
                length = 4;
            } else if (b >= 0xE0) {
                length = 3;
            } else if (b >= 0xC0) {
                length = 2;
            }
            rows.back().push_back({text.substr(i, length), foreground, background});
            i += length;
        }
    }
    return rows;
}

inline std::string rowText(const ScreenRows& rows, std::size_t row) {
    std::string out;
    if (row < rows.size()) {
        for (const ScreenCell& cell : rows[row]) out += cell.glyph;
    }
    return out;
}

class TmuxSession {
public:
    // Starts `command` (a shell command line) in a new session of the given size.
    TmuxSession(const std::string& command, int columns = 80, int rows = 25) {
        static std::atomic<int> counter{0};
        socket_ = "boardatlas-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        started_ = tmux("new-session -d -s main -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
                        shellQuote(command))
                       .status == 0;
    }

    ~TmuxSession() { tmux("kill-server"); }

    bool started() const { return started_; }

    CommandResult tmux(const std::string& arguments) const {
        return runCommand("env -u TMUX tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>/dev/null");
    }

    // The pane's text, one line per row.
    std::string text() const { return tmux("capture-pane -p -t main").output; }
    ScreenRows cells() const { return parseCapture(tmux("capture-pane -p -e -N -t main").output); }
    std::string row(int number) const { return rowText(cells(), static_cast<std::size_t>(number - 1)); }

    // A tmux format such as "#{alternate_on}" for the pane.
    std::string format(const std::string& what) const {
        std::string out = tmux("display-message -p -t main " + shellQuote(what)).output;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }

    // Keys by tmux's names (Up, PgUp, F1, C-c, Escape, ...), or literal text.
    void keys(const std::string& names) const { tmux("send-keys -t main " + names); }
    void literal(const std::string& text) const { tmux("send-keys -t main -l " + shellQuote(text)); }

    void resize(int columns, int rows) const {
        tmux("resize-window -t main -x " + std::to_string(columns) + " -y " + std::to_string(rows));
    }

    bool textContains(const std::string& part, int millis = 5000) const {
        return waitUntil([&] { return text().find(part) != std::string::npos; }, millis);
    }

private:
    std::string socket_;
    bool started_ = false;
};

}  // namespace ba::testing
