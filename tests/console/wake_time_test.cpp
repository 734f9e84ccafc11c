// When the text screen lets the device sleep until: the wake time given with
// each poll, for screens at rest or not yet, the times their drawing said
// they change at, and the clock the device reads (a float of seconds, whose
// steps late in the day are coarser than a hundredth).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "console/text_screen.h"
#include "support/scripted_device.h"

namespace ba {
namespace {

using testing::ScriptedDevice;

constexpr FixedTime seconds(double s) { return static_cast<FixedTime>(s * 10000.0 + 0.5); }

TEST(WakeTime, EachScreenAndClockGiveTheirWake) {
    enum class Before {
        Rest,         // the same screen was polled before and found no key
        FirstPoll,    // nothing polled before
        KeyBefore,    // the poll before found a key
        DrawnSince,   // the poll before found no key, but a cell changed since
        CursorMoved,  // ... but only the cursor moved since
        ColourSet,    // ... but only the colours were set
        PageShown,    // ... but only another page was shown
        BlinkChanged, // ... but only bit 7 came to mean a bright background
        Restless32,   // 32 polls in a row came back at once
    };
    struct Case {
        const char* what;
        Before before;
        std::vector<FixedTime> changes;  // changesAt calls before the poll
        std::optional<std::int32_t> wake;
    };
    constexpr std::int32_t kClock = ScriptedDevice::kNoon - 500;
    const Case cases[] = {
        {"at rest, nothing changes by itself", Before::Rest, {}, std::nullopt},
        {"at rest, a change at noon", Before::Rest, {seconds(43200)}, 4320000},
        {"a ten-thousandth after noon takes the next hundredth", Before::Rest, {seconds(43200) + 1}, 4320001},
        {"the earliest of several", Before::Rest, {seconds(43300), seconds(43210.5), seconds(43250)}, 4321050},
        {"late in the day the float clock reaches 86399.9 s a hundredth late", Before::Rest, {seconds(86399.9)},
         8639991},
        {"one second before midnight", Before::Rest, {seconds(86399)}, 8639900},
        {"the day's last ten-thousandth is never reached: midnight", Before::Rest, {kFixedDay - 1}, 0},
        {"a time past midnight wraps into the next day", Before::Rest, {kFixedDay + seconds(20)}, 2000},
        {"a time before midnight given as negative", Before::Rest, {-seconds(1)}, 8639900},
        {"the first poll does not wait", Before::FirstPoll, {seconds(43200)}, kClock},
        {"after a key the next pass runs at once", Before::KeyBefore, {}, kClock},
        {"a cell drawn since the last poll", Before::DrawnSince, {seconds(43200)}, kClock},
        {"only the cursor moved since", Before::CursorMoved, {}, kClock},
        {"only the colours were set since", Before::ColourSet, {}, kClock},
        {"only another page was shown since", Before::PageShown, {}, kClock},
        {"only the blink setting changed since", Before::BlinkChanged, {}, kClock},
        {"after 32 restless polls the screen's own wake", Before::Restless32, {seconds(43200)}, 4320000},
        {"after 32 restless polls with nothing to wake for", Before::Restless32, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDevice device;
        device.idleLimit = -1;
        device.clock = kClock;
        TextScreen screen(device);
        screen.initVideo();
        const auto pollAtOnce = [&] {
            screen.pollKey();
            ASSERT_TRUE(device.restless());
        };
        switch (c.before) {
        case Before::Rest:
            pollAtOnce();
            break;
        case Before::FirstPoll:
            break;
        case Before::KeyBefore:
            pollAtOnce();
            device.press({"x"});
            screen.pollKey();
            break;
        case Before::DrawnSince:
            pollAtOnce();
            screen.pokeCell(cellOffset(25, 80), 'z');
            break;
        case Before::CursorMoved:
            pollAtOnce();
            screen.moveCursor(3, 4);
            break;
        case Before::ColourSet:
            pollAtOnce();
            screen.setColours(14, 1);
            break;
        case Before::PageShown:
            pollAtOnce();
            screen.showPage(shownPage);
            break;
        case Before::BlinkChanged:
            pollAtOnce();
            screen.setBlinkMode(0);
            break;
        case Before::Restless32:
            for (int poll = 0; poll < TextScreen::kRestlessPolls; ++poll) {
                screen.moveCursor(1 + poll % 2, 1);
                pollAtOnce();
            }
            screen.moveCursor(1, 1);
            break;
        }
        // A change asked for before an earlier poll is forgotten by it.
        for (const FixedTime when : c.changes) screen.changesAt(when);
        screen.pollKey();
        EXPECT_EQ(device.wakeBy, c.wake);
    }
}

// The wake of each hundredth: the first hundredth whose float clock, as the
// program reads it, has reached the time; one hundredth earlier has not.
TEST(WakeTime, TheWakeIsTheFirstHundredthTheClockReaches) {
    for (const FixedTime when : {seconds(0.01), seconds(1000.004), seconds(43200.0051), seconds(70000.127),
                                 seconds(86399.985), seconds(86399.99)}) {
        const std::int32_t wake = TextScreen::hundredthReaching(when);
        const auto clockAt = [](std::int32_t h) { return toFixedTime(static_cast<float>(h) / 100.0f); };
        EXPECT_GE(clockAt(wake), when) << when;
        EXPECT_LT(clockAt(wake - 1), when) << when;
    }
}

}  // namespace
}  // namespace ba
