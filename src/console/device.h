#pragma once
// Folder console/: what the program draws on and reads from, with no platform
// behind it: this device seam, the text screen of eight 80 x 25 pages, the
// key strings, the colour names and the VGA palette, the code page 437 glyph
// table and the marquee's fixed-point clock. May use: the standard library only.
//
// The one seam between the program and the platform it runs on. Everything
// above it is deterministic; a terminal implements it for real use and a
// scripted device drives the program in tests.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ba {

constexpr int kPageBytes = 4096;
using Page = std::array<std::uint8_t, kPageBytes>;

class Device {
public:
    virtual ~Device() = default;

    // The page the user sees has changed (a new frame, another page shown, or
    // the blink setting flipped). `brightBackgrounds` tells whether attribute
    // bit 7 means a bright background (true) or blinking (false).
    virtual void showFrame(const Page& page, bool brightBackgrounds) = 0;

    // The next key string, or "" when no key is waiting. While none is
    // waiting the device may wait for one, but not past `wakeBy`, the time of
    // day (as hundredthsSinceMidnight gives it) at which the shown screen
    // changes by itself; without it nothing on screen changes until a key
    // comes, however long that takes. A wake time already reached (the
    // program's screen has not come to rest, and another pass is to run at
    // once) means not waiting at all. Either way the program sees the same
    // keys and the same clock as if it had polled without waiting.
    virtual std::string pollKey(std::optional<std::int32_t> wakeBy) = 0;

    // The same, for a loop with work of its own between polls: never waits,
    // not even as long as pollKey may to keep an idle loop from spinning.
    // Ending the program (a hang-up, a termination signal) is reported as
    // pollKey reports it.
    virtual std::string pollKeyNow() = 0;

    // Time of day in hundredths of a second since midnight, 0..8639999.
    virtual std::int32_t hundredthsSinceMidnight() = 0;

    // Whether presses of the mouse button should come as keys (keys::mouseClick)
    // from now on; a device that cannot report the mouse ignores it. Starts off;
    // whoever turns it on turns it off again, and a device turns it off
    // itself when the program ends, however it ends.
    virtual void reportMouse(bool on) { (void)on; }

    // Sounds the bell (byte 7 printed); a device may drop bells that come too fast.
    virtual void bell() = 0;
};

}  // namespace ba
