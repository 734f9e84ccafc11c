#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ba::testing {

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

}  // namespace

PseudoTerminal::PseudoTerminal(int rows, int columns) {
    controller_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (controller_ < 0 || ::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0) fail("no pseudo-terminal");
    const char* name = ::ptsname(controller_);
    if (name == nullptr) fail("no pseudo-terminal name");
    name_ = name;
    terminal_ = ::open(name, O_RDWR | O_NOCTTY);
    if (terminal_ < 0) fail("cannot open " + name_);
    resize(rows, columns);
}

PseudoTerminal::~PseudoTerminal() {
    closeTerminalSide();
    closeController();
}

void PseudoTerminal::resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(controller_, TIOCSWINSZ, &size);
}

bool PseudoTerminal::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(controller_, bytes.data(), bytes.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            pollfd ready{controller_, POLLOUT, 0};
            ::poll(&ready, 1, 10);
            continue;
        }
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

long PseudoTerminal::receive(std::string& out, int timeoutMs) {
    long total = 0;
    int wait = timeoutMs;
    for (;;) {
        pollfd ready{controller_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, wait);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return total;
        char buffer[65536];
        const ssize_t n = ::read(controller_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return total;  // a controlling end set to O_NONBLOCK
        if (n <= 0) return total > 0 ? total : -1;  // EIO: no process has the terminal end open
        out.append(buffer, static_cast<std::size_t>(n));
        total += n;
        wait = 0;  // take what else is there already, without waiting again
    }
}

void PseudoTerminal::closeController() {
    if (controller_ >= 0) ::close(controller_);
    controller_ = -1;
}

void PseudoTerminal::closeTerminalSide() {
    if (terminal_ >= 0) ::close(terminal_);
    terminal_ = -1;
}

PtyProgram::PtyProgram(const ProgramLaunch& launch, int rows, int columns) : terminal_(rows, columns) {
    std::vector<std::string> words{launch.path};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) {
        ::setsid();
        const int tty = ::open(terminal_.terminalName().c_str(), O_RDWR);
        if (tty < 0) ::_exit(126);
        ::ioctl(tty, TIOCSCTTY, 0);
        ::dup2(tty, 0);
        ::dup2(tty, 1);
        ::dup2(tty, 2);
        if (tty > 2) ::close(tty);
        ::close(terminal_.terminalSide());
        ::close(terminal_.controller());
        if (launch.rawMode) {
            termios mode{};
            ::tcgetattr(0, &mode);
            ::cfmakeraw(&mode);
            ::tcsetattr(0, TCSANOW, &mode);
        }
        if (!launch.folder.empty() && ::chdir(launch.folder.c_str()) != 0) ::_exit(126);
        for (const auto& [name, value] : launch.setEnvironment) ::setenv(name.c_str(), value.c_str(), 1);
        for (const std::string& name : launch.unsetEnvironment) ::unsetenv(name.c_str());
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Only the program holds the terminal end now, so that its end shows as
    // the end of the output.
    terminal_.closeTerminalSide();
}

PtyProgram::~PtyProgram() {
    if (!ended()) kill();
}

std::optional<int> PtyProgram::ended() {
    if (!status_ && pid_ > 0) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    }
    return status_;
}

void PtyProgram::kill() {
    if (status_ || pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_) status_ = status;
}

}  // namespace ba::testing
