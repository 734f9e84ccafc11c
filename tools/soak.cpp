// soak: runs the real program in a pseudo-terminal for a set time, typing
// random keys and changing the terminal's size, and reports crashes, hangs
// and the growth of the program's memory.
//
//   soak --program build/boardatlas [--seconds 600] [--worlds ../shared/worlds]
//        [--seed N] [--keep-log FILE] [--memory-check off]
//
// The program runs in a fresh folder holding links to every world found under
// --worlds, a FIFO, a folder and a dangling link named like worlds. Keys are
// the terminal's own sequences (cursor keys in both forms, Home, End, PgUp,
// PgDn, function keys, modified keys), letters with B and L often among them,
// Enter, space, control characters, UTF-8 characters and junk; never a lone
// Esc or Ctrl-C, so one process lives through the whole run and its memory can
// be watched. At the end Esc must close it with status 0 and the terminal put
// back (main screen, visible cursor).
//
// A hang: no output within 5 s of a resize (every resize must repaint).
// Memory: the resident size at the end may exceed the one after the first
// tenth of the run by at most 1 MiB or 5 %, whichever is more. Judge memory on
// a build without sanitizers: AddressSanitizer's quarantine grows by design
// (use --memory-check off with such a build; crashes and hangs still count).
//
// Exit status 0 when nothing was found, 1 otherwise.

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/hostile_folder.h"
#include "support/pseudo_terminal.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string program;
    double seconds = 600;
    std::string worlds = "../shared/worlds";
    unsigned seed = 0;
    std::string log;
    bool memoryCheck = true;
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: soak --program PATH [--seconds N] [--worlds DIR] [--seed N] [--keep-log FILE]"
                 " [--memory-check off]\n");
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    options.seed = static_cast<unsigned>(std::random_device{}());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) usage();
        const std::string value = argv[++i];
        if (arg == "--program") {
            options.program = value;
        } else if (arg == "--seconds") {
            options.seconds = std::atof(value.c_str());
        } else if (arg == "--worlds") {
            options.worlds = value;
        } else if (arg == "--seed") {
            options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (arg == "--keep-log") {
            options.log = value;
        } else if (arg == "--memory-check") {
            options.memoryCheck = value != "off";
        } else {
            usage();
        }
    }
    if (options.program.empty()) usage();
    return options;
}

// The folder the program runs in: links to the worlds, and the entries named
// like worlds that are none (support/hostile_folder.h).
class Stage {
public:
    explicit Stage(const fs::path& worlds) : folder_("boardatlas-soak") {
        const auto isWorld = [](const std::string& name) {
            return name.size() >= 4 && (name.substr(name.size() - 4) == ".ZZT" || name.substr(name.size() - 4) == ".zzt");
        };
        worldCount_ = static_cast<int>(ba::testing::linkFilesInto(worlds, folder_.path(), isWorld).size());
        ba::testing::addNonWorldEntries(folder_.path());
    }
    const fs::path& path() const { return folder_.path(); }
    int worldCount() const { return worldCount_; }

private:
    ba::testing::TempFolder folder_;
    int worldCount_ = 0;
};

class Keys {
public:
    explicit Keys(unsigned seed) : random_(seed) {}

