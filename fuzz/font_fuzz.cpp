// Reading a console font from arbitrary bytes (PSF 1 or 2, a Unicode table
// of any shape). What must hold:
//   - nothing is read outside the bytes (the sanitizers watch), and the
//     reader either refuses the bytes with a reason or fills every glyph;
//   - a PSF 1 font without a table keeps its glyphs in their own order;
//   - every glyph read draws into a 9 x 16 cell with its own two colours only.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "outputs/cell_image.h"
#include "outputs/console_font.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "font reader broke an invariant: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    ba::ConsoleFont font;
    const std::string reason = ba::parseConsoleFont(bytes, font);
    if (!reason.empty()) return 0;
    if (size >= 4 + 256 * 16 && data[0] == 0x36 && data[1] == 0x04 && (data[2] & 0x06) == 0 && data[3] == 16) {
        for (std::size_t code = 0; code < 256; ++code)
            for (std::size_t row = 0; row < 16; ++row)
                if (font.glyphs[code][row] != data[4 + code * 16 + row]) fail("a font without a table lost its order");
    }
    ba::ColourImage image(9 * 16, 16 * 16, 0xFF);
    for (int code = 0; code < 256; ++code)
        ba::drawCell(image, code % 16 * 9, code / 16 * 16, static_cast<std::uint8_t>(code), 0x1E, font);
    for (const std::uint8_t pixel : image.pixels)
        if (pixel != 0x0E && pixel != 0x01) fail("a cell drawn in a colour not its own");
    return 0;
}
