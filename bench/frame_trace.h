#pragma once
// Runs the program on a key script and keeps every page it showed, grouped by
// the key poll that came before it, so that the terminal bytes of one action
// (a key, or a clock step) can be measured by replaying those pages through a
// FrameRenderer.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "console/device.h"
#include "terminal/frame_renderer.h"
#include "console/text_screen.h"

namespace ba::bench {

struct ScriptStep {
    explicit ScriptStep(std::string key_, std::int32_t advance_ = 0, std::string action_ = {}, bool repaint_ = false)
        : key(std::move(key_)), advance(advance_), action(std::move(action_)), repaint(repaint_) {}

    std::string key;           // what this poll returns ("" for none)
    std::int32_t advance;  // hundredths the clock moves on right after the poll
    std::string action;        // names the frames up to the next poll; "" for none
    bool repaint;      // measure them as a repaint of an unknown terminal
};

struct ShownPage {
    Page page{};
    bool brightBackgrounds = false;
};

// The pages shown between one poll and the next.
struct Segment {
    std::string action;
    bool repaint = false;
    std::vector<ShownPage> pages;
};

class TraceDevice : public Device {
public:
    explicit TraceDevice(std::deque<ScriptStep> script) : script_(std::move(script)) { segments.emplace_back(); }

    void showFrame(const Page& page, bool brightBackgrounds) override {
        segments.back().pages.push_back({page, brightBackgrounds});
    }

    std::string pollKey() override {
        if (script_.empty()) {
            if (!segments.back().action.empty() || !segments.back().pages.empty()) segments.emplace_back();
            return {};
        }
        ScriptStep step = std::move(script_.front());
        script_.pop_front();
        segments.push_back({step.action, step.repaint, {}});
        clock_ += step.advance;
        return step.key;
    }

    std::int32_t hundredthsSinceMidnight() override { return clock_; }
    void bell() override {}
    bool scriptDone() const { return script_.empty(); }

    std::vector<Segment> segments;

private:
    std::deque<ScriptStep> script_;
    std::int32_t clock_ = 12 * 360000;
};

// Starts the program in `folder`, plays `script` and one pass more, and
// returns what it showed.
inline std::vector<Segment> traceScript(const std::filesystem::path& folder, std::deque<ScriptStep> script) {
    TraceDevice device(std::move(script));
    TextScreen screen(device);
    App app(screen, folder);
    app.startUp();
    while (!device.scriptDone()) app.runPass();
    app.runPass();
    return std::move(device.segments);
}

// One measured action: the renderer as the terminal stood before it, the
// pages it showed, and the bytes they took.
struct MeasuredAction {
    FrameRenderer before;
    std::vector<ShownPage> pages;
    bool repaint = false;
    std::size_t bytes = 0;
};

// Replays every page through a renderer in `mode` and returns the segment
// named `action` measured, or nothing when there is none.
inline std::optional<MeasuredAction> measureAction(const std::vector<Segment>& segments, const std::string& action,
                                                   ColourMode mode) {
    FrameRenderer renderer(mode);
    std::string out;
    for (const Segment& segment : segments) {
        const bool wanted = segment.action == action;
        std::optional<MeasuredAction> measured;
        if (wanted) measured = MeasuredAction{renderer, segment.pages, segment.repaint, 0};
        if (segment.repaint) renderer.invalidate();
        out.clear();
        for (const ShownPage& shown : segment.pages) renderer.render(shown.page, shown.brightBackgrounds, out);
        if (wanted) {
            measured->bytes = out.size();
            return measured;
        }
    }
    return std::nullopt;
}

}  // namespace ba::bench
