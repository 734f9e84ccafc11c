#pragma once
// A page as UTF-8 text, one line per row, for reading a dialog in a failing
// test's output.

#include <string>

#include "console/cp437.h"
#include "console/text_screen.h"

namespace ba::testing {

inline std::string pageAsText(const TextScreen& screen, int page, int firstRow = 1, int lastRow = kRows) {
    std::string text;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 1; column <= kColumns; ++column) text += cp437::toUtf8(screen.character(row, column, page));
        text += '\n';
    }
    return text;
}

}  // namespace ba::testing
