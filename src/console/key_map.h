#pragma once
// A screen's keys, in one table: the key strings each key is pressed as, what
// the screen does for it, how the texts name it and what they say it does.
// The screen acts through the table (actionOf), draws its help row from it,
// and the help screen lists it; --help and the manual page are held against
// it by the tests.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ba {

template <typename Action>
struct KeyBinding {
    std::vector<std::string> presses;  // the key strings that do it
    Action action;
    // How the texts name the key ("Backspace", "arrow keys") and what they
    // say it does. An empty name: the key is named with the binding before
    // it ("arrow keys" names all four arrows).
    std::string_view name = {};
    std::string_view words = {};
    // The key and its words on the screen's own help row, when it has one.
    std::string_view cap = {};
    std::string_view hint = {};
};

// One line of a table as the texts show it.
struct KeyGuideLine {
    std::string_view name;
    std::string_view words;
};

template <typename Action>
struct KeyMap {
    std::vector<KeyBinding<Action>> bindings;

    // What `key` does here; nothing for a key the screen does not take.
    std::optional<Action> actionOf(std::string_view key) const {
        for (const KeyBinding<Action>& binding : bindings)
            for (const std::string& press : binding.presses)
                if (press == key) return binding.action;
        return std::nullopt;
    }

    // The first binding of `action`.
    const KeyBinding<Action>* find(Action action) const {
        for (const KeyBinding<Action>& binding : bindings)
            if (binding.action == action) return &binding;
        return nullptr;
    }

    // The named lines, in order.
    std::vector<KeyGuideLine> guide() const {
        std::vector<KeyGuideLine> lines;
        for (const KeyBinding<Action>& binding : bindings)
            if (!binding.name.empty()) lines.push_back({binding.name, binding.words});
        return lines;
    }
};

// The keys of one place as every text lists them: a heading for the help
// screen ("Board view"), the place as --help and the manual page say it
// ("in the board view": --help's "Keys in the board view:", the manual's
// ".SS In the board view"), and the lines.
struct KeyGuide {
    std::string_view heading;
    std::string_view place;
    std::vector<KeyGuideLine> lines;
    std::string_view note = {};  // a line of its own after the keys, on the help screen
};

}  // namespace ba
