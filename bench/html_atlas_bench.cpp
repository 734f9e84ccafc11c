// Writing the atlas page, as --html does: read the world (names, contents,
// links, maps), lay the islands out and route the passages, draw every
// board's picture and write the page into memory. On the largest sample
// world (101 boards), on DEMO30, whose fifteen islands passages join, and on
// made worlds of 101 lone boards joined by 3, 10 and 150 passages a board
// (303, 1 010 and 15 150 passages: the last is the game's limit, 150
// objects a board).

#include <benchmark/benchmark.h>

#include <sstream>

#include "atlas/html_atlas.h"
#include "bench_support.h"
#include "support/temp_folder.h"
#include "support/world_builder.h"

namespace ba::bench {
namespace {

void writeAtlas(benchmark::State& state, const std::filesystem::path& path) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        if (writeHtmlAtlas(path, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["page_bytes"] = static_cast<double>(bytes);
    state.SetLabel(path.filename().string());
}
void writeAtlasOfLargestWorld(benchmark::State& state) {
    const std::filesystem::path path = largestSampleWorld();
    if (path.empty()) {
        state.SkipWithError("no *.ZZT in examples/");
        return;
    }
    writeAtlas(state, path);
}
BENCHMARK(writeAtlasOfLargestWorld)->Unit(benchmark::kMillisecond);

void writeAtlasOfDemo(benchmark::State& state) {
    const std::filesystem::path path = BOARDATLAS_SOURCE_DIR "/../shared/worlds/classic/DEMO30.ZZT";
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("no DEMO30.ZZT beside the project");
        return;
    }
    writeAtlas(state, path);
}
BENCHMARK(writeAtlasOfDemo)->Unit(benchmark::kMillisecond);

// 101 boards without exits, each island alone, board b's k-th passage
// leading to a board picked by a fixed sequence (never b itself), so that
// every island is pulled towards many others.
testing::TestWorld passageWorld(int perBoard) {
    testing::TestWorld world;
    world.title = "PASSAGES";
    std::uint32_t seed = 12345;
    for (int b = 0; b < 101; ++b) {
        testing::TestBoard board = testing::board("Board " + std::to_string(b));
        for (int k = 0; k < perBoard; ++k) {
            seed = seed * 1103515245u + 12345u;
            int to = static_cast<int>(seed >> 16) % 100;
            if (to >= b) ++to;
            testing::addPassage(board, static_cast<std::uint8_t>(3 + k % 50), static_cast<std::uint8_t>(3 + k / 50 * 7),
                                static_cast<std::uint8_t>(to));
        }
        world.boards.push_back(board);
    }
    return world;
}

void writeAtlasOfPassageWorld(benchmark::State& state) {
    testing::TempFolder folder;
    const std::filesystem::path path = folder.add("PASSAGES.ZZT", passageWorld(static_cast<int>(state.range(0))));
    writeAtlas(state, path);
    state.counters["passages"] = static_cast<double>(101 * state.range(0));
}
BENCHMARK(writeAtlasOfPassageWorld)->Arg(3)->Arg(10)->Arg(150)->Unit(benchmark::kMillisecond)->MinTime(0.05);

}  // namespace
}  // namespace ba::bench
