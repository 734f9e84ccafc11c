#pragma once
// The terminal model of the renderer tests: a TerminalScreen reading frames,
// every problem it finds (a control code outside an escape sequence above
// all) a test failure at the feed that brought it.

#include <gtest/gtest.h>

#include <string_view>

#include "support/terminal_screen.h"

namespace ba::testing {

class VirtualTerminal : public TerminalScreen {
public:
    using Cell = ScreenCell;

    VirtualTerminal(int rows, int columns) : TerminalScreen(rows, columns, ScreenReading::Frame) {}

    void feed(std::string_view bytes) {
        const std::size_t known = problems().size();
        TerminalScreen::feed(bytes);
        for (std::size_t k = known; k < problems().size(); ++k) ADD_FAILURE() << problems()[k];
    }
};

}  // namespace ba::testing
