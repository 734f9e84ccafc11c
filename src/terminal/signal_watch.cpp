#include "terminal/signal_watch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace ba {

namespace {

constexpr std::array<int, 7> kWatched = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array<int, 5> kCrashes = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Storage the handlers reach; see the header.
struct HandlerStorage {
    volatile std::sig_atomic_t pipeWrite = -1;
    volatile std::sig_atomic_t crashArmed = 0;
    int crashOutFd = -1;
    int crashSettingsFd = -1;
    termios crashTermios{};
    std::array<char, 128> crashBytes{};
    std::size_t crashLength = 0;
    bool inUse = false;
    std::array<struct sigaction, kWatched.size()> previous{};
    std::array<struct sigaction, kCrashes.size()> previousCrash{};
};

HandlerStorage storage;

extern "C" void onSignal(int signo) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signo);
    if (storage.pipeWrite >= 0) {
        [[maybe_unused]] const ssize_t written = write(storage.pipeWrite, &byte, 1);
    }
    errno = savedErrno;
}

extern "C" void onCrash(int signo) {
    if (storage.crashArmed) {
        [[maybe_unused]] const ssize_t written =
            write(storage.crashOutFd, storage.crashBytes.data(), storage.crashLength);
        tcsetattr(storage.crashSettingsFd, TCSANOW, &storage.crashTermios);
    }
    // SA_RESETHAND has put the default action back: die of the same signal.
    raise(signo);
}

void setFlags(int fd) {
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

}  // namespace

SignalWatch::SignalWatch() {
    if (storage.inUse) throw std::logic_error("only one SignalWatch at a time");
    int fds[2];
    if (pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    setFlags(fds[0]);
    setFlags(fds[1]);
    readFd_ = fds[0];
    storage.pipeWrite = fds[1];
    storage.inUse = true;

    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kWatched.size(); ++i) sigaction(kWatched[i], &action, &storage.previous[i]);

    struct sigaction crash{};
    crash.sa_handler = onCrash;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < kCrashes.size(); ++i) sigaction(kCrashes[i], &crash, &storage.previousCrash[i]);
}

SignalWatch::~SignalWatch() {
    for (std::size_t i = 0; i < kWatched.size(); ++i) sigaction(kWatched[i], &storage.previous[i], nullptr);
    for (std::size_t i = 0; i < kCrashes.size(); ++i) sigaction(kCrashes[i], &storage.previousCrash[i], nullptr);
    storage.crashArmed = 0;
    const int writeFd = storage.pipeWrite;
    storage.pipeWrite = -1;
    close(writeFd);
    close(readFd_);
    storage.inUse = false;
}

SignalEvents SignalWatch::take() {
    SignalEvents events;
    std::array<unsigned char, 64> bytes{};
    for (;;) {
        const ssize_t n = read(readFd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            switch (bytes[static_cast<std::size_t>(i)]) {
            case SIGTSTP: events.suspend = true; break;
            case SIGCONT: events.resume = true; break;
            case SIGWINCH: events.resize = true; break;
            default:
                if (events.terminate == 0) events.terminate = bytes[static_cast<std::size_t>(i)];
                break;
            }
        }
    }
    return events;
}

void SignalWatch::stopSelf() {
    struct sigaction standard{};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    struct sigaction mine{};
    sigaction(SIGTSTP, &standard, &mine);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &mine, nullptr);
}

void SignalWatch::armCrashRestore(int outFd, int settingsFd, const termios& saved, std::string_view bytes) {
    storage.crashArmed = 0;
    storage.crashOutFd = outFd;
    storage.crashSettingsFd = settingsFd;
    storage.crashTermios = saved;
    storage.crashLength = std::min(bytes.size(), storage.crashBytes.size());
    std::memcpy(storage.crashBytes.data(), bytes.data(), storage.crashLength);
    storage.crashArmed = 1;
}

void SignalWatch::disarmCrashRestore() { storage.crashArmed = 0; }

}  // namespace ba
