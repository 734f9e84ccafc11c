// The map, the board picker and the file picker against the same screens
// run as a busy loop (support/busy_viewer.h): random keys at random times
// over damaged and mutated worlds, and wherever the busy loop's screen has
// come to rest before a key, the viewer, which sleeps between keys, must be
// showing exactly that screen when the key comes. Passes without a key that
// still change the screen (a start outside the board list brought into it,
// names whose control bytes act on the last pass's drawing, long names
// leaving their ends beside the dialog) must all have run by then, and a
// wake-up must never come later than a change of the marquee.
//
// BOARDATLAS_REST_KEYS sets the number of keys per walk (default 300).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/busy_viewer.h"
#include "support/page_reading.h"
#include "support/scripted_device.h"
#include "support/shared_worlds.h"
#include "support/temp_folder.h"
#include "support/world_builder.h"
#include "viewer/app.h"

namespace ba {
namespace {

using testing::board;
using testing::BusyViewer;
using testing::ScriptedDevice;
using testing::TempFolder;
using testing::TestBoard;
using testing::TestWorld;

// A key, after the clock has moved on by `advance` hundredths and the screen
// has had time to come to rest.
struct Event {
    std::int32_t clock = 0;
    std::string key;  // "" moves the clock only
};

struct Rest {
    Page page{};
    bool bright = false;
    bool settled = true;  // the busy loop's screen no longer changed
};

struct Walk {
    std::vector<Event> events;
    std::vector<Rest> busy;    // the busy loop's screen before each event
    std::vector<Rest> viewer;  // the viewer's
};

// Ends a run once its events are used up.
struct Done {};

// Names that run long, past the dialog's edge and past column 80, and names
// with bytes the console acts on; exits to boards the world lacks.
TestWorld edgeWorld() {
    TestWorld world;
    world.title = "Edges\x0c";
    world.boards.push_back(board("Title screen"));
    TestBoard longOne = board("The Long Gallery of Echoes That Runs Past the Frames", {0, 2, 0, 30});
    longOne.nameLength = 70;  // the name runs on into the record's next bytes
    world.boards.push_back(longOne);
    world.boards.push_back(board("Cellar\x0d\x0a of rows", {1, 3, 0, 0}));
    world.boards.push_back(board("Tab\x09stop and \x1e up", {2, 4, 0, 0}));
    world.boards.push_back(board(std::string("Belfry ") + std::string(45, '='), {3, 0, 5, 0}));
    world.boards.push_back(board("Home\x0b and right\x1c\x1c", {0, 0, 0, 4}));
    world.startBoard = 1;
    return world;
}

// A start board the world does not have, with a long name on the last board.
TestWorld outsideWorld() {
    TestWorld world;
    world.title = "Outside";
    for (int i = 0; i < 9; ++i) {
        world.boards.push_back(board("Room " + std::to_string(i) + std::string(static_cast<std::size_t>(i * 7), '~'),
                                     {0, 0, static_cast<std::uint8_t>(i > 1 ? i - 1 : 0),
                                      static_cast<std::uint8_t>(i < 8 ? i + 1 : 40)}));
    }
    world.startBoard = 17;
    return world;
}

// One that clears the screen from the picker's list, and one that scrolls it.
TestWorld clearingWorld() {
    TestWorld world;
    world.title = "Clearing";
    world.boards.push_back(board("Title"));
    world.boards.push_back(board("Wipe\x0cout", {0, 2, 0, 0}));
    TestBoard scroller = board("Down\x1f\x1f\x1f\x1f\x1f\x1f\x1f\x1f\x1f\x1f\x0a\x0a", {1, 0, 0, 0});
    world.boards.push_back(scroller);
    world.startBoard = 2;
    return world;
}

// `base` with bytes past the header's marker changed at random.
std::string mutated(const TestWorld& base, std::mt19937& random) {
    std::string bytes = testing::encodeWorld(base);
    const int changes = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < changes; ++i) {
        const std::size_t at = 2 + random() % (bytes.size() - 2);
        bytes[at] = static_cast<char>(random() % 256);
    }
    return bytes;
}

void addWorlds(TempFolder& folder, unsigned seed) {
    folder.add("EDGES.ZZT", edgeWorld());
    folder.add("OUTSIDE.ZZT", outsideWorld());
    folder.add("WIPE.ZZT", clearingWorld());
    std::mt19937 random(seed);
    const TestWorld bases[] = {edgeWorld(), outsideWorld(), testing::smallWorld("Mutant ")};
    for (int i = 0; i < 4; ++i) {
        folder.addBytes("MUT" + std::to_string(i) + ".ZZT", mutated(bases[i % 3], random));
    }
}

class KeyChooser {
public:
    explicit KeyChooser(unsigned seed) : random_(seed) {}

