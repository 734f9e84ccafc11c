#pragma once
// A device for tests, benchmarks and fuzz targets: keys come from a queue,
// the clock is set by hand, the last page shown is kept, and hooks see every
// poll and every frame, and every change of mouse reporting is recorded (a benchmark renders the frames through a
// FrameRenderer, a trace keeps them all). Each poll keeps the wake time the
// program gave it; with `sleeps` set a poll that finds no key moves the clock
// on to that time, as a device sleeping until then would.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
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
        if (onShow) onShow(page, brightBackgrounds);
    }

    std::string pollKey(std::optional<std::int32_t> wake) override {
        ++pollCount;
        wakeBy = wake;
        if (onPoll) onPoll(*this);
        if (keys.empty()) {
            // A poll that may not wait (the screen is not yet at rest) comes
            // back at once; only those that could wait count as idle.
            if (idleLimit >= 0 && !restless() && ++idlePolls > idleLimit) throw ScriptExhausted();
            if (sleeps && wakeBy) clock = *wakeBy;
            return "";
        }
        idlePolls = 0;
        std::string key = keys.front();
        keys.pop_front();
        return key;
    }

    // Polls made between steps of other work take their keys from their own
    // queue, so that a script of dialog passes stays as it is written
    // however often such work looks at the keyboard.
    std::string pollKeyNow() override {
        ++nowPollCount;
        if (onPollNow) onPollNow(*this);
        if (keysNow.empty()) return "";
        std::string key = keysNow.front();
        keysNow.pop_front();
        return key;
    }

    std::int32_t hundredthsSinceMidnight() override { return clock; }
    void reportMouse(bool on) override { mouseReports.push_back(on); }
    void bell() override { ++bells; }

    // Whether the latest poll let the device wait for nothing: its wake time
    // is the clock itself.
    bool restless() const { return wakeBy && *wakeBy == clock; }

    // Moves the clock on by `hundredths`, wrapping at midnight.
    void advance(std::int32_t hundredths) { clock = (clock + hundredths) % kHundredthsPerDay; }

    // Queues keys; "" stands for a poll that finds no key.
    void press(std::initializer_list<std::string> sequence) {
        for (const std::string& key : sequence) keys.push_back(key);
    }

    static constexpr std::int32_t kNoon = 12 * 360000;
    static constexpr std::int32_t kHundredthsPerDay = 24 * 360000;

    std::deque<std::string> keys;
    std::int32_t clock = kNoon;
    Page shown{};
    bool bright = false;
    int showCount = 0;
    int pollCount = 0;
    std::deque<std::string> keysNow;
    int nowPollCount = 0;
    int bells = 0;
    // Every reportMouse call, in order.
    std::vector<bool> mouseReports;
    int idlePolls = 0;
    // The wake time of the latest poll (set before onPoll runs).
    std::optional<std::int32_t> wakeBy;
    // A poll that finds no key sets the clock to its wake time.
    bool sleeps = false;
    // Polls in a row that find no key before ScriptExhausted; below 0, no limit.
    int idleLimit = 50;
    // Runs before every poll: lets a test advance the clock or look at the
    // screen while a dialog is open.
    std::function<void(ScriptedDevice&)> onPoll;
    // Runs before every poll that does not wait.
    std::function<void(ScriptedDevice&)> onPollNow;
    // Runs after every frame shown, with the frame.
    std::function<void(const Page&, bool)> onShow;
};

}  // namespace ba::testing
