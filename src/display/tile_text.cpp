#include "display/tile_text.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "display/board_panel.h"
#include "display/board_picture.h"
#include "display/colour_names.h"
#include "display/element_table.h"
#include "display/stat_parameters.h"
#include "world/object_program.h"

namespace ba {

namespace {

constexpr std::size_t kLinesPerItem = 2;

class Lines {
public:
    explicit Lines(std::size_t width) : width_(width) {}

    // `label`, a space and `text` (or `text` alone), wrapped onto a second
    // line when it does not fit.
    void add(std::string_view label, std::string_view text, TileTone tone = TileTone::Value) {
        std::string whole(label);
        if (!label.empty() && !text.empty()) whole += ' ';
        whole += text;
        bool first = true;
        for (const std::string_view part : wrapName(whole, width_, kLinesPerItem)) {
            lines_.push_back({std::string(part), first ? std::min(label.size(), part.size()) : 0, tone});
            first = false;
        }
    }

    bool fits(std::string_view text) const { return text.size() <= width_; }

    std::vector<TileLine> take() { return std::move(lines_); }

private:
    std::size_t width_;
    std::vector<TileLine> lines_;
};

std::string position(int x, int y) {
    std::string text = std::to_string(x);
    text += ',';
    text += std::to_string(y);
    return text;
}

std::string character(std::uint8_t code) {
    std::string text(1, static_cast<char>(code));
    text += ' ';
    text += std::to_string(code);
    return text;
}

void addColour(Lines& lines, const ElementTable& elements, const Tile& tile) {
    const ElementLook look = elements.info(tile.element).look;
    if (look == ElementLook::Empty) return;
    if (look == ElementLook::Text) {
        lines.add("Char", character(tile.colour));
        return;
    }
    // Too long for a line, the colour breaks before its background.
    const std::string name = colourPairName(tile.colour);
    const std::size_t on = name.find(" on ");
    if (lines.fits(name) || on == std::string::npos) {
        lines.add("", name);
        return;
    }
    lines.add("", std::string_view(name).substr(0, on + 3));
    lines.add("", std::string_view(name).substr(on + 4));
}

void addProgram(Lines& lines, const BoardContents& board, std::size_t index) {
    const std::string_view program = programOf(board, index);
    const std::vector<ProgramLine> numbered = programLines(program);
    if (numbered.empty()) {
        lines.add("", "No program", TileTone::Dim);
        return;
    }
    const std::string_view name = objectName(program);
    if (!name.empty()) {
        std::string named = "@";
        named += name;
        lines.add("", named, TileTone::Fact);
    } else {
        lines.add("", lineText(program, numbered.front()), TileTone::Fact);
    }
}

}  // namespace

std::vector<TileLine> describeTile(const BoardContents& board, const BoardTable& table, int x, int y,
                                   std::size_t width) {
    Lines lines(width);
    const ElementTable& elements = elementTable(board.format);
    const Tile& tile = board.tile(x, y);
    const std::optional<std::size_t> stat = statOn(board, x, y);
    // The player stands where object 0 does, whatever its tile holds.
    const std::uint8_t shown = stat == 0 ? element::Player : tile.element;
    lines.add(position(x, y), elements.info(shown).name);
    addColour(lines, elements, tile);
    if (!stat) return lines.take();

    const BoardObject& object = board.objects[*stat];
    std::string cycle = std::to_string(object.cycle);
    cycle += " Step ";
    cycle += position(object.stepX, object.stepY);
    lines.add("Cycle", cycle);
    for (const ParameterLine& line : parameterLines(board.format, shown, object, table)) lines.add(line.label, line.text);
    lines.add("Under", elements.info(object.under.element).name);
    addColour(lines, elements, object.under);
    if (programOn(board, x, y)) addProgram(lines, board, *stat);
    return lines.take();
}

std::optional<TileProgram> programOn(const BoardContents& board, int x, int y) {
    const std::optional<std::size_t> stat = statOn(board, x, y);
    if (!stat || *stat == 0) return std::nullopt;  // object 0 is the player
    if (onScroll(board, board.objects[*stat])) return TileProgram{*stat, true};
    if (elementTable(board.format).info(board.tile(x, y).element).look == ElementLook::Object)
        return TileProgram{*stat, false};
    return std::nullopt;
}

}  // namespace ba
