// Reading the contents of every board of the 101-board sample world
// (ATLAS.ZZT), as the board info and world report need them, and the link
// analysis over them; and both together, the cost of opening those dialogs
// on a freshly loaded world.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_support.h"
#include "world/contents_reader.h"
#include "world/world_links.h"
#include "world/world_reader.h"

namespace ba::bench {
namespace {

std::filesystem::path atlasWorld() { return examplesFolder() / "ATLAS.ZZT"; }

void readAtlasContents(benchmark::State& state) {
    const std::filesystem::path path = atlasWorld();
    std::size_t objects = 0;
    std::size_t boards = 0;
    for (auto _ : state) {
        const ContentsResult read = readWorldContents(path);
        if (!read.ok) {
            state.SkipWithError(("cannot open " + path.string()).c_str());
            return;
        }
        boards = read.contents.boards.size();
        objects = 0;
        for (const BoardContents& board : read.contents.boards) objects += board.objects.size();
        benchmark::DoNotOptimize(read.contents.boards.data());
    }
    state.counters["boards"] = static_cast<double>(boards);
    state.counters["objects"] = static_cast<double>(objects);
}

void analyseAtlasLinks(benchmark::State& state) {
    const std::filesystem::path path = atlasWorld();
    BoardTable table;
    std::int16_t start = 0;
    const ContentsResult read = readWorldContents(path);
    if (!loadWorld(path, table, start).ok || !read.ok) {
        state.SkipWithError(("cannot open " + path.string()).c_str());
        return;
    }
    std::size_t faults = 0;
    for (auto _ : state) {
        const WorldLinks links = analyseLinks(table, read.contents, start);
        faults = links.faults.size();
        benchmark::DoNotOptimize(links.reachable.data());
    }
    state.counters["faults"] = static_cast<double>(faults);
}

void readAndAnalyseAtlas(benchmark::State& state) {
    const std::filesystem::path path = atlasWorld();
    BoardTable table;
    std::int16_t start = 0;
    if (!loadWorld(path, table, start).ok) {
        state.SkipWithError(("cannot open " + path.string()).c_str());
        return;
    }
    for (auto _ : state) {
        const ContentsResult read = readWorldContents(path);
        const WorldLinks links = analyseLinks(table, read.contents, start);
        benchmark::DoNotOptimize(links.reachable.data());
    }
}

BENCHMARK(readAtlasContents)->Unit(benchmark::kMicrosecond);
BENCHMARK(analyseAtlasLinks)->Unit(benchmark::kMicrosecond);
BENCHMARK(readAndAnalyseAtlas)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ba::bench
