#include "terminal/terminal_device.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <system_error>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/keys.h"
#include "terminal/signal_watch.h"

namespace ba {

namespace {

// Alternate screen, hidden cursor, no automatic wrap at the last column,
// pasted text bracketed by markers.
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[?2004h";
// Presses and releases of the mouse buttons reported, in SGR form; and off
// again in the reverse order.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";
// Plain colours, the ASCII set, scroll margins round the whole screen, no
// paste markers, wrap back on, cursor shown, main screen.
constexpr std::string_view kScreenLeave = "\x1b[0m\x1b(B\x1b[r\x1b[?2004l\x1b[?7h\x1b[?25h\x1b[?1049l";
// The terminal given back: no mouse reports, whether or not they were on,
// then the screen as it was.
const std::string kLeave = std::string(kMouseOff) + std::string(kScreenLeave);

constexpr std::int64_t kBellInterval = 250;  // milliseconds

std::int64_t steadyMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Writes everything, waiting while the terminal is busy. False when the
// terminal has gone away.
bool writeAll(int fd, std::string_view bytes, std::uint64_t& counter) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            counter += static_cast<std::uint64_t>(n);
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, 100);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

TerminalDevice::TerminalDevice(int inFd, int outFd, ColourMode mode, SignalWatch* signals, TerminalTraits traits)
    : in_(inFd), out_(outFd), signals_(signals), renderer_(mode, {}, traits) {
    if (tcgetattr(in_, &saved_) != 0) throw std::system_error(errno, std::generic_category(), "tcgetattr");
    enter();
}

TerminalDevice::~TerminalDevice() { leave(); }

void TerminalDevice::applyRawMode() {
    termios raw = saved_;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // ISIG stays on: Ctrl-C and Ctrl-Z arrive as signals.
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(in_, TCSADRAIN, &raw);
}

void TerminalDevice::enter() {
    applyRawMode();
    active_ = true;
    sendEnter();
    resize(querySize());
    if (signals_ != nullptr) signals_->armCrashRestore(out_, in_, saved_, kLeave);
}

void TerminalDevice::leave() {
    if (!active_) return;
    if (signals_ != nullptr) signals_->disarmCrashRestore();
    send(kLeave);
    active_ = false;
    tcsetattr(in_, TCSADRAIN, &saved_);
}

void TerminalDevice::sendEnter() {
    send(kEnter);
    if (mouse_) send(kMouseOn);
}

void TerminalDevice::reportMouse(bool on) {
    if (on == mouse_) return;
    mouse_ = on;
    send(on ? kMouseOn : kMouseOff);
}

void TerminalDevice::send(std::string_view bytes) {
    if (!active_ || hungUp_ || bytes.empty()) return;
    if (!writeAll(out_, bytes, bytesSent_)) hungUp_ = true;
}

TerminalSize TerminalDevice::querySize() const {
    winsize ws{};
    if ((ioctl(out_, TIOCGWINSZ, &ws) == 0 || ioctl(in_, TIOCGWINSZ, &ws) == 0) && ws.ws_row > 0 && ws.ws_col > 0) {
        return {ws.ws_row, ws.ws_col};
    }
    return {};
}

void TerminalDevice::showFrame(const Page& page, bool brightBackgrounds) {
    frame_.clear();
    renderer_.render(page, brightBackgrounds, frame_);
    send(frame_);
}

void TerminalDevice::repaint() {
    frame_.clear();
    renderer_.repaint(frame_);
    send(frame_);
}

TerminalDevice::Readiness TerminalDevice::waitReadable(int timeoutMillis) const {
    std::array<pollfd, 2> fds{{{in_, POLLIN, 0}, {signals_ != nullptr ? signals_->fd() : -1, POLLIN, 0}}};
    Readiness readiness;
    if (poll(fds.data(), fds.size(), timeoutMillis) < 0) {
        // Interrupted: a handler ran, so its byte is on the pipe.
        readiness.signal = errno == EINTR;
        readiness.failed = errno != EINTR;
        return readiness;
    }
    readiness.input = (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    readiness.signal = (fds[1].revents & POLLIN) != 0;
    return readiness;
}

bool TerminalDevice::waitForInput(int timeoutMillis) {
    const Readiness ready = waitReadable(timeoutMillis);
    if (ready.failed) throw std::system_error(errno, std::generic_category(), "poll");
    if (ready.signal) handleSignals();
    if (ready.input) {
        std::array<char, 4096> buffer;
        const ssize_t n = read(in_, buffer.data(), buffer.size());
        if (n > 0) {
            decoder_.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)), steadyMillis());
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            hungUp_ = true;
            throw TerminalEnded(SIGHUP);
        }
    }
    return ready.input || ready.signal;
}

