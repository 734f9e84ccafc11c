// Reading console fonts: both PSF versions, their Unicode tables taking each
// code page 437 code to its glyph, gzip or plain, and the fonts refused.

#include "outputs/console_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "support/temp_folder.h"

namespace ba {
namespace {

// A font of `count` 8 x 16 glyphs whose glyph g has every row g & 0xFF, so
// that a glyph read back says which one it was.
std::string glyphsOf(std::size_t count) {
    std::string glyphs;
    for (std::size_t g = 0; g < count; ++g) glyphs.append(16, static_cast<char>(g & 0xFF));
    return glyphs;
}

void put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(value >> shift & 0xFF);
}

void putUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Glyph g of the shuffled fonts draws code page 437 code 255 - g (a sequence
// entry before the end names another character, which must not count).
std::string psf1Shuffled() {
    std::string font = "\x36\x04\x02\x10";
    font += glyphsOf(256);
    for (unsigned g = 0; g < 256; ++g) {
        put16(font, cp437::toUnicode(static_cast<std::uint8_t>(255 - g)));
        put16(font, 0xFFFE);
        put16(font, 'Z');
        put16(font, 0xFFFF);
    }
    return font;
}

std::string psf2Shuffled() {
    std::string font = "\x72\xB5\x4A\x86";
    put32(font, 0);     // version
    put32(font, 32);    // header size
    put32(font, 1);     // flags: a Unicode table
    put32(font, 256);   // glyphs
    put32(font, 16);    // bytes a glyph
    put32(font, 16);    // height
    put32(font, 8);     // width
    font += glyphsOf(256);
    for (unsigned g = 0; g < 256; ++g) {
        putUtf8(font, cp437::toUnicode(static_cast<std::uint8_t>(255 - g)));
        font += '\xFE';
        font += 'Z';
        font += '\xFF';
    }
    return font;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(ConsoleFont, EachCodeTakesTheGlyphTheUnicodeTableGivesItsCharacter) {
    const struct {
        const char* label;
        std::string file;
        bool shuffled;
    } table[] = {
        {"PSF 1 with a table", psf1Shuffled(), true},
        {"PSF 2 with a table", psf2Shuffled(), true},
        {"PSF 1 without a table, in code page 437 order", std::string("\x36\x04\x00\x10", 4) + glyphsOf(256), false},
        {"PSF 1 of 512 glyphs without a table", "\x36\x04\x01\x10" + glyphsOf(512), false},
    };
    for (const auto& entry : table) {
        ConsoleFont font;
        ASSERT_EQ(parseConsoleFont(bytesOf(entry.file), font), "") << entry.label;
        for (int code = 0; code < 256; ++code) {
            // Codes 0 and 32 share the blank's character, which glyph 223
            // (code 32's) claims first in the shuffled fonts.
            const int expected = !entry.shuffled ? code : code == 0 ? 223 : 255 - code;
            EXPECT_EQ(font.glyphs[static_cast<std::size_t>(code)][5], expected) << entry.label << " code " << code;
        }
    }
}

// A character the table lacks is blank, not another code's glyph.
TEST(ConsoleFont, ACharacterTheTableLacksIsBlank) {
    std::string file = "\x36\x04\x02\x10" + glyphsOf(256);
    for (unsigned g = 0; g < 256; ++g) {
        if (g != 'A') put16(file, g == 'B' ? 'A' : 0x4E00 + g);  // glyph 'B' draws "A"; nothing draws "B"
        put16(file, 0xFFFF);
    }
    ConsoleFont font;
    ASSERT_EQ(parseConsoleFont(bytesOf(file), font), "");
    EXPECT_EQ(font.glyphs['A'][0], 'B');
    EXPECT_EQ(font.glyphs['B'], (std::array<std::uint8_t, 16>{}));
}

// A PSF 2 font of fewer than 256 glyphs and no table: the codes past its last
// glyph are blank, and nothing is read past the file's glyphs.
TEST(ConsoleFont, CodesPastAShortFontsLastGlyphAreBlank) {
    std::string file = "\x72\xB5\x4A\x86";
    for (std::uint32_t field : {0u, 32u, 0u, 100u, 16u, 16u, 8u}) put32(file, field);  // 100 glyphs
    file += glyphsOf(100);
    ConsoleFont font;
    ASSERT_EQ(parseConsoleFont(bytesOf(file), font), "");
    EXPECT_EQ(font.glyphs[99][3], 99);
    EXPECT_EQ(font.glyphs[100], (std::array<std::uint8_t, 16>{}));
    EXPECT_EQ(font.glyphs[255], (std::array<std::uint8_t, 16>{}));
}

TEST(ConsoleFont, FontsThatCannotDrawCellsAreRefused) {
    std::string psf2Wide = psf2Shuffled();
    psf2Wide[28] = 9;  // width
    std::string psf2Header = psf2Shuffled();
    psf2Header[8] = 100;  // header size past the glyphs' start
    const struct {
        std::string file;
        std::string reason;
    } table[] = {
        {"", "not a PSF font"},
        {std::string("\x1F\x8B\x08\x00", 4), "not a PSF font"},
        {std::string("\x36\x04\x00\x0E", 4) + glyphsOf(256), "glyphs of 8 x 14 pixels, not 8 x 16"},
        {std::string("\x36\x04\x00\x10", 4) + glyphsOf(255), "the font file ends inside its glyphs"},
        {psf2Wide, "glyphs of 9 x 16 pixels, not 8 x 16"},
        {psf2Shuffled().substr(0, 32 + 16 * 100), "the font file ends inside its glyphs"},
    };
    for (const auto& entry : table) {
        ConsoleFont font;
        EXPECT_EQ(parseConsoleFont(bytesOf(entry.file), font), entry.reason) << entry.file.size();
    }
    ConsoleFont font;
    EXPECT_EQ(parseConsoleFont(bytesOf(psf2Header), font), "");  // a longer header is allowed
}

TEST(ConsoleFont, GzipAndPlainFilesReadAlikeAndMissingOnesSayWhy) {
    testing::TempFolder folder;
    const std::string font = psf1Shuffled();
    const std::filesystem::path plain = folder.addBytes("plain.psf", font);
    const std::filesystem::path packed = folder.path() / "packed.psf.gz";
    gzFile out = gzopen(packed.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(gzwrite(out, font.data(), static_cast<unsigned>(font.size())), static_cast<int>(font.size()));
    ASSERT_EQ(gzclose(out), Z_OK);

    ConsoleFont fromPlain, fromPacked;
    ASSERT_EQ(readConsoleFont(plain, fromPlain), "");
    ASSERT_EQ(readConsoleFont(packed, fromPacked), "");
    EXPECT_EQ(fromPlain.glyphs, fromPacked.glyphs);
    EXPECT_EQ(fromPacked.glyphs['A'][0], 255 - 'A');

    ConsoleFont none;
    EXPECT_EQ(readConsoleFont(folder.path() / "missing.psf", none), "no such file or folder");
    EXPECT_EQ(readConsoleFont(folder.path(), none), "not a regular file (it is a folder)");
    EXPECT_EQ(cannotReadFontLine(std::string(kDefaultFontPath), "no such file or folder"),
              "boardatlas: cannot read the font /usr/share/consolefonts/default8x16.psf.gz: no such file or folder "
              "(Debian's console-data package installs it; --font names another)\n");
    EXPECT_EQ(cannotReadFontLine("my\x1b.psf", "not a PSF font"), "boardatlas: cannot read the font my\\x1B.psf: not a PSF font\n");
}

}  // namespace
}  // namespace ba
