// Opening the world file picker on a folder of many worlds and closing it
// again: the listing, the sort and one title read per file, then one pass of
// the dialog. The target is well under a second for 5,000 files.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "dialogs/file_picker.h"
#include "support/temp_folder.h"
#include "console/text_screen.h"

namespace ba::bench {
namespace {

namespace fs = std::filesystem;

// A folder of `count` small world files under the temporary folder, made once
// per count and removed at exit.
class ManyWorlds {
public:
    explicit ManyWorlds(int count) : folder_("boardatlas-bench") {
        std::string bytes(1024, '\0');
        const std::string title = "A world among many";
        bytes[29] = static_cast<char>(title.size());
        bytes.replace(30, title.size(), title);
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "W%04d.ZZT", (i * 7919) % count);
            folder_.addBytes(name, bytes);
        }
    }
    const fs::path& path() const { return folder_.path(); }

private:
    testing::TempFolder folder_;
};

void openFilePicker(benchmark::State& state) {
    static const ManyWorlds small(500);
    static const ManyWorlds large(5000);
    const ManyWorlds& folder = state.range(0) == 500 ? small : large;

    MemoryDevice device;
    TextScreen screen(device);
    screen.initVideo();
    for (auto _ : state) {
        device.keys.push_back(keys::Esc);
        const std::string chosen = pickWorldFile(screen, "*.ZZT", folder.path());
        benchmark::DoNotOptimize(chosen);
    }
    state.counters["files"] = static_cast<double>(state.range(0));
}
BENCHMARK(openFilePicker)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ba::bench
