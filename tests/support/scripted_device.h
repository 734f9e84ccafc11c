#pragma once
// A device for tests: keys come from a queue, the clock is set by hand, and
// every page the program showed can be read back.

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/device.h"

namespace ba::testing {

// Thrown when the program keeps polling after the script has run out, so a
// test that forgets its closing key fails instead of hanging.
class ScriptExhausted : public std::runtime_error {
public:
    ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

class ScriptedDevice : public Device {
public:
    void showFrame(const Page& page, bool brightBackgrounds) override {
        shown = page;
        bright = brightBackgrounds;
        ++showCount;
    }

    std::string pollKey() override {
        ++pollCount;
        if (onPoll) onPoll(*this);
        if (keys.empty()) {
            if (++idlePolls > idleLimit) throw ScriptExhausted();
            return "";
        }
        idlePolls = 0;
        std::string key = keys.front();
        keys.pop_front();
        return key;
    }

    std::int32_t hundredthsSinceMidnight() override { return clock; }
    void bell() override { ++bells; }

    // Queues keys; "" stands for a poll that finds no key.
    void press(std::initializer_list<std::string> sequence) {
        for (const std::string& key : sequence) keys.push_back(key);
    }

    std::deque<std::string> keys;
    std::int32_t clock = 12 * 360000;  // noon
    Page shown{};
    bool bright = false;
    int showCount = 0;
    int pollCount = 0;
    int bells = 0;
    int idlePolls = 0;
    int idleLimit = 50;
    // Runs before every poll: lets a test advance the clock or look at the
    // screen while a dialog is open.
    std::function<void(ScriptedDevice&)> onPoll;
};

}  // namespace ba::testing