    std::string next() {
        static const std::vector<std::string> named = {
            "\x1b[A",    "\x1b[B",    "\x1b[C",    "\x1b[D",    "\x1bOA",    "\x1bOB",    "\x1bOC",     "\x1bOD",
            "\x1b[H",    "\x1b[F",    "\x1b[1~",   "\x1b[4~",   "\x1b[5~",   "\x1b[6~",   "\x1b[2~",    "\x1b[3~",
            "\x1b[7~",   "\x1b[8~",   "\x1bOH",    "\x1bOF",    "\x1bOP",    "\x1bOQ",    "\x1b[15~",   "\x1b[24~",
            "\x1b[[A",   "\x1b[1;5A", "\x1b[1;2B", "\x1b[1;3C", "\x1b[5;5~", "\x1b[Z",    "\x1b[201~", "\x1b[200~bl B\x1b[A\r\x1b[201~",
            "\r",        "\n",        " ",         "\x7f",      "\t"};
        const int roll = pick(1000);
        if (roll < 450) return named[static_cast<std::size_t>(pick(static_cast<int>(named.size())))];
        if (roll < 560) {
            static const char often[] = {'b', 'B', 'l', 'L'};
            return std::string(1, often[pick(4)]);
        }
        if (roll < 760) return std::string(1, static_cast<char>(33 + pick(94)));
        if (roll < 840) {
            // Control characters, but not Esc (it ends the program from the
            // map) nor Ctrl-C and Ctrl-\ (they end it as signals).
            int c;
            do c = pick(32);
            while (c == 3 || c == 27 || c == 28);
            return std::string(1, static_cast<char>(c));
        }
        if (roll < 880) {
            static const std::vector<std::string> utf8 = {"\xc3\xa9", "\xe2\x98\xba", "\xe2\x96\x91", "\xf0\x9f\x98\x80",
                                                          "\xc2\xa3"};
            return utf8[static_cast<std::size_t>(pick(static_cast<int>(utf8.size())))];
        }
        if (roll < 930) {
            // Sequences nobody defined, replies a terminal may send, cut-off UTF-8.
            static const std::vector<std::string> junk = {"\x1b[999;999~", "\x1b[?1;2c", "\x1b[12;40R", "\x1b[1;2;3;4;5q",
                                                          "\x1bO9z",       "\xe2\x98",   "\x1b[<0;10;5M", "\x1b]0;t\x07"};
            return junk[static_cast<std::size_t>(pick(static_cast<int>(junk.size())))];
        }
        if (roll < 960) {
            std::string bytes(static_cast<std::size_t>(1 + pick(6)), '\0');
            for (char& c : bytes) c = static_cast<char>(0x80 + pick(128));
            return bytes;
        }
        // A paste-like burst of several keys in one write.
        std::string burst;
        for (int n = 1 + pick(8); n > 0; --n) burst += named[static_cast<std::size_t>(pick(static_cast<int>(named.size())))];
        return burst;
    }

    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

private:
    std::mt19937 random_;
};

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

std::string processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    std::string state = close != std::string::npos && close + 2 < text.size() ? text.substr(close + 2, 1) : "?";
    std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
    std::string channel;
    std::getline(wchan, channel);
    return state + (channel.empty() ? "" : " in " + channel);
}

std::string printable(const std::string& bytes) {
    std::ostringstream out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 33 && b < 127) {
            out << c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out << hex;
        }
    }
    return out.str();
}

// The program under test and when it started.
struct Child {
    std::unique_ptr<ba::testing::PtyProgram> program;
    Clock::time_point started;

    int terminal() const { return program->terminal().controller(); }
};

Child launch(const Options& options, const fs::path& folder, winsize size) {
    ba::testing::ProgramLaunch launch;
    launch.path = options.program;
    launch.folder = folder;
    launch.setEnvironment = {{"TERM", "xterm-256color"}};
    launch.unsetEnvironment = {"COLORTERM"};
    Child child;
    child.program = std::make_unique<ba::testing::PtyProgram>(launch, size.ws_row, size.ws_col);
    // Keys are written without waiting: a program that stops reading is a
    // hang to report, not a reason for the soak to stop.
    ::fcntl(child.terminal(), F_SETFL, ::fcntl(child.terminal(), F_GETFL) | O_NONBLOCK);
    child.started = Clock::now();
    return child;
}

}  // namespace

