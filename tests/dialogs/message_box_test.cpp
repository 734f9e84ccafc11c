// The message box: one line framed around its own columns, a longer message
// broken at its spaces into at most four lines, and the page given back.
#include "dialogs/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_fixture.h"
#include "display/box.h"
#include "support/page_reading.h"
#include "support/scripted_device.h"

namespace ba {
namespace {

using testing::charactersAt;
using testing::ScriptedDevice;

TEST(MessageBox, BreaksALongMessageAtItsSpacesIntoAtMostFourLines) {
    const std::string word70(70, 'w');
    const struct {
        const char* what;
        std::string message;
        int top;                         // the frame's top row
        std::vector<std::string> lines;  // rows top + 1 on, from the text's first column
    } cases[] = {
        {"one line", "Cannot open A.ZZT: gone", 12, {"Cannot open A.ZZT: gone"}},
        {"two lines", std::string(60, 'a') + " " + std::string(30, 'b'), 12,
         {std::string(60, 'a'), std::string(30, 'b') + std::string(30, ' ')}},
        {"a word longer than a line", std::string(80, 'c'), 12, {std::string(74, 'c'), "cccccc" + std::string(68, ' ')}},
        {"cut after four lines", word70 + " " + word70 + " " + word70 + " " + word70 + " " + word70, 11,
         {word70, word70, word70, word70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDevice device;
        TextScreen screen(device);
        screen.initVideo();
        testing::fillWithPattern(screen);
        const Page before = screen.page(drawingPage);
        Page shown{};
        device.onPoll = [&](ScriptedDevice& d) { shown = d.shown; };
        device.press({"x"});
        showMessage(screen, c.message);

        std::size_t widest = 0;
        for (const std::string& line : c.lines) widest = std::max(widest, line.size());
        const int first = centredColumn(widest);
        const int bottom = c.top + static_cast<int>(c.lines.size()) + 1;
        EXPECT_EQ(testing::pageText(shown, c.top, first - 3, 1), "\xDA");
        EXPECT_EQ(testing::pageText(shown, bottom, first + static_cast<int>(widest) + 2, 1), "\xD9");
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(testing::pageText(shown, c.top + 1 + static_cast<int>(i), first - 3, static_cast<int>(widest) + 6),
                      "\xB3  " + c.lines[i] + std::string(widest - c.lines[i].size(), ' ') + "  \xB3")
                << "line " << i;
        }
        EXPECT_EQ(screen.page(drawingPage), before);
    }
}

}  // namespace
}  // namespace ba
