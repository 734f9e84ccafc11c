#include "display/text_canvas.h"

namespace ba {

TextCanvas::TextCanvas(int rows, int columns)
    : rows_(rows > 0 ? rows : 0),
      columns_(columns > 0 ? columns : 0),
      characters_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), ' '),
      attributes_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), 0) {}

void TextCanvas::setColours(int foreground, int background) {
    attribute_ = static_cast<std::uint8_t>(((foreground & 31) % 16) + 16 * ((background & 15) % 8) +
                                           ((foreground & 31) >= 16 ? 128 : 0));
}

void TextCanvas::moveCursor(int row, int column) {
    row_ = row;
    column_ = column;
}

void TextCanvas::printText(std::string_view bytes) {
    for (const char byte : bytes) {
        if (row_ >= 1 && row_ <= rows_ && column_ >= 1 && column_ <= columns_) {
            characters_[index(row_, column_)] = static_cast<std::uint8_t>(byte);
            attributes_[index(row_, column_)] = attribute_;
        }
        ++column_;
    }
}

}  // namespace ba
