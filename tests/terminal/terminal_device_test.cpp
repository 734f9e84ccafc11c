// The terminal device on a pseudo-terminal: settings, screen modes, keys,
// sleeping polls, frames, signals and the fatal-error message.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

#include "console/keys.h"
#include "terminal/terminal_device.h"
#include "terminal/terminal_pty.h"
#include "terminal/signal_watch.h"
#include "console/text_screen.h"

namespace ba {
namespace {

using testing::Pty;

bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

termios settingsOf(int fd) {
    termios t{};
    tcgetattr(fd, &t);
    return t;
}

// The time of day `hundredths` from now.
std::int32_t inHundredths(TerminalDevice& device, std::int32_t hundredths) {
    return (device.hundredthsSinceMidnight() + hundredths) % kHundredthsPerDay;
}

// Hundredths from `from` on to `to` across midnight.
std::int32_t hundredthsBetween(std::int32_t from, std::int32_t to) {
    return ((to - from) % kHundredthsPerDay + kHundredthsPerDay) % kHundredthsPerDay;
}

// Polls until a key comes, for up to a minute (far longer than a typed key
// ever takes to arrive, however loaded the machine).
std::string pollUntilKey(TerminalDevice& device) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < end) {
        std::string key = device.pollKey(inHundredths(device, 1));
        if (!key.empty()) return key;
    }
    return {};
}

Page blankPage() {
    Page page{};
    for (std::size_t i = 0; i < page.size(); i += 2) {
        page[i] = ' ';
        page[i + 1] = 0x07;
    }
    return page;
}

TEST(TerminalDevice, RawWhileRunningAndRestoredExactlyAfterwards) {
    Pty pty;
    const termios before = settingsOf(pty.terminal());
    {
        TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::TrueColour);
        const termios raw = settingsOf(pty.terminal());
        EXPECT_FALSE(raw.c_lflag & ICANON);
        EXPECT_FALSE(raw.c_lflag & ECHO);
        EXPECT_TRUE(raw.c_lflag & ISIG) << "Ctrl-C and Ctrl-Z must stay signals";
        EXPECT_FALSE(raw.c_iflag & ICRNL);
        EXPECT_FALSE(raw.c_iflag & IXON);
        EXPECT_FALSE(raw.c_oflag & OPOST);
        device.showFrame(blankPage(), false);
    }
    EXPECT_TRUE(sameSettings(settingsOf(pty.terminal()), before));
    const std::string out = pty.output();
    EXPECT_EQ(out.find("\x1b[?1049h"), 0u) << "alternate screen first";
    EXPECT_NE(out.find("\x1b[?25l"), std::string::npos) << "cursor hidden";
    const std::size_t leave = out.rfind("\x1b[?1049l");
    ASSERT_NE(leave, std::string::npos) << "main screen back";
    EXPECT_GT(out.rfind("\x1b[?25h"), out.rfind("\x1b[?25l")) << "cursor shown again";
    EXPECT_GT(out.rfind("\x1b[0m"), out.rfind("\x1b[0;")) << "colours reset at the end";
    EXPECT_EQ(leave + std::strlen("\x1b[?1049l"), out.size()) << "nothing after leaving";
}

TEST(TerminalDevice, TypedBytesArriveAsKeyStrings) {
    Pty pty;
    TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::Standard16);
    pty.type("\x1b[Ab\x1b[1;5D\r");
    EXPECT_EQ(pollUntilKey(device), keys::Up);
    // Waiting keys come at once, even from a poll that could wait all day.
    EXPECT_EQ(device.pollKey(std::nullopt), "b");
    EXPECT_EQ(device.pollKey(std::nullopt), keys::extended(115));
    EXPECT_EQ(device.pollKey(std::nullopt), keys::Enter);
    pty.type("\x1b");
    EXPECT_EQ(pollUntilKey(device), keys::Esc);
}

