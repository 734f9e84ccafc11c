#pragma once
// Folder terminal/: the device on a POSIX terminal: the frame renderer, the
// key decoder, the signal watch, the colour palette, what the terminal is
// known to do (its traits) and the local time of day. May use: console only.
//
// The device on a real terminal (POSIX): raw keyboard mode, the alternate
// screen with a hidden cursor, frames drawn by a FrameRenderer, keys decoded by
// a KeyDecoder, and the signals of a terminal program (resize, suspend, resume,
// termination) handled between key polls. The terminal is put back as it was
// found on every way out.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <termios.h>

#include "console/device.h"
#include "terminal/key_decoder.h"
#include "terminal/palette.h"
#include "terminal/frame_renderer.h"
#include "terminal/local_clock.h"
#include "terminal/terminal_traits.h"

namespace ba {

class SignalWatch;

// Raised by pollKey when the program is asked to end (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT) or the terminal has gone away (reported as SIGHUP).
class TerminalEnded : public std::runtime_error {
public:
    explicit TerminalEnded(int signal) : std::runtime_error("terminal ended"), signal_(signal) {}
    int signal() const { return signal_; }

private:
    int signal_;
};

class TerminalDevice : public Device {
public:
    // `inFd` and `outFd` are the terminal; `signals` (may be null) is where
    // the program's signals are watched; `traits` what the terminal is known
    // to do beyond the basics.
    TerminalDevice(int inFd, int outFd, ColourMode mode, SignalWatch* signals = nullptr, TerminalTraits traits = {});
    ~TerminalDevice() override;
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    void showFrame(const Page& page, bool brightBackgrounds) override;
    // Returns a waiting key at once. With none waiting it sleeps until a key
    // arrives, a signal comes (it is acted on, and the poll gives ""), or the
    // time of day reaches `wakeBy`; without `wakeBy` it sleeps with no
    // timeout. A clock set back while it sleeps ends the wait too, so that
    // the program can work out its next wake time again.
    std::string pollKey(std::optional<std::int32_t> wakeBy) override;
    // A waiting key or "" at once, never sleeping (between steps of other work).
    std::string pollKeyNow() override;
    std::int32_t hundredthsSinceMidnight() override;
    // Turns xterm's mouse reports (presses and releases, SGR form) on or off;
    // writes only when that changes. They are off whenever the terminal is
    // given back (at the end, for a suspend, for a fatal message) and on again
    // after a resume if they were on.
    void reportMouse(bool on) override;
    // One BEL, at most four a second.
    void bell() override;

    // Restores the terminal, shows `message` and "Hit any key to return to
    // system" on lines of their own, and waits for one key.
    void reportFatal(std::string_view message);

    // Bytes written to the terminal so far.
    std::uint64_t bytesSent() const { return bytesSent_; }
    TerminalSize size() const { return renderer_.size(); }

private:
    void enter();
    void leave();
    void applyRawMode();
    void send(std::string_view bytes);
    // The screen modes of a running program, mouse reports among them when on.
    void sendEnter();
    // The next decoded key the program should see, "" for none: mouse clicks
    // only while reported and the page is shown.
    std::string nextKey();
    // What a wait for the terminal found.
    struct Readiness {
        bool input = false;   // bytes to read, or the terminal hung up
        bool signal = false;  // a signal arrived (or interrupted the wait)
        bool failed = false;  // the wait itself failed
    };
    Readiness waitReadable(int timeoutMillis) const;
    // Waits up to `timeoutMillis` (-1: no limit), reads what came and acts on
    // signals. True when something came (bytes or a signal).
    bool waitForInput(int timeoutMillis);
    void handleSignals();
    // Stops the process until it is continued; the terminating signal that
    // arrived meanwhile, 0 for none.
    int stopUntilContinued();
    void repaint();
    TerminalSize querySize() const;
    // The renderer and the key decoder told the terminal's size.
    void resize(TerminalSize size);

    int in_;
    int out_;
    SignalWatch* signals_;
    termios saved_{};
    bool active_ = false;
    bool hungUp_ = false;
    bool mouse_ = false;  // mouse reports asked for
    FrameRenderer renderer_;
    KeyDecoder decoder_;
    LocalClock clock_;
    std::string frame_;
    std::uint64_t bytesSent_ = 0;
    std::int64_t lastBell_ = -1000000;
};

}  // namespace ba
