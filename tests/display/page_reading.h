#pragma once
// Reading back stretches of a page as character and attribute strings.

#include <string>

#include "console/text_screen.h"

namespace ba::testing {

inline std::string charactersAt(const TextScreen& screen, int row, int first, int last, int page = drawingPage) {
    std::string text;
    for (int column = first; column <= last; ++column) text += static_cast<char>(screen.character(row, column, page));
    return text;
}

inline std::string attributesAt(const TextScreen& screen, int row, int first, int last, int page = drawingPage) {
    std::string text;
    for (int column = first; column <= last; ++column) text += static_cast<char>(screen.attribute(row, column, page));
    return text;
}

// n copies of one byte, for comparing against the strings above.
inline std::string bytes(std::size_t count, int value) { return std::string(count, static_cast<char>(value)); }

}  // namespace ba::testing
