// A board on screen after its key: the board's picture drawn from its tiles,
// the view (playfield and panel) written to the drawing page and presented,
// and the frame turned into terminal bytes as the real device does. Two busy
// boards take turns, so every frame changes nearly every cell.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "world/analysed_world.h"
#include "viewer/board_view_loop.h"
#include "bench_support.h"
#include "display/board_view.h"
#include "world/map_layout.h"
#include "world/world_links.h"
#include "display/element_table.h"
#include "console/text_screen.h"

namespace ba::bench {
namespace {

// Every element of the game in turn over the whole playfield, in changing
// colours (bit 7 set on some), stats on the first 150 tiles that take one,
// line walls in long runs, so that every drawing rule is paid for.
BoardContents busyBoard(int seed) {
    BoardContents board;
    board.name = "A busy board with a name long enough to wrap twice";
    board.exits = {2, 3, 4, 5};
    BoardObject player;
    player.x = 30;
    player.y = 12;
    board.objects.push_back(player);
    for (int i = 0; i < static_cast<int>(board.tiles.size()); ++i) {
        const int x = i % board.width() + 1;
        const int y = i / board.width() + 1;
        std::uint8_t element = static_cast<std::uint8_t>((i * 7 + seed) % kElementCount);
        if ((y + seed) % 5 == 0) element = element::LineWall;
        const auto colour = static_cast<std::uint8_t>((i * 13 + seed) & 0xFF);
        board.tiles[static_cast<std::size_t>(i)] = {element, colour};
        const ElementLook look = elementInfo(element).look;
        const bool drawnFromStat = look == ElementLook::Object || look == ElementLook::Duplicator ||
                                   look == ElementLook::Bomb || look == ElementLook::Transporter ||
                                   look == ElementLook::Pusher;
        if (drawnFromStat && board.objects.size() < static_cast<std::size_t>(describe(board.format).maxObjects)) {
            BoardObject stat;
            stat.x = static_cast<std::uint8_t>(x);
            stat.y = static_cast<std::uint8_t>(y);
            stat.stepX = static_cast<std::int16_t>(i % 3 - 1);
            stat.parameters = {static_cast<std::uint8_t>(i & 0xFF), 0, static_cast<std::uint8_t>(i % 6)};
            board.objects.push_back(stat);
        }
    }
    return board;
}

struct Fixture {
    BoardTable table;
    std::array<BoardContents, 2> boards{busyBoard(0), busyBoard(1)};
    std::vector<Passage> passages{{1, 10, 5, 2}, {1, 20, 6, 3}, {1, 30, 7, 4}, {1, 40, 8, 5}, {1, 50, 9, 6}};

    Fixture() {
        table.boardCount = 7;
        for (int i = 0; i < table.boardCount; ++i) table.boards[static_cast<std::size_t>(i)].name = "Board of the bench";
    }
};

void drawPictureOnly(benchmark::State& state) {
    auto fixture = std::make_unique<Fixture>();
    std::size_t turn = 0;
    for (auto _ : state) {
        BoardPicture picture = drawBoardPicture(fixture->boards[turn++ & 1]);
        benchmark::DoNotOptimize(picture);
    }
}

void boardOnScreen(benchmark::State& state, ColourMode mode) {
    auto fixture = std::make_unique<Fixture>();
    MemoryDevice device(mode);
    TextScreen screen(device);
    screen.initVideo();
    screen.showPage(shownPage);
    std::size_t turn = 0;
    const std::uint64_t bytesBefore = device.bytes;
    for (auto _ : state) {
        const BoardContents& board = fixture->boards[turn & 1];
        const BoardViewContent content{.number = 1,
                                       .board = board,
                                       .table = fixture->table,
                                       .passages = fixture->passages,
                                       .selectedPassage = static_cast<int>(turn % 5),
                                       .note = "No exit north"};
        drawBoardView(screen, drawBoardPicture(board), content);
        ++turn;
    }
    state.counters["frame_bytes"] =
        benchmark::Counter(static_cast<double>(device.bytes - bytesBefore), benchmark::Counter::kAvgIterations);
}

// The sample world of 101 boards, read in full (names and exits, contents,
// links, the map from the start board); null when it cannot be.
std::unique_ptr<AnalysedWorld> sampleWorld() {
    auto world = std::make_unique<AnalysedWorld>();
    std::string error;
    if (!analyseWorld(examplesFolder() / "ATLAS.ZZT", *world, error) || world->contents.boards.size() != 101)
        return nullptr;
    return world;
}

// The arrow keys that walk `grid` (the map from the start board) row by row,
// from its top-left board, east along odd rows and west along even ones; and
// that board. Every key crosses one edge exit onto the next board.
std::vector<std::string> serpentine(const MapGrid& grid, int& firstBoard, int& lastBoard) {
    int top = kGridSize, left = kGridSize, bottom = -1, right = -1;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            if (grid.at(row, column) == 0) continue;
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, column);
            right = std::max(right, column);
        }
    }
    firstBoard = grid.at(top, left);
    std::vector<std::string> keys;
    for (int row = top; row <= bottom; ++row) {
        const bool east = (row - top) % 2 == 0;
        for (int step = left; step < right; ++step) keys.push_back(east ? keys::Right : keys::Left);
        if (row < bottom) keys.push_back(keys::Down);
        if (row == bottom) lastBoard = grid.at(row, east ? right : left);
    }
    return keys;
}

