#include <gtest/gtest.h>

#include "dialogs/number_format.h"

namespace ba {
namespace {

struct FormatCase {
    double value;
    int digits;
    const char* expected;
};

TEST(NumberFormat, RoundsHalvesAwayFromZeroAndRightAligns) {
    const FormatCase cases[] = {
        {0, 3, "  0"},          {7, 3, "  7"},        {100, 3, "100"},       {1000, 3, "%1000"},
        {0.5, 2, " 1"},         {20.5, 2, "21"},      {21.49, 2, "21"},      {1.5, 2, " 2"},
        {2.5, 2, " 3"},         {300 / 1024.0, 2, " 0"}, {512 / 1024.0, 2, " 1"}, {99.5, 2, "%100"},
        {-0.5, 2, "-1"},        {-5, 2, "-5"},        {-32, 2, "%-32"},      {-0.2, 2, " 0"},
        {32767 / 1024.0, 2, "32"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.digits), c.expected) << c.value << " in " << c.digits;
    }
}

}  // namespace
}  // namespace ba
