#pragma once
// Pseudo-terminals for the tests and tools that drive a terminal from the
// other side: a PseudoTerminal is the pair of ends (the terminal end for the
// device or program, the controlling end to type into and read from); a
// PtyProgram runs a program with a PseudoTerminal of its own as its
// controlling terminal.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ba::testing {

class PseudoTerminal {
public:
    // Opens a pair of `rows` x `columns`; throws std::runtime_error when it cannot.
    explicit PseudoTerminal(int rows = 25, int columns = 80);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The terminal end's descriptor (-1 once closed).
    int terminalSide() const { return terminal_; }
    // The controlling end's descriptor (-1 once closed).
    int controller() const { return controller_; }
    // The path of the terminal end, for opening it again as a controlling terminal.
    const std::string& terminalName() const { return name_; }

    // Sets the window size the terminal end reports (and signals its process group).
    void resize(int rows, int columns);
    // Writes all of `bytes` to the controlling end, as typed; false on an error.
    bool send(std::string_view bytes);
    // Waits up to `timeoutMs` for output and appends what is there to `out`:
    // the bytes read, 0 when nothing came, -1 when the terminal end is closed.
    long receive(std::string& out, int timeoutMs);

    // Closes the controlling end: the terminal end sees a hang-up.
    void closeController();
    // Closes this process's copy of the terminal end.
    void closeTerminalSide();

private:
    int controller_ = -1;
    int terminal_ = -1;
    std::string name_;
};

// How to start a program on a pseudo-terminal.
struct ProgramLaunch {
    std::string path;  // the program, run with no arguments
    std::vector<std::string> arguments;
    std::filesystem::path folder;  // its working folder; empty for this one's
    std::vector<std::pair<std::string, std::string>> setEnvironment;
    std::vector<std::string> unsetEnvironment;
    bool rawMode = false;  // put the terminal in raw mode first (for programs that leave it alone)
};

class PtyProgram {
public:
    // Starts `launch` with a fresh terminal of `rows` x `columns` as its
    // standard input, output and error and controlling terminal; throws when
    // it cannot. A program that cannot be started ends with status 127 (126
    // when its folder cannot be entered).
    explicit PtyProgram(const ProgramLaunch& launch, int rows = 25, int columns = 80);
    // Kills the program if it still runs.
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    // The program's process id.
    pid_t pid() const { return pid_; }
    // Its terminal, from the controlling end.
    PseudoTerminal& terminal() { return terminal_; }
    // The wait status once the program has ended; nothing while it runs.
    std::optional<int> ended();
    // Kills the program (SIGKILL) and waits for it.
    void kill();

private:
    PseudoTerminal terminal_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace ba::testing
