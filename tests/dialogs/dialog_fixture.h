#pragma once
// Shared pieces of the dialog tests: title-only world headers and a page
// pattern to check restores against.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/page_reading.h"
#include "console/text_screen.h"
#include "support/scripted_device.h"
#include "support/world_builder.h"

namespace ba::testing {

// Just enough of a world header to carry a title: `length` at offset 29, then
// `title`, padded with zeros to `fileSize` (at least the bytes given).
inline std::string titleHeader(std::uint8_t length, const std::string& title, std::size_t fileSize = 512) {
    std::string bytes(29, '\0');
    bytes += static_cast<char>(length);
    bytes += title;
    if (bytes.size() < fileSize) bytes.resize(fileSize, '\0');
    return bytes;
}

// The drawing page filled with a pattern that no dialog draws, the 96 bytes
// behind the last cell included.
inline void fillWithPattern(TextScreen& screen) {
    for (int offset = 0; offset < kPageBytes; ++offset)
        screen.pokeCell(offset, static_cast<std::uint8_t>((offset * 7 + 3) & 0xFF));
}

}  // namespace ba::testing
