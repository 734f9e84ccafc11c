#pragma once
// Signals that reach a terminal program, turned into bytes on a pipe (the
// self-pipe) so that the key poll sees them and acts on them outside the
// handler: termination (SIGINT, SIGTERM, SIGHUP, SIGQUIT), suspend (SIGTSTP),
// resume (SIGCONT) and resize (SIGWINCH). Crashes (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT) put the terminal back as well as a handler can and then die
// as they would have.
//
// A handler receives nothing but the signal number, so the pipe and the bytes
// that restore the terminal live in process-wide storage here; one
// SignalWatch may exist at a time and owns that storage while it lives.

#include <string_view>

#include <termios.h>

namespace ba {

struct SignalEvents {
    int terminate = 0;  // the terminating signal, 0 for none
    bool suspend = false;
    bool resume = false;
    bool resize = false;
    bool any() const { return terminate != 0 || suspend || resume || resize; }
};

class SignalWatch {
public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Readable whenever a signal has arrived since the last take().
    int fd() const { return readFd_; }
    // The signals that arrived since the last call.
    SignalEvents take();

    // Stops the process as Ctrl-Z does; returns once it is continued.
    void stopSelf();

    // What a crash writes to `outFd`, and the settings it sets back on
    // `settingsFd` (the descriptor the settings were taken from).
    void armCrashRestore(int outFd, int settingsFd, const termios& saved, std::string_view bytes);
    void disarmCrashRestore();

private:
    int readFd_ = -1;
};

}  // namespace ba