// Key to frame through the view: the title screen opened and closed, then
// the other 100 boards walked edge to edge, each key read by the view, the
// board's picture drawn, the view presented and turned into 24-bit terminal
// bytes. Time per board on screen.
void walkSampleWorld(benchmark::State& state) {
    const std::unique_ptr<AnalysedWorld> world = sampleWorld();
    if (!world) {
        state.SkipWithError("examples/ATLAS.ZZT missing or not 101 boards");
        return;
    }
    int first = 0;
    int expectedLast = 0;
    const std::vector<std::string> walk = serpentine(world->grid, first, expectedLast);
    const ViewedWorld viewed{world->table, world->contents, world->links};
    MemoryDevice device(ColourMode::TrueColour);
    TextScreen screen(device);
    screen.initVideo();
    screen.showPage(shownPage);
    int last = 0;
    std::uint64_t boards = 0;
    const std::uint64_t bytesBefore = device.bytes;
    for (auto _ : state) {
        device.keys = {keys::Esc};
        runBoardView(screen, viewed, 0);
        device.keys.assign(walk.begin(), walk.end());
        device.keys.push_back(keys::Esc);
        last = runBoardView(screen, viewed, first);
        boards += 1 + 1 + walk.size();
    }
    if (last != expectedLast) state.SkipWithError("the walk did not reach the last board");
    state.counters["boards_per_walk"] = static_cast<double>(2 + walk.size());
    state.counters["per_board_us"] = benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate |
                                                                                          benchmark::Counter::kInvert);
    state.counters["bytes_per_board"] =
        benchmark::Counter(static_cast<double>(device.bytes - bytesBefore) / static_cast<double>(boards ? boards : 1));
}

// Key to frame with the cursor shown: on the sample world's start board, C
// and then every tile visited row by row (east along odd rows, west along
// even ones), each key moving the cursor a tile, the panel telling what is
// under it, the view presented and turned into 24-bit terminal bytes. Time
// per key.
void walkCursor(benchmark::State& state) {
    const std::unique_ptr<AnalysedWorld> world = sampleWorld();
    if (!world) {
        state.SkipWithError("examples/ATLAS.ZZT missing or not 101 boards");
        return;
    }
    const ViewedWorld viewed{world->table, world->contents, world->links};
    const int start = world->startBoard;
    const BoardContents& board = world->contents.boards[static_cast<std::size_t>(start)];
    std::vector<std::string> walk{"C"};
    for (int i = 0; i < board.width(); ++i) walk.push_back(keys::Left);
    for (int i = 0; i < board.height(); ++i) walk.push_back(keys::Up);
    for (int row = 1; row <= board.height(); ++row) {
        for (int step = 1; step < board.width(); ++step) walk.push_back(row % 2 == 1 ? keys::Right : keys::Left);
        if (row < board.height()) walk.push_back(keys::Down);
    }
    walk.push_back(keys::Esc);  // hides the cursor
    MemoryDevice device(ColourMode::TrueColour);
    TextScreen screen(device);
    screen.initVideo();
    screen.showPage(shownPage);
    std::uint64_t presses = 0;
    for (auto _ : state) {
        device.keys.assign(walk.begin(), walk.end());
        device.keys.push_back(keys::Esc);
        runBoardView(screen, viewed, start);
        presses += walk.size() + 1;
    }
    state.counters["keys_per_walk"] = static_cast<double>(walk.size() + 1);
    state.counters["per_key_us"] = benchmark::Counter(static_cast<double>(presses), benchmark::Counter::kIsRate |
                                                                                        benchmark::Counter::kInvert);
}

BENCHMARK(walkSampleWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(walkCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(drawPictureOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(boardOnScreen, true_colour, ColourMode::TrueColour)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(boardOnScreen, cube_256, ColourMode::Cube256)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(boardOnScreen, standard_16, ColourMode::Standard16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ba::bench
