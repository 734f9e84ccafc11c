#pragma once
// A pseudo-terminal for tests of the terminal device: the device gets the
// terminal end, the test types into and reads from the other end. Output is
// collected by a background reader so that the device never blocks on a full
// buffer.

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "support/pseudo_terminal.h"

namespace ba::testing {

class Pty {
public:
    explicit Pty(int rows = 25, int columns = 80) : pty_(rows, columns), reader_([this] { readLoop(); }) {}

    ~Pty() { stopReading(); }

    int terminal() const { return pty_.terminalSide(); }
    void resize(int rows, int columns) { pty_.resize(rows, columns); }
    void type(std::string_view bytes) { pty_.send(bytes); }

    // Everything the device wrote so far (waits briefly for it to arrive).
    std::string output() {
        usleep(20000);
        std::lock_guard<std::mutex> lock(mutex_);
        return output_;
    }

    // Closes the controlling end, as when the terminal window goes away.
    void hangUp() {
        stopReading();
        pty_.closeController();
    }

private:
    void stopReading() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
    }

    void readLoop() {
        std::string chunk;
        while (!stop_) {
            chunk.clear();
            if (pty_.receive(chunk, 5) > 0) {
                std::lock_guard<std::mutex> lock(mutex_);
                output_ += chunk;
            }
        }
    }

    PseudoTerminal pty_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string output_;
    std::thread reader_;
};

}  // namespace ba::testing
