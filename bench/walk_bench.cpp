// Where the player can walk, over the largest sample world: every board's
// walk from its entries and the world's reach, as each load computes it once.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_support.h"
#include "support/shared_worlds.h"
#include "world/analysed_world.h"
#include "world/board_walk.h"

namespace ba::bench {
namespace {

void walkWorldAt(benchmark::State& state, const std::filesystem::path& path) {
    auto world = std::make_unique<AnalysedWorld>();
    std::string error;
    if (path.empty() || !analyseWorld(path, *world, error)) {
        state.SkipWithError("cannot open the largest sample world");
        return;
    }
    for (auto _ : state) {
        WorldWalk walk = walkWorld(world->table, world->contents, world->links);
        benchmark::DoNotOptimize(walk);
    }
    int links = 0;
    for (const BoardWalk& board : world->walk.boards) links += static_cast<int>(board.links.size());
    state.counters["boards"] = static_cast<double>(world->contents.boards.size());
    state.counters["links"] = links;
    state.SetLabel(path.filename().string());
}

void walkLargestWorld(benchmark::State& state) { walkWorldAt(state, largestSampleWorld()); }
// The largest classic world beside the project (34 boards, large rooms).
void walkTown(benchmark::State& state) { walkWorldAt(state, testing::sharedWorlds("classic") / "TOWN30.ZZT"); }

BENCHMARK(walkLargestWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(walkTown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ba
