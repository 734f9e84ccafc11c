#include "console/scroll_clock.h"

#include <gtest/gtest.h>

namespace ba {
namespace {

TEST(ScrollClock, RoundsToTenThousandthsHalvesToEven) {
    struct Case {
        float seconds;
        FixedTime fixed;
    };
    const Case cases[] = {
        {0.0f, 0},
        {0.03125f, 312},      // 312.5 goes down to the even neighbour
        {0.09375f, 938},      // 937.5 goes up to the even neighbour
        {45234.56f, 452345586},  // the nearest float is 45234.55859375
        {86399.99f, 863999922},  // late in the day the float steps are 1/128 s
    };
    for (const Case& c : cases) EXPECT_EQ(toFixedTime(c.seconds), c.fixed) << c.seconds;
}

}  // namespace
}  // namespace ba
