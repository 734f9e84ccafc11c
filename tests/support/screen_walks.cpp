#include "support/screen_walks.h"

#include <map>
#include <stdexcept>

#include "console/keys.h"
#include "console/text_screen.h"
#include "support/page_on_screen.h"
#include "support/scripted_device.h"
#include "support/world_builder.h"
#include "viewer/app.h"

namespace ba::testing {

namespace {

constexpr int kGridSide = 5;

// Board number of grid cell (row, column), 1-based.
int boardAt(int row, int column) { return 1 + (row - 1) * kGridSide + (column - 1); }

TestWorld gridWorld() {
    TestWorld world;
    world.title = "Grid";
    world.boards.push_back(board("Title"));
    for (int row = 1; row <= kGridSide; ++row) {
        for (int column = 1; column <= kGridSide; ++column) {
            const int number = boardAt(row, column);
            std::array<std::uint8_t, 4> exits{};
            if (row > 1) exits[0] = static_cast<std::uint8_t>(boardAt(row - 1, column));
            if (row < kGridSide) exits[1] = static_cast<std::uint8_t>(boardAt(row + 1, column));
            if (column > 1) exits[2] = static_cast<std::uint8_t>(boardAt(row, column - 1));
            if (column < kGridSide) exits[3] = static_cast<std::uint8_t>(boardAt(row, column + 1));
            TestBoard cell = board("Room " + std::to_string(row) + "-" + std::to_string(column), exits);
            // Something of its own on every board, for the board view.
            cell.tiles = {{5 + number, 5, element::Gem, 0x0B}, {10, 3 + number % 18, element::Water, 0x1F},
                          {40, 20 - number % 15, element::Forest, 0x20}};
            if (number % 6 == 1) addPassage(cell, 20, 10, static_cast<std::uint8_t>(1 + (number + 7) % 25));
            world.boards.push_back(cell);
        }
    }
    world.startBoard = 1;
    return world;
}

}  // namespace

std::vector<ScreenWalk> screenWalks() {
    return {
        {"map", {"L", "Enter", "Right", "Right", "Right", "Right", "Down", "Down", "Down", "Down", "Left", "Left",
                 "Left", "Left", "Up", "Up", "Up", "Up", "Right"}},
        {"pickers", {"L", "Enter", "B", "Down", "Down", "Down", "PgDn", "End", "Home", "PgDn", "Up", "Escape", "B",
                     "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter", "L", "Down", "Up", "Escape"}},
        {"board view", {"L", "Enter", "Right", "Down", "V", "Right", "Down", "Left", "Up", "Right", "Down", "Escape",
                        "Up"}},
    };
}

void addWalkWorlds(TempFolder& folder) {
    folder.add("GRID.ZZT", gridWorld());
    folder.add("HALL.ZZT", smallWorld("Hall "));
}

std::string keyString(const std::string& name) {
    static const std::map<std::string, std::string> named = {
        {"Up", keys::Up},     {"Down", keys::Down}, {"Left", keys::Left},     {"Right", keys::Right},
        {"Home", keys::Home}, {"End", keys::End},   {"PgUp", keys::PgUp},     {"PgDn", keys::PgDn},
        {"Enter", keys::Enter}, {"Escape", keys::Esc},
    };
    if (const auto found = named.find(name); found != named.end()) return found->second;
    if (name.size() != 1) throw std::invalid_argument("no key named " + name);
    return name;
}

const ShownFrame& WalkTrace::screenAfter(std::size_t key) const {
    for (std::size_t k = std::min(key, afterKey.size() - 1) + 1; k-- > 0;) {
        if (!afterKey[k].empty()) return afterKey[k].back();
    }
    throw std::logic_error("nothing was shown");
}

WalkTrace traceWalk(const std::filesystem::path& folder, const ScreenWalk& walk) {
    WalkTrace trace;
    trace.afterKey.emplace_back();
    ScriptedDevice device;
    device.idleLimit = 3;
    for (const std::string& key : walk.keys) device.keys.push_back(keyString(key));
    device.onPoll = [&](ScriptedDevice& d) {
        if (!d.keys.empty()) trace.afterKey.emplace_back();
    };
    device.onShow = [&](const Page& page, bool bright) { trace.afterKey.back().push_back({page, bright}); };
    TextScreen screen(device);
    App app(screen, folder);
    try {
        app.startUp();
        while (app.runPass()) {
        }
    } catch (const ScriptExhausted&) {
    }
    if (trace.afterKey.size() != walk.keys.size() + 1) throw std::logic_error("the walk " + walk.name + " ended early");
    return trace;
}

std::string paneMismatch(const TmuxSession& session, const ShownFrame& frame, ColourMode mode) {
    const ScreenRows rows = session.cells();
    return pageMismatch(frame.page, frame.brightBackgrounds, mode, [&](int row, int column) -> const ScreenCell* {
        const auto r = static_cast<std::size_t>(row - 1);
        const auto c = static_cast<std::size_t>(column - 1);
        if (r >= rows.size() || c >= rows[r].size()) return nullptr;
        return &rows[r][c];
    });
}

}  // namespace ba::testing
