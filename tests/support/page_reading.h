#pragma once
// Reads stretches of a text-screen page back as strings: the characters, or
// the attribute bytes, of a row between two columns. Works on a page the
// device was shown (a Page) and on a page of a TextScreen alike.

#include <cstddef>
#include <string>

#include "console/text_screen.h"

namespace ba::testing {

// The characters of `page` on row `row`, columns `first` to `last`
// (1-based, both included, cut at column 80).
std::string charactersAt(const Page& page, int row, int first, int last);
// The attribute bytes of the same stretch.
std::string attributesAt(const Page& page, int row, int first, int last);

// The same two for page `pageNumber` of `screen`.
std::string charactersAt(const TextScreen& screen, int row, int first, int last, int pageNumber = drawingPage);
std::string attributesAt(const TextScreen& screen, int row, int first, int last, int pageNumber = drawingPage);

// `length` characters of row `row` of `page` from column `column` on.
inline std::string pageText(const Page& page, int row, int column, int length) {
    return charactersAt(page, row, column, column + length - 1);
}
// The whole of row `row`.
inline std::string rowText(const Page& page, int row) { return charactersAt(page, row, 1, kColumns); }

// `count` copies of one byte, for comparing against the strings above.
inline std::string bytes(std::size_t count, int value) { return std::string(count, static_cast<char>(value)); }

}  // namespace ba::testing
