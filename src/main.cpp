// boardatlas: shows how the boards of a ZZT world hang together.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <unistd.h>

#include "app/app.h"
#include "terminal/palette.h"
#include "terminal/terminal_device.h"
#include "terminal/signal_watch.h"
#include "console/text_screen.h"

int main() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("boardatlas: needs an interactive terminal (standard input and output must be a terminal)\n",
                   stderr);
        return 1;
    }

    int status = 0;
    int endingSignal = 0;
    try {
        ba::SignalWatch signals;
        ba::TerminalDevice device(STDIN_FILENO, STDOUT_FILENO,
                                  ba::colourModeFor(std::getenv("COLORTERM"), std::getenv("TERM")), &signals);
        try {
            ba::TextScreen screen(device);
            ba::App app(screen, ".");
            app.run();
        } catch (const ba::IllegalFunctionCall& error) {
            device.reportFatal(error.what());
            status = 1;
        } catch (const ba::TerminalEnded& ended) {
            endingSignal = ended.signal();
        }
    } catch (const std::exception& error) {
        // The device is gone by now, so the terminal is restored and the
        // message stays readable.
        std::fprintf(stderr, "boardatlas: %s\n", error.what());
        status = 2;
    }

    if (endingSignal != 0) {
        // End the way the signal would have ended the program.
        std::signal(endingSignal, SIG_DFL);
        std::raise(endingSignal);
    }
    return status;
}
