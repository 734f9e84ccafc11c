// The atlas page of the largest sample world (ATLAS.ZZT, 101 boards) in the
// system's headless Chromium at 1600 x 1000: the time from the start of the
// page's load to its first contentful paint (the frame, the maps' labels and
// the cards), against the same page whose data carries no board pictures.
// Each iteration is one fresh browser; the time reported is the browser's
// own figure (manual time). Counters: `shown_ms`, when the script had the
// frame up, `ready_ms`, when every picture was drawn, and `zoom_step_ms`, what
// one wheel step costs the page afterwards (its handler, style and layout;
// not the paint). Skipped without
// chromium (PATH or BOARDATLAS_CHROMIUM).

#include <benchmark/benchmark.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "atlas/html_atlas.h"
#include "bench_support.h"
#include "support/browser_session.h"
#include "support/headless_browser.h"
#include "support/temp_folder.h"

namespace ba::bench {
namespace {

double milliseconds(const std::optional<testing::JsonValue>& value) {
    return value && !value->text.empty() ? std::stod(value->text) : -1;
}

void paintAtlas(benchmark::State& state, bool pictures) {
    const auto chromium = testing::findChromium();
    const std::filesystem::path world = largestSampleWorld();
    if (!chromium || world.empty()) {
        state.SkipWithError("no chromium, or no *.ZZT in examples/");
        return;
    }
    std::ostringstream out, err;
    if (writeHtmlAtlas(world, out, err) != 0) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    std::string page = out.str();
    if (!pictures) page = std::regex_replace(page, std::regex("\"picture\":\"[^\"]*\""), "\"picture\":\"\"");
    testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "atlas.html";
    std::ofstream(file, std::ios::binary) << page;

    double shown = 0, ready = 0, zoom = 0;
    for (auto _ : state) {
        testing::BrowserSession browser(*chromium, testing::fileUrl(file), 1600, 1000);
        if (!browser.ok() || !browser.waitFor("document.documentElement.getAttribute('data-atlas') === 'ready' &&"
                                              " performance.getEntriesByName('first-contentful-paint').length > 0")) {
            state.SkipWithError("the page did not come up in chromium");
            return;
        }
        const double paint = milliseconds(browser.evaluate(
            "(performance.getEntriesByName('first-contentful-paint')[0] || {startTime: -1}).startTime"));
        shown = milliseconds(browser.evaluate("(performance.getEntriesByName('atlas-shown')[0] || {startTime: -1}).startTime"));
        ready = milliseconds(browser.evaluate("(performance.getEntriesByName('atlas-ready')[0] || {startTime: -1}).startTime"));
        // Forty wheel steps into the middle of the view, each followed by
        // the style and layout it costs (the label spreading waits for the
        // next frame, once however many steps came).
        zoom = milliseconds(browser.evaluate(
            "(function () { var v = document.getElementById('view'), r = v.getBoundingClientRect(), t0 = performance.now();"
            " for (var i = 0; i < 40; i++) {"
            "  v.dispatchEvent(new WheelEvent('wheel', {deltaY: i < 20 ? -60 : 60, clientX: r.left + r.width / 2,"
            "   clientY: r.top + r.height / 2, bubbles: true, cancelable: true}));"
            "  document.getElementById('stage').getBoundingClientRect(); }"
            " return (performance.now() - t0) / 40; })()"));
        if (paint < 0) {
            state.SkipWithError("no first contentful paint");
            return;
        }
        state.SetIterationTime(paint / 1000);
    }
    state.counters["shown_ms"] = shown;
    state.counters["ready_ms"] = ready;
    state.counters["zoom_step_ms"] = zoom;
    state.counters["page_bytes"] = static_cast<double>(page.size());
}

void paintAtlasOfLargestWorld(benchmark::State& state) { paintAtlas(state, true); }
void paintAtlasWithoutPictures(benchmark::State& state) { paintAtlas(state, false); }
BENCHMARK(paintAtlasOfLargestWorld)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(paintAtlasWithoutPictures)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ba::bench
