// Bytes sent to the terminal per action, in each colour mode: the program runs
// a key script on a sample world, and the frames that one action showed are
// replayed through a FrameRenderer standing where the terminal stood before
// it. The counter `bytes` is the figure; the time is that of rendering them.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench_support.h"
#include "frame_trace.h"
#include "console/keys.h"

namespace ba::bench {
namespace {

std::deque<ScriptStep> actionScript(const std::string& fileName) {
    std::deque<ScriptStep> script;
    for (const std::string& key : keysToOpen(fileName)) script.emplace_back(key);
    script.emplace_back("");  // the first frame of the world is out
    script.emplace_back("", 0, "unchanged_frame");
    // One step of a scrolling centre name (one every 0.2 s). The time of day is
    // single precision, so around noon the step falls a little after 0.20 s.
    script.emplace_back("", 25, "marquee_step");
    // The next step, with the terminal's cursor and colours where the last
    // step left them: what a scrolling name costs while the user reads.
    script.emplace_back("", 20, "marquee_next_step");
    script.emplace_back("", 0, "full_repaint", true);
    script.emplace_back(keys::Right, 0, "arrow_move");
    script.emplace_back("B", 0, "open_board_picker");
    script.emplace_back(keys::Esc, 0, "close_board_picker");
    script.emplace_back("L", 0, "open_file_picker");
    script.emplace_back(keys::Esc, 0, "close_file_picker");
    return script;
}

void frameBytes(benchmark::State& state, const std::string& fileName, const std::string& action, ColourMode mode) {
    const std::vector<Segment> segments = traceScript(examplesFolder(), actionScript(fileName));
    std::optional<MeasuredAction> measured = measureAction(segments, action, mode);
    if (!measured || measured->pages.empty()) {
        state.SkipWithError(("no frame for " + action + " on " + fileName).c_str());
        return;
    }
    if (action == "arrow_move" && measured->bytes == 0) {
        state.SkipWithError("the arrow key did not move the view");
        return;
    }

    std::string out;
    for (auto _ : state) {
        FrameRenderer renderer = measured->before;
        if (measured->repaint) renderer.invalidate();
        out.clear();
        for (const ShownPage& shown : measured->pages) renderer.render(shown.page, shown.brightBackgrounds, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(measured->bytes);
    state.counters["frames"] = static_cast<double>(measured->pages.size());
}

const char* modeName(ColourMode mode) {
    switch (mode) {
    case ColourMode::Standard16: return "16";
    case ColourMode::Cube256: return "256";
    case ColourMode::TrueColour: return "24bit";
    }
    return "?";
}

const bool registered = [] {
    // LEGENDS starts on a scrolling centre name; ATLAS fills all 40 boxes.
    const std::array<std::string, 4> worlds{"LEGENDS.ZZT", "ATLAS.ZZT", "CITY.ZZT", "TANGLE.ZZT"};
    const std::array<std::string, 9> actions{"unchanged_frame",    "marquee_step",      "marquee_next_step",
                                             "full_repaint",       "arrow_move",        "open_board_picker",
                                             "close_board_picker", "open_file_picker",  "close_file_picker"};
    const std::array<ColourMode, 3> modes{ColourMode::Standard16, ColourMode::Cube256, ColourMode::TrueColour};
    for (const std::string& world : worlds) {
        for (const std::string& action : actions) {
            if (action.starts_with("marquee") && world != "LEGENDS.ZZT") continue;
            for (ColourMode mode : modes) {
                const std::string name =
                    "frameBytes/" + world.substr(0, world.find('.')) + "/" + action + "/" + modeName(mode);
                benchmark::RegisterBenchmark(name.c_str(), frameBytes, world, action, mode)->MinTime(0.05);
            }
        }
    }
    return true;
}();

}  // namespace
}  // namespace ba::bench
