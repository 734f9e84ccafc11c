// A world file of arbitrary bytes, opened the way a user opens one: the file
// picker lists it and reads its title, the reader loads it, the layout places
// its boards, the map is drawn and stepped over, and the board picker lists it
// and re-centres the map twice. The main loop's invariants are checked after every
// pass, and closing a dialog must give back the drawing page as it was.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_invariants.h"
#include "app/app.h"
#include "console/keys.h"
#include "support/scripted_device.h"
#include "support/temp_folder.h"

namespace {

namespace keys = ba::keys;

void fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

// One folder for the whole run, holding the one world under test.
class Folder {
public:
    Folder() : folder_("boardatlas-fuzz") {}
    const std::filesystem::path& path() const { return folder_.path(); }

    void write(const std::uint8_t* data, std::size_t size) const {
        std::FILE* file = std::fopen((path() / "FUZZ.ZZT").c_str(), "wb");
        if (file == nullptr) fail("cannot write the world");
        if (size > 0 && std::fwrite(data, 1, size, file) != size) fail("cannot write the world");
        std::fclose(file);
    }

private:
    ba::testing::TempFolder folder_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    folder.write(data, size);

    ba::testing::ScriptedDevice device;
    ba::TextScreen screen(device);
    ba::App app(screen, folder.path());
    app.startUp();

    // L and Enter pick the only file; two steps over the map; the board
    // picker closed by Enter at once (its start may lie outside the list),
    // then moved to its end and chosen. Each line is one pass of the main
    // loop: its key and those of the dialog that the key opens.
    const std::vector<std::vector<std::string>> script = {
        {"L", keys::Enter}, {keys::Right}, {keys::Down}, {"B", keys::Enter}, {"b", keys::End, keys::Enter},
    };
    ba::Page atPoll{};
    int pollsThisPass = 0;
    device.onPoll = [&](ba::testing::ScriptedDevice&) {
        if (++pollsThisPass == 1) atPoll = screen.page(ba::drawingPage);
        device.clock += 7;
    };

    for (const std::vector<std::string>& pass : script) {
        for (const std::string& key : pass) device.press({key});
        pollsThisPass = 0;
        const ba::ViewPosition before = app.state().view;
        const bool running = app.runPass();
        if (!running) fail("the main loop ended before Esc");
        if (!device.keys.empty()) fail("a dialog left keys unread");
        if (screen.page(ba::drawingPage) != atPoll) fail("the drawing page differs after the pass's key was handled");
        // The whole grid is checked after the load only; it costs more than
        // the rest of the run.
        const bool loaded = &pass == &script.front();
        const std::string broken = loaded ? ba::reliability::checkLayout(app.state(), before)
                                          : ba::reliability::checkView(app.state(), before);
        if (!broken.empty()) fail(broken);
    }
    device.press({keys::Esc});
    if (app.runPass()) fail("Esc did not end the main loop");
    return 0;
}