void TerminalDevice::handleSignals() {
    if (signals_ == nullptr) return;
    SignalEvents events = signals_->take();
    if (events.terminate != 0) throw TerminalEnded(events.terminate);
    if (!events.any()) return;
    if (events.suspend && active_) {
        leave();
        if (const int ending = stopUntilContinued(); ending != 0) throw TerminalEnded(ending);
        enter();
    } else if (events.resume && active_) {
        // Continued after a stop from outside: the shell may have changed the
        // terminal's settings in between.
        applyRawMode();
        sendEnter();
    }
    resize(querySize());
    repaint();
}

void TerminalDevice::resize(TerminalSize size) {
    renderer_.resize(size);
    decoder_.setPageOrigin(renderer_.pageTop(), renderer_.pageLeft());
}

int TerminalDevice::stopUntilContinued() {
    signals_->stopSelf();
    // Continued: the SIGCONT that woke the process is on the pipe now.
    return signals_->take().terminate;
}

std::string TerminalDevice::nextKey() {
    for (;;) {
        std::string key = decoder_.next(steadyMillis());
        // The mouse counts only while asked for, and only on the page: not
        // on the notice of a terminal too small for it.
        if (key.empty() || !keys::isMouseKey(key) || (mouse_ && !renderer_.showingNotice())) return key;
    }
}

std::string TerminalDevice::pollKeyNow() {
    if (hungUp_) throw TerminalEnded(SIGHUP);
    if (!decoder_.hasKey()) waitForInput(0);
    return nextKey();
}

std::string TerminalDevice::pollKey(std::optional<std::int32_t> wakeBy) {
    if (hungUp_) throw TerminalEnded(SIGHUP);
    std::string key = nextKey();
    if (!key.empty()) return key;

    // Bytes or a signal waiting end the wait below at once, so there is no
    // look of its own first: one system call fewer each time the program wakes.
    std::int64_t longest = -1;
    for (bool waited = false;; waited = true) {
        std::int64_t timeout = -1;
        if (wakeBy) {
            const std::int64_t left = millisUntil(*wakeBy, clock_.now());
            if (longest < 0) longest = left;
            // Passed, or further off than when the wait began: the clock was
            // set. What came meanwhile is still taken when nothing was
            // waited for yet.
            if (left == 0 || left > longest + 10) {
                if (!waited && waitForInput(0)) return nextKey();
                return "";
            }
            longest = left;
            timeout = left;
        }
        if (const auto deadline = decoder_.deadline()) {
            const std::int64_t untilDeadline = std::max<std::int64_t>(*deadline - steadyMillis(), 0);
            timeout = timeout < 0 ? untilDeadline : std::min(timeout, untilDeadline);
        }
        const bool woken = waitForInput(static_cast<int>(std::min<std::int64_t>(timeout, 24 * 3600 * 1000)));
        key = nextKey();
        if (!key.empty() || woken) return key;
    }
}

std::int32_t TerminalDevice::hundredthsSinceMidnight() { return clock_.now().hundredths; }

void TerminalDevice::bell() {
    const std::int64_t now = steadyMillis();
    if (now - lastBell_ < kBellInterval) return;
    lastBell_ = now;
    send("\a");
}

void TerminalDevice::reportFatal(std::string_view message) {
    leave();
    std::uint64_t ignored = 0;
    std::string text(message);
    text += "\nHit any key to return to system";
    writeAll(out_, text, ignored);

    termios waiting = saved_;
    waiting.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    waiting.c_cc[VMIN] = 1;
    waiting.c_cc[VTIME] = 0;
    tcsetattr(in_, TCSADRAIN, &waiting);
    for (;;) {
        const Readiness ready = waitReadable(-1);
        if (ready.failed) break;
        if (ready.signal && signals_ != nullptr) {
            const SignalEvents events = signals_->take();
            int ending = events.terminate;
            if (ending == 0 && events.suspend) {
                tcsetattr(in_, TCSADRAIN, &saved_);
                ending = stopUntilContinued();
                tcsetattr(in_, TCSADRAIN, &waiting);
            }
            if (ending != 0) break;
        }
        if (ready.input) {
            // One key: take its bytes and whatever of its sequence follows.
            std::array<char, 256> buffer;
            if (read(in_, buffer.data(), buffer.size()) > 0) {
                pollfd rest{in_, POLLIN, 0};
                while (poll(&rest, 1, static_cast<int>(KeyDecoder::kEscapeWait)) > 0 && (rest.revents & POLLIN) &&
                       read(in_, buffer.data(), buffer.size()) > 0) {
                }
            }
            break;
        }
    }
    tcsetattr(in_, TCSADRAIN, &saved_);
    writeAll(out_, "\n", ignored);
}

}  // namespace ba
