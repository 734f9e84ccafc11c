#pragma once
// Reads the characters of a page back as text.

#include <string>

#include "console/text_screen.h"

namespace ba::reliability {

// `length` characters of row `row` from column `column` on.
inline std::string pageText(const Page& page, int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length && c <= kColumns; ++c) {
        text.push_back(static_cast<char>(page[static_cast<std::size_t>(cellOffset(row, c))]));
    }
    return text;
}

// The whole of row `row`.
inline std::string rowText(const Page& page, int row) { return pageText(page, row, 1, kColumns); }

}  // namespace ba::reliability