TEST(TerminalDevice, AnIdlePollSleepsUntilItsWakeTime) {
    Pty pty;
    TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::Standard16);
    // Waking early is never right. Waking late can also come from a loaded
    // machine that ran the test late, so each wait is tried a few times and
    // the best try counts: a poll that sleeps on past its time every time
    // still fails.
    constexpr int kTries = 5;
    for (const std::int32_t ahead : {1, 2, 7, 15}) {
        std::int32_t best = kHundredthsPerDay;
        for (int attempt = 0; attempt < kTries && best >= ahead + 50; ++attempt) {
            const std::int32_t start = device.hundredthsSinceMidnight();
            const std::int32_t wakeBy = (start + ahead) % kHundredthsPerDay;
            EXPECT_EQ(device.pollKey(wakeBy), "");
            const std::int32_t woke = hundredthsBetween(start, device.hundredthsSinceMidnight());
            EXPECT_GE(woke, ahead) << "woke before its time";
            best = std::min(best, woke);
        }
        EXPECT_LT(best, ahead + 50) << "slept on past its time, " << kTries << " times out of " << kTries;
    }
    // A wake time already passed gives "" at once.
    std::int32_t best = kHundredthsPerDay;
    for (int attempt = 0; attempt < kTries && best >= 10; ++attempt) {
        const std::int32_t start = device.hundredthsSinceMidnight();
        EXPECT_EQ(device.pollKey((start + kHundredthsPerDay - 30) % kHundredthsPerDay), "");
        best = std::min(best, hundredthsBetween(start, device.hundredthsSinceMidnight()));
    }
    EXPECT_LT(best, 10) << "a wake time already passed still slept, " << kTries << " times out of " << kTries;
}

TEST(TerminalDevice, WithoutAWakeTimeAPollSleepsUntilAKey) {
    Pty pty;
    TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::Standard16);
    // The time is taken before the typist starts, so that its pause is all
    // within the measured wait however late this thread runs.
    const std::int32_t start = device.hundredthsSinceMidnight();
    std::thread typist([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pty.type("x");
    });
    const std::string key = device.pollKey(std::nullopt);
    const std::int32_t woke = hundredthsBetween(start, device.hundredthsSinceMidnight());
    typist.join();
    EXPECT_EQ(key, "x");
    EXPECT_GE(woke, 25) << "returned before the key came";

    // A lone Esc still comes once its short wait is over: the poll that got
    // its byte may give "" first, but no poll sleeps on for want of a key.
    pty.type("\x1b");
    std::string esc;
    for (int poll = 0; poll < 3 && esc.empty(); ++poll) esc = device.pollKey(std::nullopt);
    EXPECT_EQ(esc, keys::Esc);
}

TEST(TerminalDevice, UnchangedFramesSendNothing) {
    Pty pty;
    TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::TrueColour);
    Page page = blankPage();
    device.showFrame(page, true);
    const std::uint64_t afterFirst = device.bytesSent();
    device.showFrame(page, true);
    device.showFrame(page, true);
    EXPECT_EQ(device.bytesSent(), afterFirst);
    page[static_cast<std::size_t>(cellOffset(10, 10))] = 'x';
    device.showFrame(page, true);
    EXPECT_GT(device.bytesSent(), afterFirst);
    EXPECT_LE(device.bytesSent(), afterFirst + 12);
}

TEST(TerminalDevice, BellIsRateLimited) {
    Pty pty;
    {
        TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::Standard16);
        for (int i = 0; i < 50; ++i) device.bell();
    }
    const std::string out = pty.output();
    const auto bells = std::count(out.begin(), out.end(), '\a');
    EXPECT_GE(bells, 1);
    EXPECT_LE(bells, 2);
}

TEST(TerminalDevice, SignalsAreActedOnAtTheNextPoll) {
    Pty pty;
    SignalWatch signals;
    TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::TrueColour, &signals);
    Page page = blankPage();
    device.showFrame(page, true);

    pty.resize(20, 70);
    std::raise(SIGWINCH);
    EXPECT_EQ(device.pollKey(std::nullopt), "") << "a signal ends a wait without a wake time";
    EXPECT_EQ(device.size(), (TerminalSize{20, 70}));
    EXPECT_NE(pty.output().find("has 70 x 20"), std::string::npos) << "notice shown at once";

    pty.resize(25, 80);
    std::raise(SIGWINCH);
    const std::uint64_t before = device.bytesSent();
    device.pollKey(std::nullopt);
    EXPECT_GT(device.bytesSent(), before + 2000) << "full repaint once large enough";

    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::raise(signal);
        try {
            device.pollKey(std::nullopt);
            ADD_FAILURE() << "signal " << signal << " did not end the poll";
        } catch (const TerminalEnded& ended) {
            EXPECT_EQ(ended.signal(), signal);
        }
    }
}

// Waits until the terminal has something to read (bytes or a hang-up), so
// that a poll that does not wait is sure to find it.
bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 60000) == 1;
}

