#include "terminal/terminal_traits.h"

#include <array>
#include <string_view>

namespace ba {

namespace {

constexpr std::array<std::string_view, 8> kXtermKin = {"xterm", "rxvt",      "vte",  "gnome",
                                                       "konsole", "kitty", "alacritty", "foot"};

bool set(const char* value) { return value != nullptr && *value != '\0'; }

// The Linux console's own entries: linux, and its variants (linux-16color,
// linux-m, linux2.6, linux3.0 and the rest); not a name that merely starts
// with the word.
bool linuxConsole(std::string_view term) {
    constexpr std::string_view kLinux = "linux";
    if (!term.starts_with(kLinux)) return false;
    if (term.size() == kLinux.size()) return true;
    const char next = term[kLinux.size()];
    return next == '-' || (next >= '0' && next <= '9');
}

}  // namespace

TerminalTraits terminalTraitsFor(const EnvironmentLookup& lookup) {
    const std::string_view term = set(lookup("TERM")) ? lookup("TERM") : "";
    // tmux and screen draw the DEC set, but keep its cells as the letters
    // that chose them: their copy mode and their captures give "lqqk" for a
    // box's top. Inside them the lines go out as UTF-8.
    if (set(lookup("TMUX")) || term.starts_with("tmux")) return {false, true, true};
    if (term.starts_with("screen")) return {false, true, false};
    bool kin = set(lookup("VTE_VERSION")) || set(lookup("KITTY_WINDOW_ID"));
    for (const std::string_view name : kXtermKin) kin = kin || term.starts_with(name);
    if (kin) return {true, true, true};
    if (linuxConsole(term)) return {false, false, true};
    return {};
}

}  // namespace ba
