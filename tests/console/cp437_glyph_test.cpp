// The code page 437 glyph table.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

#include "console/cp437.h"

namespace ba {
namespace {

TEST(Cp437, SpotChecksAcrossTheTable) {
    const std::pair<int, char32_t> cases[] = {
        {1, U'\u263A'},  {2, U'\u263B'},  {3, U'\u2665'},  {7, U'\u2022'},  {13, U'\u266A'}, {16, U'\u25BA'},
        {17, U'\u25C4'}, {24, U'\u2191'}, {27, U'\u2190'}, {31, U'\u25BC'}, {'A', U'A'},     {'~', U'~'},
        {127, U'\u2302'}, {128, U'\u00C7'}, {158, U'\u20A7'}, {176, U'\u2591'}, {177, U'\u2592'}, {178, U'\u2593'},
        {179, U'\u2502'}, {196, U'\u2500'}, {201, U'\u2554'}, {219, U'\u2588'}, {224, U'\u03B1'}, {225, U'\u00DF'},
        {227, U'\u03C0'}, {236, U'\u221E'}, {254, U'\u25A0'},
    };
    for (const auto& [code, expected] : cases) {
        EXPECT_EQ(cp437::toUnicode(static_cast<std::uint8_t>(code)), expected) << "code " << code;
    }
    EXPECT_EQ(cp437::toUtf8(219), "\u2588");
    EXPECT_EQ(cp437::toUtf8(3), "\u2665");
    EXPECT_EQ(cp437::toUtf8(0), " ");
}

TEST(Cp437, EveryGlyphIsOneVisibleCharacterAndNeverAControlCode) {
    std::set<char32_t> seen;
    for (int code = 0; code < 256; ++code) {
        const char32_t c = cp437::toUnicode(static_cast<std::uint8_t>(code));
        EXPECT_GE(c, 0x20u) << code;
        EXPECT_FALSE(c >= 0x7F && c < 0xA0) << code;
        const std::string_view utf8 = cp437::toUtf8(static_cast<std::uint8_t>(code));
        ASSERT_FALSE(utf8.empty()) << code;
        for (const char byte : utf8) {
            const auto b = static_cast<unsigned char>(byte);
            EXPECT_TRUE(b >= 0x20 && b != 0x7F) << "code " << code << " holds byte " << int(b);
        }
        if (code != 0) {
            EXPECT_TRUE(seen.insert(c).second) << "glyph of " << code << " used twice";
        }
    }
}

TEST(Cp437, EveryGlyphIsSingleWidth) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr && std::setlocale(LC_CTYPE, "en_US.UTF-8") == nullptr) {
        GTEST_SKIP() << "no UTF-8 locale to ask for character widths";
    }
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<wchar_t>(cp437::toUnicode(static_cast<std::uint8_t>(code)));
        EXPECT_EQ(wcwidth(c), 1) << "code " << code;
    }
    std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437, TypedCharactersMapBackToTheirCodes) {
    for (int code = 1; code < 256; ++code) {
        const char32_t c = cp437::toUnicode(static_cast<std::uint8_t>(code));
        if (c < 0x80) {
            EXPECT_FALSE(cp437::fromUnicode(c).has_value()) << code;
        } else {
            EXPECT_EQ(cp437::fromUnicode(c), std::optional<std::uint8_t>(static_cast<std::uint8_t>(code))) << code;
        }
    }
    EXPECT_FALSE(cp437::fromUnicode(U'\u20AC').has_value());   // euro sign
    EXPECT_FALSE(cp437::fromUnicode(U'\U0001F600').has_value());  // emoji
}

}  // namespace
}  // namespace ba
