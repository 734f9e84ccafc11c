// Which files can be worlds at all: the one rule the outputs and the
// viewer's messages go by, at its edges.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "world/world_format.h"

namespace ba {
namespace {

std::vector<std::uint8_t> fileOf(std::uint8_t first, std::uint8_t second, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0);
    if (size > 0) bytes[0] = first;
    if (size > 1) bytes[1] = second;
    return bytes;
}

TEST(NotAWorld, TheMarkerAndTheWholeHeaderOfItsFormatMakeAWorld) {
    const struct {
        std::uint8_t first, second;
        std::size_t size;
        std::string reason;
    } cases[] = {
        {0xFF, 0xFF, 512, ""},  // ZZT's header alone: a world (its boards read as damaged)
        {0xFF, 0xFF, 9000, ""},
        {0xFE, 0xFF, 1024, ""},
        {0, 0, 0, "not a world: 0 bytes, shorter than a world's header (512 bytes)"},
        {0xFF, 0, 1, "not a world: 1 byte, shorter than a world's header (512 bytes)"},
        {0xFF, 0xFF, 511, "not a world: 511 bytes, shorter than a ZZT world's header (512 bytes)"},
        {0xFE, 0xFF, 1023, "not a world: 1023 bytes, shorter than a Super ZZT world's header (1024 bytes)"},
        {0xFE, 0xFF, 600, "not a world: 600 bytes, shorter than a Super ZZT world's header (1024 bytes)"},
        // One bit off either marker, either byte; a text file; a PNG.
        {0xFF, 0xFE, 9000, "not a world: its first two bytes are FF FE, neither FF FF (ZZT) nor FE FF (Super ZZT)"},
        {0x7F, 0xFF, 9000, "not a world: its first two bytes are 7F FF, neither FF FF (ZZT) nor FE FF (Super ZZT)"},
        {0xFE, 0xFE, 9000, "not a world: its first two bytes are FE FE, neither FF FF (ZZT) nor FE FF (Super ZZT)"},
        {0xFE, 0x7F, 9000, "not a world: its first two bytes are FE 7F, neither FF FF (ZZT) nor FE FF (Super ZZT)"},
        {'#', ' ', 6, "not a world: its first two bytes are 23 20, neither FF FF (ZZT) nor FE FF (Super ZZT)"},
        {0x89, 'P', 4000, "not a world: its first two bytes are 89 50, neither FF FF (ZZT) nor FE FF (Super ZZT)"},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes = fileOf(c.first, c.second, c.size);
        EXPECT_EQ(notAWorldReason(bytes), c.reason) << c.size << " bytes from " << int{c.first};
        // The first bytes and the size say the same as the whole file.
        const std::size_t head = std::min<std::size_t>(c.size, 2);
        EXPECT_EQ(notAWorldReason(std::span(bytes).first(head), c.size), c.reason);
    }
}

}  // namespace
}  // namespace ba
