#pragma once
// Checks that hold for every layout (support/layout_check.h), as a test
// expectation.

#include <gtest/gtest.h>

#include "support/layout_check.h"

namespace ba::testing {

// Fails the test when the layout breaks what layoutFault checks, the start
// board at the centre included.
inline void expectConsistentLayout(const MapGrid& grid, const BoardPlacement& placement, int startBoard) {
    EXPECT_EQ(layoutFault(grid, placement, startBoard, 0), "");
}

}  // namespace ba::testing
