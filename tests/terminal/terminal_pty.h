#pragma once
// A pseudo-terminal for tests of the terminal device: the device gets the
// terminal side, the test types into and reads from the other side. Output is
// collected by a background reader so that the device never blocks on a full
// buffer.

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace ba::testing {

class Pty {
public:
    Pty(int rows = 25, int columns = 80) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
        const char* name = ptsname(master_);
        if (name == nullptr) throw std::runtime_error("no pty name");
        slave_ = open(name, O_RDWR | O_NOCTTY);
        if (slave_ < 0) throw std::runtime_error("cannot open pty");
        resize(rows, columns);
        reader_ = std::thread([this] { readLoop(); });
    }

    ~Pty() {
        stop_ = true;
        reader_.join();
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }

    int terminal() const { return slave_; }

    void resize(int rows, int columns) {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(columns);
        ioctl(master_, TIOCSWINSZ, &ws);
    }

    void type(std::string_view bytes) { [[maybe_unused]] auto n = write(master_, bytes.data(), bytes.size()); }

    // Everything the device wrote so far (waits briefly for it to arrive).
    std::string output() {
        usleep(20000);
        std::lock_guard<std::mutex> lock(mutex_);
        return output_;
    }

    void hangUp() {
        stop_ = true;
        reader_.join();
        close(master_);
        master_ = -1;
        reader_ = std::thread([] {});
    }

private:
    void readLoop() {
        char buffer[4096];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 5) > 0 && (p.revents & POLLIN)) {
                const ssize_t n = read(master_, buffer, sizeof buffer);
                if (n > 0) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    output_.append(buffer, static_cast<std::size_t>(n));
                }
            }
        }
    }

    int master_ = -1;
    int slave_ = -1;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string output_;
};

}  // namespace ba::testing