// The whole run; main() turns what it throws into exit status 2.
int soak(int argc, char** argv) {
    const Options options = parse(argc, argv);
    const std::string program = fs::absolute(options.program).string();
    Options run = options;
    run.program = program;
    if (::access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "soak: %s is not a program\n", program.c_str());
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN);

    const Stage stage(options.worlds);
    std::printf("soak: %s for %.0f s, seed %u, %d worlds from %s\n", program.c_str(), options.seconds, options.seed,
                stage.worldCount(), options.worlds.c_str());
    if (stage.worldCount() == 0) std::printf("soak: no worlds found; the program runs on an empty folder\n");
    std::fflush(stdout);

    Keys keys(options.seed);
    std::deque<std::string> recent;  // the last keys sent, for a report
    std::ofstream log;
    if (!options.log.empty()) log.open(options.log, std::ios::binary);

    winsize size{25, 80, 0, 0};
    Child child = launch(run, stage.path(), size);
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::milliseconds(static_cast<long long>(options.seconds * 1000));
    Clock::time_point nextKey = start + std::chrono::milliseconds(300);
    Clock::time_point nextResize = start + std::chrono::seconds(2);
    Clock::time_point nextSample = start;
    Clock::time_point lastOutput = start;
    Clock::time_point resizedAt{};
    bool awaitingRepaint = false;

    long keysSent = 0;
    long resizes = 0;
    long crashes = 0;
    long hangs = 0;
    long unexpectedExits = 0;
    std::uint64_t outputBytes = 0;
    std::vector<std::pair<double, long>> samples;  // seconds into the process, resident kB

    auto report = [&](const std::string& what) {
        std::printf("soak: %s at %.1f s; the last keys sent:\n", what.c_str(),
                    std::chrono::duration<double>(Clock::now() - start).count());
        for (const std::string& key : recent) std::printf("    %s\n", printable(key).c_str());
        std::fflush(stdout);
    };

    std::string chunk;
    auto drain = [&](int timeoutMs) {
        chunk.clear();
        const long n = child.program->terminal().receive(chunk, timeoutMs);
        if (n <= 0) return;
        outputBytes += static_cast<std::uint64_t>(n);
        lastOutput = Clock::now();
        awaitingRepaint = false;
    };

    // Returns false when the child is gone (and says how).
    auto checkAlive = [&]() {
        const std::optional<int> ended = child.program->ended();
        if (!ended) return true;
        const int status = *ended;
        if (WIFSIGNALED(status)) {
            ++crashes;
            report("CRASH: the program died of signal " + std::to_string(WTERMSIG(status)) + " (" +
                   strsignal(WTERMSIG(status)) + ")");
        } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            ++crashes;
            report("CRASH: the program exited with status " + std::to_string(WEXITSTATUS(status)));
        } else {
            ++unexpectedExits;
            report("UNEXPECTED EXIT: the program ended with status 0 without Esc");
        }
        return false;
    };

    auto restart = [&]() {
        child.program.reset();
        samples.clear();
        size = {25, 80, 0, 0};
        child = launch(run, stage.path(), size);
        awaitingRepaint = false;
        lastOutput = Clock::now();
    };

    while (Clock::now() < end) {
        drain(1);
        const Clock::time_point now = Clock::now();
        if (!checkAlive()) {
            restart();
            continue;
        }
        if (awaitingRepaint && now - resizedAt > std::chrono::seconds(5)) {
            ++hangs;
            report("HANG: no output within 5 s of a resize; the program is " + processState(child.program->pid()));
            child.program->kill();
            restart();
            continue;
        }
        if (now >= nextSample) {
            const long kb = residentKb(child.program->pid());
            if (kb > 0) samples.emplace_back(std::chrono::duration<double>(now - child.started).count(), kb);
            nextSample = now + std::chrono::seconds(1);
        }
        if (now >= nextResize) {
            winsize next = size;
            while (next.ws_row == size.ws_row && next.ws_col == size.ws_col) {
                if (keys.pick(3) == 0) {
                    next.ws_row = 25;
                    next.ws_col = 80;
                } else {
                    next.ws_row = static_cast<unsigned short>(8 + keys.pick(60));
                    next.ws_col = static_cast<unsigned short>(30 + keys.pick(190));
                }
            }
            size = next;
            child.program->terminal().resize(size.ws_row, size.ws_col);
            ++resizes;
            resizedAt = now;
            awaitingRepaint = true;
            nextResize = now + std::chrono::milliseconds(1000 + keys.pick(4000));
        }
        if (now >= nextKey) {
            const std::string key = keys.next();
            if (::write(child.terminal(), key.data(), key.size()) < 0 && errno != EAGAIN) {
                report("cannot write to the terminal: " + std::string(std::strerror(errno)));
            }
            if (log.is_open()) log << key;
            recent.push_back(key);
            if (recent.size() > 20) recent.pop_front();
            ++keysSent;
            // Mostly quick typing, now and then a pause long enough for a
            // marquee to move.
            nextKey = now + std::chrono::milliseconds(keys.pick(200) == 0 ? 300 + keys.pick(1500) : 1 + keys.pick(10));
        }
    }

    // Close whatever is open and leave: Esc closes a dialog or the notice,
    // the next one ends the program.
    bool endedWell = false;
    std::string tail;
    for (int attempt = 0; attempt < 4 && !endedWell; ++attempt) {
        if (::write(child.terminal(), "\x1b", 1) < 0) break;
        for (int wait = 0; wait < 40; ++wait) {
            child.program->terminal().receive(tail, 25);
            if (tail.size() > 4096) tail.erase(0, tail.size() - 4096);
            if (const std::optional<int> ended = child.program->ended()) {
                const int status = *ended;
                // The last bytes the program wrote.
                while (child.program->terminal().receive(tail, 0) > 0) {
                }
                if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                    endedWell = true;
                } else {
                    ++crashes;
                    report("CRASH: the program did not end cleanly on Esc");
                    attempt = 4;
                }
                break;
            }
        }
    }
    bool restored = endedWell;
    if (endedWell) {
        const std::size_t leave = tail.rfind("\x1b[?1049l");
        const std::size_t cursor = tail.rfind("\x1b[?25h");
        restored = leave != std::string::npos && cursor != std::string::npos;
        if (!restored) report("the terminal was not put back (main screen, visible cursor) after Esc");
    } else if (crashes == 0) {
        ++hangs;
        report("HANG: Esc did not end the program; it is " + processState(child.program->pid()));
        child.program->kill();
    }
    child.program.reset();

    // Memory: the last tenth of the run against the first tenth after start-up.
    long baseline = -1;
    long final = -1;
    long peak = 0;
    if (!samples.empty()) {
        const double life = samples.back().first;
        for (const auto& [when, kb] : samples) {
            peak = std::max(peak, kb);
            if (when >= life * 0.1 && when <= life * 0.2) baseline = std::max(baseline, kb);
            if (when >= life * 0.9) final = std::max(final, kb);
        }
        if (baseline < 0) baseline = samples.front().second;
        if (final < 0) final = samples.back().second;
    }
    const long growth = final - baseline;
    const long allowed = std::max(1024L, baseline / 20);
    const bool flat = !options.memoryCheck || samples.size() < 5 || growth <= allowed;
    const double life = samples.empty() ? 0 : samples.back().first;

    std::printf("soak: %ld keys, %ld resizes, %.1f MB of output\n", keysSent, resizes,
                static_cast<double>(outputBytes) / 1e6);
    std::printf("soak: resident memory over the last %.0f s of one process: %ld kB after start-up, %ld kB at the end, "
                "%ld kB at most (growth %ld kB, allowed %ld kB)\n",
                life, baseline, final, peak, growth, allowed);
    std::printf("soak: %ld crash(es), %ld hang(s), %ld unexpected exit(s), memory %s, terminal %s\n", crashes, hangs,
                unexpectedExits, !options.memoryCheck ? "not judged" : flat ? "flat" : "GROWING",
                restored ? "restored" : "NOT RESTORED");
    const bool ok = crashes == 0 && hangs == 0 && unexpectedExits == 0 && flat && restored;
    std::printf("soak: %s (seed %u)\n", ok ? "nothing found" : "FAILED", options.seed);
    return ok ? 0 : 1;
}

int main(int argc, char** argv) {
    try {
        return soak(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soak: %s\n", error.what());
        return 2;
    }
}
