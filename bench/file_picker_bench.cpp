// Opening the world file picker on a folder of many worlds and closing it
// again: the listing, the sort and one title read per file, then one pass of
// the dialog. The targets: well under a second for 5,000 files, within 2 s
// for 100,000. The same for the worlds of a zip archive of as many members.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "dialogs/file_picker.h"
#include "support/temp_folder.h"
#include "support/zip_builder.h"
#include "world/zip_archive.h"
#include "console/text_screen.h"

namespace ba::bench {
namespace {

namespace fs = std::filesystem;

// A folder of `count` small world files under the temporary folder, made once
// per count and removed at exit.
class ManyWorlds {
public:
    explicit ManyWorlds(int count) : folder_("boardatlas-bench") {
        // Names of five digits when there are that many.
        const char* format = count > 10000 ? "W%05d.ZZT" : "W%04d.ZZT";
        std::string bytes(1024, '\0');
        const std::string title = "A world among many";
        bytes[29] = static_cast<char>(title.size());
        bytes.replace(30, title.size(), title);
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, format, (i * 7919) % count);
            folder_.addBytes(name, bytes);
        }
    }
    const fs::path& path() const { return folder_.path(); }

private:
    testing::TempFolder folder_;
};

void openFilePicker(benchmark::State& state) {
    // Each folder is made on first use (100,000 files take a few seconds).
    static std::map<std::int64_t, std::unique_ptr<ManyWorlds>> folders;
    std::unique_ptr<ManyWorlds>& made = folders[state.range(0)];
    if (!made) made = std::make_unique<ManyWorlds>(static_cast<int>(state.range(0)));
    const ManyWorlds& folder = *made;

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
BENCHMARK(openFilePicker)->Arg(500)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A zip archive of `count` small world members, deflated, made once per
// count and removed at exit.
class ManyMembers {
public:
    explicit ManyMembers(int count) : folder_("boardatlas-bench"), path_(folder_.path() / "MANY.ZIP") {
        std::string bytes(1024, '\0');
        bytes[0] = bytes[1] = '\xFF';
        const std::string title = "A world among many";
        bytes[29] = static_cast<char>(title.size());
        bytes.replace(30, title.size(), title);
        std::vector<testing::ZipMemberView> members;
        members.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "W%05d.ZZT", (i * 7919) % count);
            members.push_back({name, {}});
        }
        bytes_ = bytes;
        for (testing::ZipMemberView& member : members) member.bytes = bytes_;
        testing::writeZip(path_, members, 6);
    }
    const fs::path& path() const { return path_; }

private:
    testing::TempFolder folder_;
    fs::path path_;
    std::string bytes_;
};

// The viewer's file list of an archive's worlds opened and closed: the
// archive opened and checked, its world members listed and sorted, each
// title read from the member's first bytes in memory, one pass of the dialog.
void openArchivePicker(benchmark::State& state) {
    static std::map<std::int64_t, std::unique_ptr<ManyMembers>> archives;
    std::unique_ptr<ManyMembers>& made = archives[state.range(0)];
    if (!made) made = std::make_unique<ManyMembers>(static_cast<int>(state.range(0)));

    MemoryDevice device;
    TextScreen screen(device);
    screen.initVideo();
    for (auto _ : state) {
        ZipArchive archive;
        if (!archive.open(made->path()).empty()) {
            state.SkipWithError("the archive does not open");
            return;
        }
        device.keys.push_back(keys::Esc);
        const FileChoice chosen = pickListedFile(screen, archiveListing(archive), true);
        benchmark::DoNotOptimize(chosen);
    }
    state.counters["members"] = static_cast<double>(state.range(0));
}
BENCHMARK(openArchivePicker)->Arg(500)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ba::bench
