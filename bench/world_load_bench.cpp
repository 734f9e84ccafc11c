// Reading the largest sample world and laying out its map, as the L key does
// once the file is chosen: fresh names, grid and placements, loadWorld, then
// layoutMap from the world's start board.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "world/map_layout.h"
#include "world/world_reader.h"

namespace ba::bench {
namespace {

struct Loaded {
    BoardTable table;
    std::int16_t startBoard = 0;
    MapGrid grid;
    BoardPlacement placement{};
    ViewPosition view;
};

void loadAndLayoutLargestWorld(benchmark::State& state) {
    const std::filesystem::path path = largestSampleWorld();
    if (path.empty()) {
        state.SkipWithError("no *.ZZT in examples/");
        return;
    }
    // On the heap: the grid alone is 40 KB.
    auto world = std::make_unique<Loaded>();
    for (auto _ : state) {
        world->table = BoardTable{};
        world->grid.clear();
        world->placement = BoardPlacement{};
        if (!loadWorld(path, world->table, world->startBoard).ok) {
            state.SkipWithError(("cannot open " + path.string()).c_str());
            return;
        }
        layoutMap(world->startBoard, world->table, world->grid, world->placement, world->view);
        benchmark::DoNotOptimize(world->grid);
    }
    int placed = 0;
    for (const Placement& p : world->placement) placed += p.status != PlacementStatus::Unplaced;
    state.counters["boards"] = world->table.boardCount;
    state.counters["placed"] = placed;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.SetLabel(path.filename().string());
}

// The layout alone, from the same world's start board.
void layoutLargestWorld(benchmark::State& state) {
    const std::filesystem::path path = largestSampleWorld();
    auto world = std::make_unique<Loaded>();
    if (path.empty() || !loadWorld(path, world->table, world->startBoard).ok) {
        state.SkipWithError("cannot open the largest sample world");
        return;
    }
    for (auto _ : state) {
        world->grid.clear();
        world->placement = BoardPlacement{};
        layoutMap(world->startBoard, world->table, world->grid, world->placement, world->view);
        benchmark::DoNotOptimize(world->grid);
    }
    state.SetLabel(path.filename().string());
}

BENCHMARK(loadAndLayoutLargestWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(layoutLargestWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ba::bench
