#pragma once
// The viewer's first screens (the map's main loop, the board picker and the
// file picker) written the plain way: every pass draws the whole screen
// again, polls once and acts, key or no key, and nothing is ever skipped
// because it looks unchanged. It draws with the program's own boxes, map and
// title bar and reads worlds with its reader, so that a walk through it and
// through the viewer, with the same keys at the same times, must show the
// same screens wherever the busy loop's screen has come to rest: whatever
// the viewer leaves out to sleep between keys must not show.

#include <filesystem>
#include <string>

#include "console/scroll_clock.h"
#include "console/text_screen.h"
#include "world/board_table.h"
#include "world/map_layout.h"

namespace ba::testing {

class BusyViewer {
public:
    enum class Where { MainLoop, BoardPicker, FilePicker };

    BusyViewer(TextScreen& screen, std::filesystem::path folder);

    // Start-up, then passes until Esc; then the screen is cleared as on leaving.
    void run();

    // The loop whose poll is running.
    Where where() const { return where_; }

private:
    void startUp();
    bool pass();
    void resetScrollClock();
    int pickBoard(int fromBoard);
    std::string pickWorldFile();

    TextScreen& screen_;
    std::filesystem::path folder_;
    BoardTable table_;
    std::int16_t currentBoard_ = 0;
    MapGrid grid_;
    BoardPlacement placement_{};
    ViewPosition view_;
    FixedTime scrollStart_ = 0;
    Where where_ = Where::MainLoop;
};

}  // namespace ba::testing
