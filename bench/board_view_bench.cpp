// A board on screen after its key: the board's picture drawn from its tiles,
// the view (playfield and panel) written to the drawing page and presented,
// and the frame turned into terminal bytes as the real device does. Two busy
// boards take turns, so every frame changes nearly every cell.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "display/board_view.h"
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
    for (int i = 0; i < kBoardTiles; ++i) {
        const int x = i % kBoardWidth + 1;
        const int y = i / kBoardWidth + 1;
        std::uint8_t element = static_cast<std::uint8_t>((i * 7 + seed) % kElementCount);
        if ((y + seed) % 5 == 0) element = element::LineWall;
        const auto colour = static_cast<std::uint8_t>((i * 13 + seed) & 0xFF);
        board.tiles[static_cast<std::size_t>(i)] = {element, colour};
        const ElementLook look = elementInfo(element).look;
        const bool drawnFromStat = look == ElementLook::Object || look == ElementLook::Duplicator ||
                                   look == ElementLook::Bomb || look == ElementLook::Transporter ||
                                   look == ElementLook::Pusher;
        if (drawnFromStat && board.objects.size() < static_cast<std::size_t>(kMaxObjects)) {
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

BENCHMARK(drawPictureOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(boardOnScreen, true_colour, ColourMode::TrueColour)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(boardOnScreen, cube_256, ColourMode::Cube256)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(boardOnScreen, standard_16, ColourMode::Standard16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ba::bench
