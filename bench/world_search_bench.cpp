// Searching every name, program and scroll of a world, as the search dialog
// does for each text typed: the 101-board sample world (ATLAS.ZZT) and the
// largest world of ../shared/worlds (skipped when the folder is absent), for
// a short common word with many hits and for a rare one; and a world as
// full of words as the format allows: 101 boards, each holding close to the
// game's 20,000 bytes of programs. Then the search dialog's results on that
// world, opened and walked key by key.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <span>
#include <string>
#include <optional>
#include <system_error>
#include <vector>

#include "bench_support.h"
#include "support/shared_worlds.h"
#include "support/world_builder.h"
#include "console/keys.h"
#include "console/text_screen.h"
#include "dialogs/search_dialog.h"
#include "world/contents_reader.h"
#include "world/world_reader.h"
#include "world/world_search.h"

namespace ba::bench {
namespace {

// The largest *.ZZT file anywhere under ../shared/worlds, or an empty path.
std::filesystem::path largestSharedWorld() {
    std::filesystem::path largest;
    std::uintmax_t largestSize = 0;
    std::error_code error;
    const std::filesystem::path folder = testing::sharedWorlds();
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (!entry->is_regular_file() || entry->path().extension() != ".ZZT") continue;
        const std::uintmax_t size = entry->file_size(error);
        if (!error && size > largestSize) {
            largestSize = size;
            largest = entry->path();
        }
    }
    return largest;
}

// 101 boards of 60 objects, each with a program of about 300 bytes: a
// name, labels, commands and messages; the world file's bytes.
std::string fullWorldBytes() {
    testing::TestWorld world;
    for (int b = 0; b < 101; ++b) {
        testing::TestBoard board = testing::board("Board " + std::to_string(b));
        for (int i = 0; i < 60; ++i) {
            testing::TestObject object;
            object.x = static_cast<std::uint8_t>(2 + i % 58);
            object.y = static_cast<std::uint8_t>(2 + i / 58);
            object.program = "@Keeper" + std::to_string(i) +
                             "\r#end\r:touch\rWelcome, traveller, to the hall of the keepers.\r"
                             "The door to the north opens at dawn.\r#send door:open\r#zap touch\r"
                             "!ask;Ask about the road\r!leave;Say goodbye\r#end\r:ask\r"
                             "The road runs east past the old mill and over the river.\r#end\r"
                             ":leave\rSafe travels.\r#end\r";
            board.objects.push_back(object);
        }
        world.boards.push_back(board);
    }
    return testing::encodeWorld(world);
}

std::span<const std::uint8_t> bytesOf(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

WorldContents fullWorld() { return readWorldContents(bytesOf(fullWorldBytes())); }

void searchContents(benchmark::State& state, const WorldContents& contents, const std::string& text) {
    std::size_t bytes = 0;
    for (const BoardContents& board : contents.boards)
        for (const BoardObject& object : board.objects) bytes += object.program.size();
    std::size_t hits = 0;
    for (auto _ : state) {
        const std::vector<SearchHit> found = searchWorld(contents, text);
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["boards"] = static_cast<double>(contents.boards.size());
    state.counters["programBytes"] = static_cast<double>(bytes);
    state.counters["hits"] = static_cast<double>(hits);
}

void searchIn(benchmark::State& state, const std::filesystem::path& path, const std::string& text) {
    if (path.empty()) {
        state.SkipWithError("no shared worlds beside the project");
        return;
    }
    const ContentsResult read = readWorldContents(path);
    if (!read.ok) {
        state.SkipWithError(("cannot open " + path.string()).c_str());
        return;
    }
    searchContents(state, read.contents, text);
    state.SetLabel(path.filename().string() + " \"" + text + "\"");
}

void searchAtlasCommon(benchmark::State& state) { searchIn(state, examplesFolder() / "ATLAS.ZZT", "the"); }
void searchAtlasRare(benchmark::State& state) { searchIn(state, examplesFolder() / "ATLAS.ZZT", "lighthouse"); }
void searchLargestCommon(benchmark::State& state) { searchIn(state, largestSharedWorld(), "the"); }
void searchLargestRare(benchmark::State& state) { searchIn(state, largestSharedWorld(), "purple"); }
void searchFullCommon(benchmark::State& state) { searchContents(state, fullWorld(), "the"); }
void searchFullRare(benchmark::State& state) { searchContents(state, fullWorld(), "purple"); }

// The search's results on screen after each key, on the full world: "the"
// typed in the field and Enter, which searches and opens the list of its
// 24,240 places, then the list walked with PgDn, End, Home and Down and
// closed; each frame turned into 24-bit terminal bytes as the real device
// does. Time per key, and the opening alone.
const std::vector<std::string> kOpen = {"t", "h", "e", keys::Enter};

std::vector<std::string> walkKeys() {
    std::vector<std::string> walk = kOpen;
    for (int i = 0; i < 100; ++i) walk.push_back(keys::PgDn);
    walk.push_back(keys::End);
    walk.push_back(keys::Home);
    for (int i = 0; i < 40; ++i) walk.push_back(keys::Down);
    return walk;
}

void runKeys(benchmark::State& state, const std::vector<std::string>& keys) {
    const std::string bytes = fullWorldBytes();
    BoardTable table;
    std::int16_t start = 0;
    WorldContents contents;
    readWorldAndContents(bytesOf(bytes), table, start, contents);
    MemoryDevice device(ColourMode::TrueColour);
    TextScreen screen(device);
    screen.initVideo();
    screen.showPage(shownPage);
    std::uint64_t frames = 0;
    for (auto _ : state) {
        device.keys.assign(keys.begin(), keys.end());
        device.keys.push_back(keys::Esc);  // closes the list
        const std::optional<SearchHit> hit = runSearch(screen, contents, table);
        benchmark::DoNotOptimize(hit);
        frames += keys.size();  // a frame for each key but the closing Esc
    }
    state.counters["keys"] = static_cast<double>(keys.size());
    state.counters["per_key_us"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// "the", Enter: the field's three frames and the first page of places.
void openSearchResults(benchmark::State& state) { runKeys(state, kOpen); }
// The same, then 143 keys walking the list.
void openAndWalkSearchResults(benchmark::State& state) { runKeys(state, walkKeys()); }

BENCHMARK(searchAtlasCommon)->Unit(benchmark::kMicrosecond);
BENCHMARK(searchAtlasRare)->Unit(benchmark::kMicrosecond);
BENCHMARK(searchLargestCommon)->Unit(benchmark::kMicrosecond);
BENCHMARK(searchLargestRare)->Unit(benchmark::kMicrosecond);
BENCHMARK(searchFullCommon)->Unit(benchmark::kMicrosecond);
BENCHMARK(searchFullRare)->Unit(benchmark::kMicrosecond);
BENCHMARK(openSearchResults)->Unit(benchmark::kMicrosecond);
BENCHMARK(openAndWalkSearchResults)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ba::bench