TEST(TerminalDevice, HangUpEndsTheProgram) {
    Pty pty;
    TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::Standard16);
    pty.hangUp();
    ASSERT_TRUE(readable(pty.terminal()));
    try {
        pollUntilKey(device);
        ADD_FAILURE() << "a terminal that went away was not noticed";
    } catch (const TerminalEnded& ended) {
        EXPECT_EQ(ended.signal(), SIGHUP);
    }
}

TEST(TerminalDevice, PollingWithoutWaitingTakesKeysAndNoticesTheEnd) {
    Pty pty;
    SignalWatch signals;
    TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::Standard16, &signals);
    pty.type("q\x1b[B");
    ASSERT_TRUE(readable(pty.terminal()));
    EXPECT_EQ(device.pollKeyNow(), "q");
    EXPECT_EQ(device.pollKeyNow(), keys::Down) << "the rest of what was read";
    EXPECT_EQ(device.pollKeyNow(), "");

    std::raise(SIGTERM);
    try {
        device.pollKeyNow();
        ADD_FAILURE() << "a termination signal did not end the poll";
    } catch (const TerminalEnded& ended) {
        EXPECT_EQ(ended.signal(), SIGTERM);
    }

    pty.hangUp();
    ASSERT_TRUE(readable(pty.terminal()));
    for (int i = 0; i < 2; ++i) {
        try {
            device.pollKeyNow();
            ADD_FAILURE() << "a terminal that went away was not noticed, poll " << i;
        } catch (const TerminalEnded& ended) {
            EXPECT_EQ(ended.signal(), SIGHUP);
        }
    }
}

TEST(TerminalDevice, FatalMessageIsShownOnTheRestoredTerminalAndWaitsForAKey) {
    Pty pty;
    const termios before = settingsOf(pty.terminal());
    TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::Standard16);
    device.showFrame(blankPage(), false);
    pty.type("\x1b[A");  // one key, several bytes
    device.reportFatal("Illegal function call");
    EXPECT_TRUE(sameSettings(settingsOf(pty.terminal()), before));
    const std::string out = pty.output();
    const std::size_t leave = out.rfind("\x1b[?1049l");
    const std::size_t message = out.find("Illegal function call\r\nHit any key to return to system");
    ASSERT_NE(message, std::string::npos) << out;
    EXPECT_LT(leave, message) << "terminal restored before the message";
    // The key was taken whole: nothing of it is left for the shell.
    pollfd p{pty.terminal(), POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 0), 0);
}

constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";

std::size_t occurrences(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Mouse reports were turned off after they were last turned on, before the
// main screen came back.
void expectMouseOffAtTheEnd(const std::string& out, const char* how) {
    const std::size_t on = out.rfind(kMouseOn);
    ASSERT_NE(on, std::string::npos) << how << ": never turned on";
    const std::size_t off = out.find(kMouseOff, on);
    EXPECT_NE(off, std::string::npos) << how << ": left on";
    EXPECT_LT(off, out.rfind("\x1b[?1049l")) << how << ": turned off after the main screen came back";
}

TEST(TerminalDevice, MouseReportsAreSentOnlyWhenTheyChange) {
    Pty pty;
    {
        TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::Standard16);
        device.showFrame(blankPage(), false);
        device.reportMouse(false);  // already off
        EXPECT_EQ(pty.output().find("\x1b[?1000"), std::string::npos) << "turned off while off";
        device.reportMouse(true);
        device.reportMouse(true);
        const std::string on = pty.output();
        EXPECT_EQ(occurrences(on, kMouseOn), 1u);
        EXPECT_EQ(occurrences(on, kMouseOff), 0u);
        device.reportMouse(false);
        device.reportMouse(false);
        const std::string off = pty.output();
        EXPECT_EQ(occurrences(off, kMouseOn), 1u);
        EXPECT_EQ(occurrences(off, kMouseOff), 1u);
        EXPECT_GT(off.rfind(kMouseOff), off.rfind(kMouseOn));
    }
    // The end turns them off as well, whether or not they were on.
    const std::string out = pty.output();
    EXPECT_EQ(occurrences(out, kMouseOn), 1u);
    EXPECT_LT(out.rfind(kMouseOff), out.rfind("\x1b[?1049l"));
}

