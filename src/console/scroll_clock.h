#pragma once
// The marquee clock: times of day kept as fixed point with four decimals.

#include <cmath>
#include <cstdint>

namespace ba {

// Ten-thousandths of a second since midnight.
using FixedTime = std::int64_t;

constexpr FixedTime kFixedDay = 86400LL * 10000LL;

// Rounds to the nearest ten-thousandth, halves to even. A float times 10000
// is exact in a double, so the only rounding is this one.
inline FixedTime toFixedTime(float seconds) {
    return static_cast<FixedTime>(std::nearbyint(static_cast<double>(seconds) * 10000.0));
}

}  // namespace ba