    std::string next(BusyViewer::Where where) {
        static const std::vector<std::string> moves = {keys::Up, keys::Down, keys::PgUp, keys::PgDn, keys::Home,
                                                       keys::End};
        const int roll = pick(100);
        switch (where) {
        case BusyViewer::Where::MainLoop: {
            static const std::vector<std::string> arrows = {keys::Up, keys::Down, keys::Left, keys::Right};
            if (roll < 55) return arrows[static_cast<std::size_t>(pick(4))];
            if (roll < 75) return pick(2) ? "B" : "b";
            if (roll < 88) return pick(2) ? "L" : "l";
            return "";
        }
        case BusyViewer::Where::BoardPicker:
            if (roll < 70) return moves[static_cast<std::size_t>(pick(6))];
            if (roll < 85) return pick(2) ? keys::Enter : " ";
            if (roll < 95) return keys::Esc;
            return "";
        case BusyViewer::Where::FilePicker:
            if (roll < 45) return moves[static_cast<std::size_t>(pick(6))];
            if (roll < 70) return std::string(1, static_cast<char>('!' + pick(94)));
            if (roll < 85) return keys::Enter;
            if (roll < 95) return keys::Esc;
            return "";
        }
        return "";
    }

    std::int32_t advance() {
        const int roll = pick(10);
        if (roll < 6) return 0;
        if (roll < 9) return 1 + pick(60);
        return 100 + pick(400);
    }

    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

private:
    std::mt19937 random_;
};

// The busy loop, run on every hundredth of the clock from one key to the
// next, as a loop that never sleeps sees them all: at each, passes until the
// last three showed the same (at most 40). The screen before a key has come
// to rest when they did. It chooses the walk's events.
void walkBusy(const std::filesystem::path& folder, unsigned seed, long keyCount, Walk& walk) {
    constexpr int kMostPasses = 40;
    ScriptedDevice device;
    device.idleLimit = -1;
    TextScreen screen(device);
    BusyViewer busy(screen, folder);
    KeyChooser chooser(seed);
    int passesHere = 0;
    int sameRun = 0;
    Page previous{};
    std::optional<Event> chosen;
    device.onPoll = [&](ScriptedDevice& d) {
        ++passesHere;
        sameRun = d.shown == previous ? sameRun + 1 : 0;
        previous = d.shown;
        if (sameRun < 2 && passesHere < kMostPasses) {
            d.press({""});
            return;
        }
        if (!chosen) {
            const bool more = static_cast<long>(walk.events.size()) < keyCount;
            chosen = Event{d.clock + chooser.advance(), more ? chooser.next(busy.where()) : keys::Esc};
        }
        passesHere = 0;
        if (d.clock < chosen->clock) {
            d.advance(1);
            d.press({""});
            return;
        }
        walk.busy.push_back({d.shown, d.bright, sameRun >= 2});
        walk.events.push_back(*chosen);
        d.press({chosen->key});
        chosen.reset();
    };
    busy.run();
}

// The viewer on the same events: before each, it sleeps as long as it asks
// to (no longer than the event's time) until it asks to sleep past the
// event's time; then the key comes.
void walkViewer(const std::filesystem::path& folder, Walk& walk) {
    ScriptedDevice device;
    device.idleLimit = -1;
    TextScreen screen(device);
    App app(screen, folder);
    std::size_t next = 0;
    int restless = 0;
    device.onPoll = [&](ScriptedDevice& d) {
        if (d.restless()) {
            // The bounded passes before a sleep; far more would be a loop.
            if (++restless > 1000) throw Done{};
            d.press({""});
            return;
        }
        restless = 0;
        if (next >= walk.events.size()) throw Done{};
        const Event& event = walk.events[next];
        if (d.wakeBy && *d.wakeBy > d.clock && *d.wakeBy <= event.clock) {
            d.clock = *d.wakeBy;
            d.press({""});
            return;
        }
        walk.viewer.push_back({d.shown, d.bright, true});
        d.clock = event.clock;
        d.press({event.key});
        ++next;
    };
    try {
        app.run();
    } catch (const Done&) {
    }
}

std::string describe(const Walk& walk, std::size_t upTo) {
    std::ostringstream out;
    const std::size_t from = upTo > 16 ? upTo - 16 : 0;
    for (std::size_t i = from; i < upTo; ++i) {
        out << "[";
        for (const char c : walk.events[i].key) out << static_cast<int>(static_cast<unsigned char>(c)) << ' ';
        out << "@" << walk.events[i].clock << "] ";
    }
    return out.str();
}

std::string rowsApart(const Page& expected, const Page& actual) {
    std::ostringstream out;
    for (int row = 1; row <= kRows; ++row) {
        const auto first = static_cast<long>(cellOffset(row, 1));
        if (std::equal(expected.begin() + first, expected.begin() + first + 2 * kColumns, actual.begin() + first)) {
            continue;
        }
        out << "\n  row " << row << " busy:   [" << testing::rowText(expected, row) << "]\n  row " << row
            << " viewer: [" << testing::rowText(actual, row) << "]";
        if (testing::rowText(expected, row) == testing::rowText(actual, row)) out << " (colours differ)";
    }
    return out.str();
}

// Walks the folder's worlds with keys chosen by `seed` and compares.
void walkAndCompare(const std::filesystem::path& folder, unsigned seed) {
    const char* keysText = std::getenv("BOARDATLAS_REST_KEYS");
    const long keyCount = keysText != nullptr && *keysText != '\0' ? std::strtol(keysText, nullptr, 10) : 300;
    Walk walk;
    walkBusy(folder, seed, keyCount, walk);
    walkViewer(folder, walk);

    ASSERT_EQ(walk.viewer.size(), walk.busy.size()) << "the viewer took another number of keys; "
                                                    << describe(walk, walk.viewer.size());
    std::size_t compared = 0;
    for (std::size_t i = 0; i < walk.busy.size(); ++i) {
        // A screen that never comes to rest flickers between frames of its
        // own; from there on the two need not agree.
        if (!walk.busy[i].settled) break;
        ++compared;
        ASSERT_TRUE(walk.viewer[i].page == walk.busy[i].page && walk.viewer[i].bright == walk.busy[i].bright)
            << "before event " << i << " (seed " << seed << "), last events: " << describe(walk, i)
            << rowsApart(walk.busy[i].page, walk.viewer[i].page);
    }
    EXPECT_GT(compared, walk.busy.size() / 4) << "too few screens came to rest to compare";
    std::printf("%zu of %zu screens compared\n", compared, walk.busy.size());
}

class RestScreens : public ::testing::TestWithParam<unsigned> {};

TEST_P(RestScreens, TheViewerShowsWhatTheBusyLoopShowsAtRest) {
    TempFolder folder;
    addWorlds(folder, GetParam());
    walkAndCompare(folder.path(), GetParam());
}

// The shared worlds the game's players and testers made: the classic ones,
// the damaged ones that are worlds at all (a header, the marker) and
// classic ones with bytes changed, each under a name of the kind the file
// list takes as it is (eight capitals, ".ZZT").
class RestScreensOnSharedWorlds : public ::testing::TestWithParam<unsigned> {};

TEST_P(RestScreensOnSharedWorlds, TheViewerShowsWhatTheBusyLoopShowsAtRest) {
    const std::filesystem::path shared = testing::sharedWorlds();
    if (!std::filesystem::is_directory(shared / "classic")) GTEST_SKIP() << "no shared worlds at " << shared;
    const unsigned seed = GetParam();
    std::mt19937 random(seed);
    std::vector<std::string> classic, damaged;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shared)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() < 512 || bytes.substr(0, 2) != "\xff\xff") continue;
        const bool isClassic = entry.path().parent_path().filename() == "classic";
        (isClassic ? classic : damaged).push_back(bytes);
    }
    ASSERT_FALSE(classic.empty());
    TempFolder folder;
    // A few of each kind, chosen by the seed, so that each walk meets them often.
    for (int i = 0; i < 3; ++i) {
        folder.addBytes("CLASSIC" + std::to_string(i) + ".ZZT", classic[random() % classic.size()]);
        if (!damaged.empty()) folder.addBytes("DAMAGED" + std::to_string(i) + ".ZZT", damaged[random() % damaged.size()]);
        std::string mutant = classic[random() % classic.size()];
        for (int change = 0; change < 20; ++change) mutant[2 + random() % (mutant.size() - 2)] = static_cast<char>(random());
        folder.addBytes("MUTANT" + std::to_string(i) + ".ZZT", mutant);
    }
    walkAndCompare(folder.path(), seed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RestScreensOnSharedWorlds, ::testing::Range(1u, 7u));

INSTANTIATE_TEST_SUITE_P(Seeds, RestScreens, ::testing::Range(1u, 13u));

}  // namespace
}  // namespace ba