TEST(TerminalDevice, ClicksComeOnlyWhileReportedAndOnThePage) {
    Pty pty;
    SignalWatch signals;
    TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::Standard16, &signals);
    device.showFrame(blankPage(), false);
    const std::string click = "\x1b[<0;12;7M\x1b[<0;12;7m";

    pty.type(click + "a");
    EXPECT_EQ(pollUntilKey(device), "a") << "a click while reports are off";

    device.reportMouse(true);
    pty.type(click + "b");
    EXPECT_EQ(pollUntilKey(device), keys::mouseClick(7, 12));
    EXPECT_EQ(pollUntilKey(device), "b");

    // Too small for the page: the notice is shown, so there is nothing to click.
    pty.resize(20, 70);
    std::raise(SIGWINCH);
    EXPECT_EQ(device.pollKey(std::nullopt), "");
    pty.type(click + "c");
    EXPECT_EQ(pollUntilKey(device), "c");
    pty.resize(25, 80);
    std::raise(SIGWINCH);
    EXPECT_EQ(device.pollKey(std::nullopt), "");
    pty.type(click);
    EXPECT_EQ(pollUntilKey(device), keys::mouseClick(7, 12));

    device.reportMouse(false);
    pty.type(click + "d");
    EXPECT_EQ(pollUntilKey(device), "d") << "a click after reports were turned off";
}

TEST(TerminalDevice, MouseReportsAreTurnedOffOnEveryWayOut) {
    struct Ending {
        const char* how;
        std::function<void(TerminalDevice&, Pty&)> end;  // ends the run with the device alive
    };
    const Ending endings[] = {
        {"normal end", [](TerminalDevice&, Pty&) {}},
        {"exception", [](TerminalDevice&, Pty&) { throw std::runtime_error("boom"); }},
        {"termination signal",
         [](TerminalDevice& device, Pty&) {
             std::raise(SIGTERM);
             device.pollKey(std::nullopt);
         }},
        {"fatal message",
         [](TerminalDevice& device, Pty& pty) {
             pty.type("x");
             device.reportFatal("Out of memory");
         }},
    };
    for (const Ending& ending : endings) {
        Pty pty;
        std::string out;
        try {
            SignalWatch signals;
            TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::Standard16, &signals);
            device.showFrame(blankPage(), false);
            device.reportMouse(true);
            ending.end(device, pty);
        } catch (const std::exception&) {
        }
        expectMouseOffAtTheEnd(pty.output(), ending.how);
    }
}

// Runs `body` in a child process in a process group of its own (so that a
// stop signal stops it). A child not waited for is killed with the test.
class Child {
public:
    explicit Child(const std::function<int()>& body) : pid_(fork()) {
        if (pid_ == 0) {
            setpgid(0, 0);
            int status = 1;
            try {
                status = body();
            } catch (...) {
            }
            _exit(status);
        }
    }
    ~Child() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // The wait status once it stops (WUNTRACED) or ends.
    int wait(int options) {
        int status = 0;
        if (waitpid(pid_, &status, options) != pid_) return -1;
        if (WIFEXITED(status) || WIFSIGNALED(status)) ended_ = true;
        return status;
    }

private:
    pid_t pid_;
    bool ended_ = false;
};

bool waitForOutput(Pty& pty, const std::function<bool(const std::string&)>& seen) { return pty.waitFor(seen); }

TEST(TerminalDevice, MouseReportsAreOffWhileSuspendedAndOnAgainAfter) {
    Pty pty;
    Child child([&] {
        SignalWatch signals;
        TerminalDevice device(pty.terminal(), pty.terminal(), ColourMode::Standard16, &signals);
        device.showFrame(blankPage(), false);
        device.reportMouse(true);
        for (;;) {
            if (device.pollKey(std::nullopt) == "q") return 0;
        }
    });
    ASSERT_GT(child.pid(), 0);
    ASSERT_TRUE(waitForOutput(pty, [](const std::string& out) { return occurrences(out, kMouseOn) == 1; }));

    ASSERT_EQ(kill(child.pid(), SIGTSTP), 0);
    int status = child.wait(WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status)) << "not stopped";
    const std::string stopped = pty.output();
    EXPECT_EQ(occurrences(stopped, kMouseOn), 1u);
    expectMouseOffAtTheEnd(stopped, "stopped");

    ASSERT_EQ(kill(child.pid(), SIGCONT), 0);
    ASSERT_TRUE(waitForOutput(pty, [](const std::string& out) { return occurrences(out, kMouseOn) == 2; }))
        << "not turned on again after the resume";
    const std::string resumed = pty.output();
    EXPECT_GT(resumed.rfind(kMouseOn), resumed.rfind("\x1b[?1049h")) << "turned on before the screen was entered";

    pty.type("q");
    status = child.wait(0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expectMouseOffAtTheEnd(pty.output(), "after the resume");
}

}  // namespace
}  // namespace ba
