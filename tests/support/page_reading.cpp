#include "support/page_reading.h"

namespace ba::testing {

namespace {

// Byte `which` (0 the character, 1 the attribute) of each cell of the stretch.
std::string cellBytes(const Page& page, int row, int first, int last, int which) {
    std::string text;
    for (int column = first; column <= last && column <= kColumns; ++column)
        text.push_back(static_cast<char>(page[static_cast<std::size_t>(cellOffset(row, column) + which)]));
    return text;
}

}  // namespace

std::string charactersAt(const Page& page, int row, int first, int last) { return cellBytes(page, row, first, last, 0); }

std::string attributesAt(const Page& page, int row, int first, int last) { return cellBytes(page, row, first, last, 1); }

std::string charactersAt(const TextScreen& screen, int row, int first, int last, int pageNumber) {
    return charactersAt(screen.page(pageNumber), row, first, last);
}

std::string attributesAt(const TextScreen& screen, int row, int first, int last, int pageNumber) {
    return attributesAt(screen.page(pageNumber), row, first, last);
}

}  // namespace ba::testing
