#pragma once
// The glyphs of a Linux console font (PSF version 1 or 2, gzip-compressed or
// not), in code page 437 order: what the PNG images and the atlas page draw
// each cell's character from. The font is read when the program runs, from
// the installed file; nothing of it is carried in the program.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace ba {

// The console's default 8 x 16 font of Debian's console-data package.
inline constexpr std::string_view kDefaultFontPath = "/usr/share/consolefonts/default8x16.psf.gz";

// A font file larger than this, unpacked, is refused (a 512-glyph 8 x 16
// font with its Unicode table comes to about 12 KiB).
inline constexpr std::size_t kMaxFontBytes = 1024 * 1024;

struct ConsoleFont {
    static constexpr int kWidth = 8;
    static constexpr int kHeight = 16;
    // glyphs[code][row]: the 8 pixels of one row of a glyph, the leftmost in
    // bit 7.
    std::array<std::array<std::uint8_t, kHeight>, 256> glyphs{};

    bool pixel(std::uint8_t code, int x, int y) const { return (glyphs[code][static_cast<std::size_t>(y)] >> (7 - x) & 1) != 0; }
};

// Reads the glyphs of the font in `bytes` (unpacked): "" or why it is no font
// the program can draw with ("not a PSF font", "glyphs of 8 x 14 pixels, not
// 8 x 16", ...). Each code page 437 code takes the glyph that the font's
// Unicode table gives its character; a font without the table is taken to
// be in code page 437 order already; a character the table lacks is blank.
std::string parseConsoleFont(std::span<const std::uint8_t> bytes, ConsoleFont& font);

// Reads the font file at `path` (a regular file, gzip-compressed or plain,
// at most kMaxFontBytes unpacked) into `font`: "" or why not.
std::string readConsoleFont(const std::filesystem::path& path, ConsoleFont& font);

// "boardatlas: cannot read the font PATH: REASON", with a hint at the
// console-data package for the default font, and a newline.
std::string cannotReadFontLine(std::string_view path, std::string_view reason);

}  // namespace ba
