#include "dialogs/search_dialog.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "console/keys.h"
#include "dialogs/dialog_style.h"
#include "dialogs/message_box.h"
#include "dialogs/program_colours.h"
#include "dialogs/wide_list.h"
#include "display/box.h"
#include "display/cell_write.h"
#include "display/key_tables.h"
#include "dialogs/object_words.h"
#include "world/object_program.h"

namespace ba {

using namespace wide_list;

namespace {

// The field's box: the caption on its first inside row, the field two rows
// under it, the keys on the last.
constexpr BoxArea kAskBox{10, 16, 15, 65};
constexpr int kAskCaptionRow = 11;
constexpr int kFieldRow = 13;
constexpr int kHintRow = 14;
constexpr int kFieldFirst = 20;
constexpr int kFieldLast = kFieldFirst + static_cast<int>(kLongestAskedText);  // the cursor's cell after a full field
constexpr auto kField = static_cast<std::uint8_t>(colour::attribute(colour::White, colour::Black));
constexpr auto kFieldCursor = static_cast<std::uint8_t>(colour::attribute(colour::LightGrey, colour::Black));
constexpr std::uint8_t kCursorGlyph = 219;  // a full block

constexpr std::string_view kSearchCaption = "Search the world for:";
constexpr std::size_t kLongestTextInCaption = 48;
constexpr char kDot = '\xFA';  // a small middle dot
constexpr std::size_t kNoMatch = std::string::npos;
constexpr std::size_t kContextAfter = 8;  // bytes shown after a match moved into view
constexpr char kGoesOnLeft = '\xAE';      // a left-pointing double angle
constexpr int kLineEnd = kTextColumn + kTextWidth - 1;
constexpr std::uint8_t kWho = onBack(colour::White);
constexpr auto kMatch = static_cast<std::uint8_t>(colour::attribute(colour::Black, colour::Cyan));

bool typed(std::string_view key) {
    if (key.size() != 1) return false;
    const auto byte = static_cast<std::uint8_t>(key[0]);
    return (byte >= 32 && byte <= 126) || (byte >= 128 && byte <= 254);
}

void drawAsk(TextScreen& screen, std::string_view caption, const std::string& text) {
    drawBox(screen, kAskBox, dialog::kRaisedFrame);
    putBytes(screen, kAskCaptionRow, centredColumn(caption.size()), kAskBox.rightColumn - 1, caption,
             onBack(dialog::kCaption));
    for (int column = kFieldFirst; column <= kFieldLast; ++column) putCell(screen, kFieldRow, column, ' ', kField);
    const int cursor = putBytes(screen, kFieldRow, kFieldFirst, kFieldLast - 1, text, kField);
    putCell(screen, kFieldRow, cursor, kCursorGlyph, kFieldCursor);
    int column = kFieldFirst;
    using A = FieldAction;
    for (const KeyGuideLine& hint : hintsOf(searchFieldKeys(), {A::Search, A::Erase, A::Cancel})) {
        column = putBytes(screen, kHintRow, column, kAskBox.rightColumn - 2, hint.name, kValue);
        column = putBytes(screen, kHintRow, column + 1, kAskBox.rightColumn - 2, hint.words, kLabel) + 2;
    }
    screen.moveCursor(1, 1);
    screen.presentPage();
}

// The pieces of one result line, each from where the last ended, cut at the
// list's right edge.
class LineBuilder {
public:
    void add(std::string text, std::uint8_t attribute) {
        const int room = kLineEnd + 1 - column_;
        if (room <= 0 || text.empty()) return;
        const int width = static_cast<int>(text.size());
        line_.cells.push_back(listCell(column_, std::move(text), attribute, room));
        column_ += width;
    }
    // `text` with the `length` bytes from `start` in the match's colours.
    void addMarked(const std::string& text, std::uint8_t attribute, std::size_t start, std::size_t length) {
        if (start >= text.size()) {
            add(text, attribute);
            return;
        }
        add(text.substr(0, start), attribute);
        add(text.substr(start, length), kMatch);
        if (start + length < text.size()) add(text.substr(start + length), attribute);
    }
    // Columns left on the line.
    std::size_t room() const { return static_cast<std::size_t>(std::max(kLineEnd + 1 - column_, 0)); }
    ListLine take(int board) {
        line_.board = board;
        return std::move(line_);
    }

private:
    ListLine line_;
    int column_ = kTextColumn;
};

std::string boardName(const WorldContents& contents, const BoardTable& table, int board) {
    if (table.has(board)) return table.boards[static_cast<std::size_t>(board)].name;
    if (const BoardContents* read = contents.board(board)) return read->name;
    return {};
}

// The program lines of the object a hit lies in, kept for the hits after it
// in the same object.
class LinesOfObject {
public:
    const std::vector<ProgramLine>& of(int board, std::size_t object, std::string_view program) {
        if (board != board_ || object != object_ || !known_) {
            lines_ = programLines(program);
            board_ = board;
            object_ = object;
            known_ = true;
        }
        return lines_;
    }

private:
    std::vector<ProgramLine> lines_;
    int board_ = -1;
    std::size_t object_ = 0;
    bool known_ = false;
};

// One line for `hit`, the `length` bytes it matched marked.
ListLine resultLine(const WorldContents& contents, const BoardTable& table, const SearchHit& hit, std::size_t length,
                    LinesOfObject& cache) {
    LineBuilder line;
    std::string number = "#";
    number += std::to_string(hit.board);
    number += ' ';
    line.add(number, kNumber);
    const std::string boardWords = boardName(contents, table, hit.board);
    line.addMarked(boardWords, kValue, hit.kind == SearchHitKind::BoardName ? hit.column : kNoMatch, length);
    const BoardContents* board = contents.board(hit.board);
    if (hit.kind == SearchHitKind::BoardName || board == nullptr || hit.object >= board->objects.size())
        return line.take(hit.board);

    const BoardObject& object = board->objects[hit.object];
    const std::string_view program = programOf(*board, hit.object);
    const std::string_view name = objectName(program);
    std::string dot = " ";
    dot += kDot;
    dot += ' ';
    line.add(dot, kLabel);
    if (name.empty())
        line.add(unnamedObject(*board, object), kWho);
    else
        line.addMarked(std::string("@").append(name), kWho, hit.kind == SearchHitKind::ObjectName ? hit.column + 1 : kNoMatch,
                       length);
    if (hit.kind == SearchHitKind::ObjectName) return line.take(hit.board);

    line.add(" line " + std::to_string(hit.line + 1) + ": ", kLabel);
    const std::vector<ProgramLine>& lines = cache.of(hit.board, hit.object, program);
    if (hit.line < lines.size()) {
        const ProgramLine& found = lines[hit.line];
        std::string text(lineText(program, found));
        std::size_t match = hit.column;
        // A match beyond the line's room is shown: the line's start gives way
        // to a mark that it goes on to the left.
        const std::size_t room = line.room();
        if (match + length + kContextAfter > room && match < text.size() && room > kContextAfter + 1) {
            const std::size_t drop = std::min(match, match + std::min(length, room) + kContextAfter + 1 - room);
            text = kGoesOnLeft + text.substr(drop);
            match = match - drop + 1;
        }
        line.addMarked(text, program_colour::ofKind(found.kind), match, length);
    }
    return line.take(hit.board);
}

std::string resultCaption(std::size_t count, std::string_view text) {
    if (text.size() > kLongestTextInCaption) text = text.substr(0, kLongestTextInCaption);
    return std::to_string(count) + (count == 1 ? " place with \"" : " places with \"") + std::string(text) + "\"";
}

}  // namespace

std::optional<std::string> askText(TextScreen& screen, std::string_view caption, std::string_view initial) {
    screen.copyPage(drawingPage, savedPage);
    std::string text(initial.substr(0, std::min(initial.size(), kLongestAskedText)));
    std::optional<std::string> result;

    bool changed = true;
    for (;;) {
        if (changed) drawAsk(screen, caption, text);
        const std::string key = screen.pollKey();
        changed = true;
        const std::optional<FieldAction> action = searchFieldKeys().actionOf(key);
        if (action == FieldAction::Cancel) break;
        if (action == FieldAction::Search) {
            result = text;
            break;
        }
        if (action == FieldAction::Erase) {
            if (!text.empty()) text.pop_back();
        } else if (typed(key)) {
            if (text.size() < kLongestAskedText) text += key;
        } else {
            changed = false;
        }
    }

    screen.copyPage(savedPage, drawingPage);
    return result;
}

std::optional<SearchHit> runSearch(TextScreen& screen, const WorldContents& contents, const BoardTable& table) {
    std::string text;
    for (;;) {
        const std::optional<std::string> asked = askText(screen, kSearchCaption, text);
        if (!asked || asked->empty()) return std::nullopt;
        text = *asked;

        const std::vector<SearchHit> hits = searchWorld(contents, text);
        if (hits.empty()) {
            showMessage(screen, "Nothing in this world holds \"" + text + "\"");
            continue;
        }

        WideList list;
        list.caption = resultCaption(hits.size(), text);
        list.boardCount = table.count();
        // Only the lines on screen are made, each time they are drawn: a
        // search with many places opens as fast as one with few.
        LinesOfObject cache;
        list.lineCount = hits.size();
        list.makeLine = [&](std::size_t i) { return resultLine(contents, table, hits[i], text.size(), cache); };

        const std::optional<std::size_t> chosen = chooseWideListLine(screen, list);
        if (!chosen) return std::nullopt;
        return hits[*chosen];
    }
}

}  // namespace ba
