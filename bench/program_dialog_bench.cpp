// A long program on screen after each key: the program dialog opened on an
// object of 20,000 bytes of program (every kind of line, references to
// itself, to the board's other objects and to nobody), then walked with Down
// and PgDn to its end and back, each frame turned into 24-bit terminal bytes
// as the real device does. Time per key on screen, the opening included.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "console/keys.h"
#include "console/text_screen.h"
#include "dialogs/program_dialog.h"
#include "world/board_contents.h"

namespace ba::bench {
namespace {

constexpr std::size_t kProgramBytes = 20000;

BoardContents boardWithLongProgram() {
    BoardContents board;
    board.objects.emplace_back();  // the player
    const char* lines[] = {"#send guard{}:open", "Some text for the player to read, line {}", ":label{}",
                           "#zap label{}", "/n/e/s/w", "$A centred line {}", "!label{};Choose {}", "'a comment {}",
                           "#send nobody:x{}", "#if blocked n #send touch{}"};
    std::string program = "@Long\r";
    for (int n = 0; program.size() < kProgramBytes; ++n) {
        std::string line = lines[n % 10];
        for (std::size_t at; (at = line.find("{}")) != std::string::npos;) line.replace(at, 2, std::to_string(n));
        program += line + "\r";
    }
    program.resize(kProgramBytes);
    BoardObject longOne;
    longOne.x = 10;
    longOne.y = 10;
    longOne.programLength = static_cast<std::int16_t>(program.size());
    longOne.program = program;
    board.objects.push_back(longOne);
    // Guards whose labels the long program sends to.
    for (int n = 0; n < 40; ++n) {
        BoardObject guard;
        guard.x = static_cast<std::uint8_t>(n + 2);
        guard.y = 20;
        guard.program = "@guard" + std::to_string(n) + "\r#end\r:open\r#die\r";
        guard.programLength = static_cast<std::int16_t>(guard.program.size());
        board.objects.push_back(guard);
    }
    return board;
}

std::vector<std::string> walkKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 40; ++i) keys.push_back(keys::Down);
    for (int i = 0; i < 100; ++i) keys.push_back(keys::PgDn);
    keys.push_back(keys::Home);
    keys.push_back(keys::Tab);
    for (int i = 0; i < 20; ++i) keys.push_back(keys::PgDn);
    keys.push_back(keys::Tab);
    keys.push_back(keys::End);
    keys.push_back(keys::Esc);
    return keys;
}

void openAndScrollLongProgram(benchmark::State& state) {
    const BoardContents board = boardWithLongProgram();
    const std::vector<std::string> walk = walkKeys();
    MemoryDevice device(ColourMode::TrueColour);
    TextScreen screen(device);
    screen.initVideo();
    screen.showPage(shownPage);
    std::uint64_t frames = 0;
    for (auto _ : state) {
        device.keys.assign(walk.begin(), walk.end());
        showProgram(screen, board, {1, 0, ProgramLook::Listing});
        frames += 1 + walk.size();  // the opening, then one frame per key but the last
    }
    state.counters["keys_per_walk"] = static_cast<double>(walk.size());
    state.counters["per_key_us"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Only the opening: the lines read, the first page resolved and drawn.
void openLongProgram(benchmark::State& state) {
    const BoardContents board = boardWithLongProgram();
    MemoryDevice device(ColourMode::TrueColour);
    TextScreen screen(device);
    screen.initVideo();
    screen.showPage(shownPage);
    for (auto _ : state) {
        device.keys = {keys::Esc};
        showProgram(screen, board, {1, 0, ProgramLook::Listing});
    }
}

BENCHMARK(openAndScrollLongProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(openLongProgram)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ba::bench
