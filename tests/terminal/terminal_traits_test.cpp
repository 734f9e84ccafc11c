// Which terminals get the DEC graphics, scrolling by lines and erasing in
// colour, told from the environment.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "terminal/terminal_traits.h"

namespace ba {
namespace {

TEST(TerminalTraits, KnownTerminalsByTheirEnvironment) {
    constexpr TerminalTraits all{true, true, true};
    constexpr TerminalTraits tmux{false, true, true};
    constexpr TerminalTraits screen{false, true, false};
    constexpr TerminalTraits linuxConsole{false, false, true};
    constexpr TerminalTraits none{};
    struct Case {
        std::map<std::string, std::string> environment;
        TerminalTraits expected;
    };
    const Case cases[] = {
        {{{"TERM", "xterm-256color"}}, all},
        {{{"TERM", "xterm"}}, all},
        {{{"TERM", "xterm-kitty"}}, all},
        {{{"TERM", "rxvt-unicode-256color"}}, all},
        {{{"TERM", "foot"}}, all},
        {{{"TERM", "foot-extra"}}, all},
        {{{"TERM", "alacritty"}}, all},
        {{{"TERM", "konsole-256color"}}, all},
        {{{"TERM", "gnome-256color"}}, all},
        {{{"TERM", "vte-256color"}}, all},
        {{{"TERM", "tmux-256color"}}, tmux},
        {{{"TERM", "screen-256color"}, {"TMUX", "/tmp/tmux-0/default,1,0"}}, tmux},  // tmux's default TERM
        {{{"TERM", "linux"}, {"TMUX", "/tmp/tmux-0/default,1,0"}}, tmux},
        {{{"TERM", "xterm-256color"}, {"TMUX", "/tmp/tmux-0/default,1,0"}}, tmux},
        {{{"TERM", "dumb"}, {"VTE_VERSION", "7006"}}, all},
        {{{"KITTY_WINDOW_ID", "1"}}, all},
        {{{"TERM", "screen"}}, screen},
        {{{"TERM", "screen.xterm-256color"}, {"STY", "123.pts-0"}}, screen},
        {{{"TERM", "linux"}}, linuxConsole},
        {{{"TERM", "linux-16color"}}, linuxConsole},
        {{{"TERM", "linux2.6"}}, linuxConsole},
        {{{"TERM", "linuxterm"}}, none},  // merely starts with the word
        {{{"TERM", "vt100"}}, none},
        {{{"TERM", "dumb"}}, none},
        {{{"TERM", ""}, {"TMUX", ""}}, none},
        {{}, none},
    };
    for (const Case& c : cases) {
        const TerminalTraits traits = terminalTraitsFor([&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        const std::string term = c.environment.contains("TERM") ? c.environment.at("TERM") : "(unset)";
        EXPECT_EQ(traits, c.expected) << "TERM " << term << ", " << c.environment.size() << " variables";
    }
}

}  // namespace
}  // namespace ba
