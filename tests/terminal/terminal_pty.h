#pragma once
// A pseudo-terminal for tests of the terminal device: the device gets the
// terminal end, the test types into and reads from the other end. Output is
// collected by a background reader so that the device never blocks on a full
// buffer.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <errno.h>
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

    // Everything written to the terminal end so far. A mark of its own is
    // written after it and waited for: the terminal keeps the order of what
    // is written to it, so once the mark is read, so is all that came before
    // (however slowly a loaded machine moves it), and the mark is taken out.
    std::string output() {
        const std::string mark = "\x1b_pty-mark-" + std::to_string(++marks_) + "\x1b\\";
        if (!stop_ && writeAll(mark)) {
            const bool arrived = waitFor([&](const std::string& out) { return out.find(mark) != std::string::npos; });
            std::lock_guard<std::mutex> lock(mutex_);
            if (arrived) output_.erase(output_.find(mark), mark.size());
            return output_;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        return output_;
    }

    // Waits (up to a minute: far longer than it ever takes) until what was
    // read so far satisfies `seen`; for output that another process writes.
    bool waitFor(const std::function<bool(const std::string&)>& seen) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (seen(output_)) return true;
            }
            if (std::chrono::steady_clock::now() >= end) return false;
            usleep(2000);
        }
    }

    // Closes the controlling end, as when the terminal window goes away.
    void hangUp() {
        stopReading();
        pty_.closeController();
    }

private:
    bool writeAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(pty_.terminalSide(), bytes.data(), bytes.size());
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                usleep(1000);
                continue;
            }
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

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
    int marks_ = 0;
    std::thread reader_;
};

}  // namespace ba::testing
