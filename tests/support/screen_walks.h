#pragma once
// The walks through the viewer's screens that the terminal tests replay in
// process and in tmux, and that the byte benchmarks measure: a world of 5 x 5
// boards walked round the map's edge and one step on (17 arrow keys, 8 of
// them vertical), the board and file pickers walked through, and the board
// view walked from board to board. No name is long enough to scroll, so
// every screen depends on the keys alone.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "console/device.h"
#include "support/temp_folder.h"
#include "support/tmux_session.h"
#include "terminal/palette.h"

namespace ba::testing {

struct ScreenWalk {
    std::string name;
    // Keys by tmux's names (Up, PgDn, Enter, Escape) or as the characters
    // themselves; the first open the world.
    std::vector<std::string> keys;
};

// The walks: "map", "pickers" and "board view".
std::vector<ScreenWalk> screenWalks();

// Writes the walks' worlds into `folder`: GRID.ZZT (the 5 x 5 boards and a
// title screen) and HALL.ZZT (a second file for the file picker).
void addWalkWorlds(TempFolder& folder);

// The key string the program gets for a key of a walk.
std::string keyString(const std::string& name);

struct ShownFrame {
    Page page{};
    bool brightBackgrounds = false;
};

// What the program showed on a walk: `afterKey[0]` holds the frames before
// the first key, `afterKey[k]` those after the k-th key until the next one.
struct WalkTrace {
    std::vector<std::vector<ShownFrame>> afterKey;
    // The screen once the k-th key has been acted on (0: before any).
    const ShownFrame& screenAfter(std::size_t key) const;
};

// Runs the viewer in process in `folder` on the walk's keys.
WalkTrace traceWalk(const std::filesystem::path& folder, const ScreenWalk& walk);

// "" when the pane shows `frame` cell for cell in `mode`; else how it differs.
// A pane that shows the frame's first row need not show the rest yet (a
// terminal takes a frame in pieces): waiting for this is waiting for all of it.
std::string paneMismatch(const TmuxSession& session, const ShownFrame& frame, ColourMode mode);

}  // namespace ba::testing
