// The PNG images of --png: one board of the 101-board sample world as
// `--png WORLD` writes it (the whole run: the world and the font read, the
// board drawn, the image packed), every board of it through --all into a
// fresh folder, and its whole atlas as one image (--png --atlas: the page's
// layout too); also Super ZZT's largest board image alone (864 x 1280).

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "atlas/atlas_image.h"
#include "bench_support.h"
#include "outputs/png_output.h"
#include "support/temp_folder.h"
#include "world/analysed_world.h"

namespace ba::bench {
namespace {

const std::filesystem::path kAtlas = examplesFolder() / "ATLAS.ZZT";

void writeOneBoardPng(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        if (writeBoardPng(kAtlas, PngRequest{}, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(writeOneBoardPng)->Unit(benchmark::kMillisecond);

void writeEveryBoardPng(benchmark::State& state) {
    testing::TempFolder folder;
    int run = 0;
    for (auto _ : state) {
        std::ostringstream err;
        if (writeAllBoardPngs(kAtlas, folder.path() / std::to_string(run++), std::string(kDefaultFontPath), err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
    }
    state.counters["boards"] = 101;
}
BENCHMARK(writeEveryBoardPng)->Unit(benchmark::kMillisecond);

void writeAtlasImage(benchmark::State& state) {
    const std::filesystem::path world = largestSampleWorld();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        if (writeAtlasPng(world, std::string(kDefaultFontPath), out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(writeAtlasImage)->Unit(benchmark::kMillisecond);

// A Super ZZT board's image alone, over a world and a font read once.
void appendSuperBoardPng(benchmark::State& state) {
    auto world = std::make_unique<AnalysedWorld>();
    auto font = std::make_unique<ConsoleFont>();
    std::string error;
    if (!analyseWorld(examplesFolder() / "WILDS.SZT", *world, error) ||
        !(error = readConsoleFont(std::string(kDefaultFontPath), *font)).empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string png;
    for (auto _ : state) {
        png.clear();
        if (!(error = appendBoardPng(*world, "WILDS", 1, *font, png)).empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(appendSuperBoardPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ba::bench
