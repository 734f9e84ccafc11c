#pragma once
// A page of character/attribute cells of any size, written like the text
// screen (colours, a cursor, text from the cursor rightward) but without
// wrapping or scrolling: what falls outside the page is dropped.

#include <cstdint>
#include <string_view>
#include <vector>

namespace ba {

class TextCanvas {
public:
    // Every cell starts as a space in colour 0 (black on black).
    TextCanvas(int rows, int columns);

    // The attribute as TextScreen::setColours makes it: foreground 0..31
    // (16 and up set the blink / bright background bit), background 0..15.
    void setColours(int foreground, int background);
    // Rows and columns count from 1; a position off the page is allowed.
    void moveCursor(int row, int column);
    // One cell per byte from the cursor on, the cursor moving along.
    void printText(std::string_view bytes);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    std::uint8_t character(int row, int column) const { return characters_[index(row, column)]; }
    std::uint8_t attribute(int row, int column) const { return attributes_[index(row, column)]; }

private:
    std::size_t index(int row, int column) const {
        return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
    }

    int rows_;
    int columns_;
    int row_ = 1;
    int column_ = 1;
    std::uint8_t attribute_ = 0x07;
    std::vector<std::uint8_t> characters_;
    std::vector<std::uint8_t> attributes_;
};

}  // namespace ba
