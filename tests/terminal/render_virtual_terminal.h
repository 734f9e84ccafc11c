#pragma once
// A strict model of a terminal for the renderer tests: it understands exactly
// the sequences a frame may hold (cursor moves, colours, clearing) and records
// a failure for anything else, above all for any control code outside an
// escape sequence. Replaying frames into it shows what the user would see.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ba::testing {

class VirtualTerminal {
public:
    // Colours are kept as the terminal would hold them: -1 the default,
    // 0x1000000 | rgb for 24-bit, 0x2000000 | n for 256-colour entries,
    // 0x3000000 | n for the sixteen standard colours.
    struct Cell {
        char32_t glyph = U' ';
        int foreground = -1;
        int background = -1;
        bool blink = false;
    };

    VirtualTerminal(int rows, int columns) : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

    void resize(int rows, int columns) {
        rows_ = rows;
        columns_ = columns;
        cells_.assign(static_cast<std::size_t>(rows * columns), Cell{});
        row_ = column_ = 1;
    }

    const Cell& at(int row, int column) const { return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)]; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // The text of a row, as UTF-8.
    std::string text(int row) const {
        std::string out;
        for (int c = 1; c <= columns_; ++c) appendUtf8(out, at(row, c).glyph);
        return out;
    }

    void feed(std::string_view bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1b) {
                i = sequence(bytes, i);
            } else {
                i = glyph(bytes, i);
            }
        }
    }

private:
    static void appendUtf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    std::size_t glyph(std::string_view bytes, std::size_t i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        char32_t c = lead;
        std::size_t length = 1;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0x80) {
            ADD_FAILURE() << "byte " << int(lead) << " at " << i << " starts no character";
            return i + 1;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= bytes.size() || (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                ADD_FAILURE() << "broken UTF-8 at " << i;
                return i + k;
            }
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        }
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            ADD_FAILURE() << "control code " << int(c) << " reached the terminal at byte " << i;
            return i + length;
        }
        if (row_ >= 1 && row_ <= rows_ && column_ >= 1 && column_ <= columns_) {
            Cell& cell = cells_[static_cast<std::size_t>((row_ - 1) * columns_ + column_ - 1)];
            cell.glyph = c;
            cell.foreground = foreground_;
            cell.background = background_;
            cell.blink = blink_;
        } else {
            ADD_FAILURE() << "glyph written outside the screen at " << row_ << "," << column_;
        }
        // No automatic wrap: the cursor stays in the last column.
        if (column_ < columns_) ++column_;
        return i + length;
    }

    std::size_t sequence(std::string_view bytes, std::size_t i) {
        if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
            ADD_FAILURE() << "ESC at " << i << " starts no control sequence";
            return i + 1;
        }
        std::size_t k = i + 2;
        std::vector<int> numbers{0};
        bool empty = true;
        while (k < bytes.size() && ((bytes[k] >= '0' && bytes[k] <= '9') || bytes[k] == ';')) {
            if (bytes[k] == ';') {
                numbers.push_back(0);
            } else {
                numbers.back() = numbers.back() * 10 + (bytes[k] - '0');
                empty = false;
            }
            ++k;
        }
        if (k >= bytes.size()) {
            ADD_FAILURE() << "control sequence cut off at " << i;
            return k;
        }
        const char final = bytes[k];
        switch (final) {
        case 'H':
            row_ = numbers[0] == 0 ? 1 : numbers[0];
            column_ = numbers.size() > 1 && numbers[1] != 0 ? numbers[1] : 1;
            break;
        case 'C':
            column_ = std::min(columns_, column_ + (numbers[0] == 0 ? 1 : numbers[0]));
            break;
        case 'J':
            if (numbers[0] != 2) ADD_FAILURE() << "only whole-screen clears expected";
            for (Cell& cell : cells_) cell = Cell{' ', -1, background_, false};
            break;
        case 'm':
            if (empty) numbers = {0};
            sgr(numbers);
            break;
        default:
            ADD_FAILURE() << "unexpected control sequence ending in '" << final << "' at " << i;
        }
        return k + 1;
    }

    void sgr(const std::vector<int>& p) {
        for (std::size_t k = 0; k < p.size(); ++k) {
            const int n = p[k];
            if (n == 0) {
                foreground_ = background_ = -1;
                blink_ = false;
            } else if (n == 5) {
                blink_ = true;
            } else if (n == 25) {
                blink_ = false;
            } else if (n >= 30 && n <= 37) {
                foreground_ = 0x3000000 | (n - 30);
            } else if (n >= 90 && n <= 97) {
                foreground_ = 0x3000000 | (n - 90 + 8);
            } else if (n >= 40 && n <= 47) {
                background_ = 0x3000000 | (n - 40);
            } else if (n >= 100 && n <= 107) {
                background_ = 0x3000000 | (n - 100 + 8);
            } else if ((n == 38 || n == 48) && k + 1 < p.size()) {
                int colour = 0;
                if (p[k + 1] == 2 && k + 4 < p.size()) {
                    colour = 0x1000000 | (p[k + 2] << 16) | (p[k + 3] << 8) | p[k + 4];
                    k += 4;
                } else if (p[k + 1] == 5 && k + 2 < p.size()) {
                    colour = 0x2000000 | p[k + 2];
                    k += 2;
                } else {
                    ADD_FAILURE() << "broken extended colour";
                    return;
                }
                (n == 38 ? foreground_ : background_) = colour;
            } else {
                ADD_FAILURE() << "unexpected SGR parameter " << n;
            }
        }
    }

    int rows_, columns_;
    std::vector<Cell> cells_;
    int row_ = 1, column_ = 1;
    int foreground_ = -1, background_ = -1;
    bool blink_ = false;
};

}  // namespace ba::testing
