#include "dialogs/program_dialog.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "dialogs/list_dialog.h"
#include "dialogs/program_colours.h"
#include "dialogs/wide_list.h"
#include "display/box.h"
#include "display/cell_write.h"
#include "display/key_tables.h"
#include "dialogs/object_words.h"
#include "world/object_program.h"

namespace ba {

namespace {

using program_colour::kLineNumber;
using program_colour::kMissing;

namespace listing {
// The listing: the wide list's frames with one fixed line, the status row,
// above the sunken list box; the selected line lies under a bar.
constexpr int kCaptionRow = 3;
constexpr int kStatusRow = wide_list::kFirstFixedRow;
constexpr int kFirstRow = 6;
constexpr int kLastRow = 22;
constexpr int kRows = kLastRow - kFirstRow + 1;
constexpr int kBarFirst = 6;
constexpr int kBarLast = 75;
constexpr int kNumberColumn = 7;  // five digits, right-aligned
constexpr int kNumberWidth = 5;
constexpr int kMarkColumn = 12;
constexpr int kTextFirst = 14;
constexpr int kTextLast = 73;
constexpr int kGoesOnColumn = 74;
constexpr int kNoteColumn = 28;
constexpr std::size_t kLongestCaption = 72;

constexpr std::uint8_t kMissingMark = 19;  // a double exclamation mark
constexpr std::uint8_t kGoesOn = 175;      // a right-pointing double angle
constexpr auto kBar = static_cast<std::uint8_t>(colour::attribute(colour::Black, colour::Cyan));
constexpr auto kBarMissing = static_cast<std::uint8_t>(colour::attribute(colour::Red, colour::Cyan));
constexpr std::uint8_t kStatusWords = wide_list::kLabel;
constexpr std::uint8_t kStatusNumber = wide_list::kNumber;
}  // namespace listing

// The game's text window: 50 columns from column 5, rows 3..20, a title row
// and a rule under it, the selected line on the middle row between two
// pointers, dotted rows before the first line and after the last.
namespace window {
constexpr int kLeft = 5;
constexpr int kRight = 54;
constexpr int kTop = 3;
constexpr int kBottom = 20;
constexpr int kTitleRow = 4;
constexpr int kRuleRow = 5;
constexpr int kFirstRow = 6;
constexpr int kLastRow = 19;
constexpr int kSelectedRow = 12;
constexpr int kTextFirst = 9;
constexpr int kTextLast = 50;
constexpr int kWidth = kTextLast - kTextFirst + 1;
constexpr int kChoiceArrowColumn = kTextFirst + 2;
constexpr int kChoiceTextColumn = kTextFirst + 5;

constexpr std::uint8_t onBlue(int foreground) {
    return static_cast<std::uint8_t>(colour::attribute(foreground, colour::Blue));
}
constexpr std::uint8_t kFrame = onBlue(colour::White);
constexpr std::uint8_t kTitle = onBlue(colour::Yellow);
constexpr std::uint8_t kText = onBlue(colour::Yellow);
constexpr std::uint8_t kCentred = onBlue(colour::White);
constexpr std::uint8_t kChoiceArrow = onBlue(colour::LightMagenta);
constexpr std::uint8_t kChoice = onBlue(colour::White);
constexpr std::uint8_t kPointer = onBlue(colour::LightRed);
constexpr std::uint8_t kDots = onBlue(colour::Yellow);

constexpr std::uint8_t kDoubleHorizontal = 205;
constexpr std::uint8_t kLeftJoin = 198;   // a single vertical meeting double lines from the right
constexpr std::uint8_t kRightJoin = 181;  // and from the left
constexpr std::uint8_t kTopTee = 209;
constexpr std::uint8_t kBottomTee = 207;
constexpr std::uint8_t kVertical = 179;
constexpr std::uint8_t kChoiceGlyph = 16;
constexpr std::uint8_t kLeftPointer = 175;
constexpr std::uint8_t kRightPointer = 174;
constexpr std::uint8_t kDot = 7;
constexpr int kDotSpacing = 5;
}  // namespace window

// What a line's reference comes to, found once a line is first drawn.
enum class Mark : std::uint8_t { Unknown, None, Found, NoSuchObject, NoSuchLabel };

// The program on screen and what is known of its lines.
struct Shown {
    std::size_t object = 0;
    std::string_view text;                 // the program the object runs
    std::vector<ProgramLine> lines;
    std::vector<std::size_t> windowLines;  // the lines the text window shows
    std::vector<Mark> marks;
    std::string caption;
    std::string problem;                   // said of the program as a whole
};

bool shownInWindow(ProgramLineKind kind) {
    return kind == ProgramLineKind::Text || kind == ProgramLineKind::Centred || kind == ProgramLineKind::Choice;
}

Shown open(const BoardContents& board, std::size_t object) {
    using namespace listing;
    Shown shown;
    shown.object = object;
    if (object >= board.objects.size()) {
        shown.caption = "No object " + std::to_string(object);
        shown.problem = "The board has no object " + std::to_string(object);
        return shown;
    }
    const BoardObject& self = board.objects[object];
    const std::optional<std::size_t> owner = programOwnerIndex(board, object);
    if (!owner) {
        shown.caption = unnamedObject(board, self, true);
        shown.problem = "No object " + std::to_string(-static_cast<int>(self.programLength)) +
                        " to borrow a program from";
        return shown;
    }

    shown.text = board.objects[*owner].program;
    const std::string_view name = objectName(shown.text);
    if (*owner != object) {
        const std::string lender =
            name.empty() ? unnamedObject(board, board.objects[*owner], true) : "@" + std::string(name);
        shown.caption = "Program of " + lender + " (object " + std::to_string(*owner) + ")";
    } else {
        shown.caption = name.empty() ? unnamedObject(board, self, true) : "@" + std::string(name);
    }
    if (shown.caption.size() > kLongestCaption) shown.caption.resize(kLongestCaption);

    shown.lines = programLines(shown.text);
    shown.marks.assign(shown.lines.size(), Mark::Unknown);
    for (std::size_t i = 0; i < shown.lines.size(); ++i)
        if (shownInWindow(shown.lines[i].kind)) shown.windowLines.push_back(i);
    if (shown.lines.empty()) shown.problem = "No program";
    return shown;
}

std::optional<LabelReference> referenceOf(const Shown& shown, std::size_t line) {
    return labelReference(lineText(shown.text, shown.lines[line]));
}

Mark markOf(const BoardContents& board, Shown& shown, std::size_t line) {
    Mark& mark = shown.marks[line];
    if (mark != Mark::Unknown) return mark;
    const std::optional<LabelReference> reference = referenceOf(shown, line);
    if (!reference) return mark = Mark::None;
    switch (resolveReference(board, shown.object, *reference).status) {
    case ReferenceStatus::Found: return mark = Mark::Found;
    case ReferenceStatus::NoSuchObject: return mark = Mark::NoSuchObject;
    case ReferenceStatus::NoSuchLabel: return mark = Mark::NoSuchLabel;
    }
    return mark = Mark::None;
}

bool missing(Mark mark) { return mark == Mark::NoSuchObject || mark == Mark::NoSuchLabel; }

// Why a marked line's reference goes nowhere.
std::string missingNote(const Shown& shown, std::size_t line, Mark mark) {
    const std::optional<LabelReference> reference = referenceOf(shown, line);
    if (!reference) return {};
    if (mark == Mark::NoSuchObject) return "No object named " + std::string(reference->target);
    return "No label :" + std::string(reference->label);
}

void putCaption(TextScreen& screen, int row, std::string_view caption) {
    putBytes(screen, row, centredColumn(caption.size()), kColumns, caption, wide_list::kValue);
}

// `number` right-aligned in `width` columns ending before `column + width`.
void putNumber(TextScreen& screen, int row, int column, int width, std::size_t number, std::uint8_t attribute) {
    const std::string digits = std::to_string(number);
    const int first = column + width - static_cast<int>(digits.size());
    putBytes(screen, row, std::max(first, column), column + width - 1, digits, attribute);
}

void fill(TextScreen& screen, int row, int first, int last, std::uint8_t attribute) {
    for (int column = first; column <= last; ++column) putCell(screen, row, column, ' ', attribute);
}

// The first line shown when the view opens on `selection`: it in the middle,
// unless that leaves rows empty at the end.
int centredTop(int selection, int count) {
    using namespace listing;
    return std::max(0, std::min(selection - kRows / 2, count - kRows));
}

int keptInView(int top, int selection) {
    using namespace listing;
    if (selection < top) return selection;
    if (selection >= top + kRows) return selection - kRows + 1;
    return std::max(top, 0);
}

// The listing's help row, from the table of its keys.
void drawKeyHints(TextScreen& screen, int row, int column, int last) {
    using A = ProgramAction;
    for (const KeyGuideLine& hint : hintsOf(programKeys(), {A::Follow, A::Back, A::Turn, A::Close})) {
        column = putBytes(screen, row, column, last, hint.name, wide_list::kValue);
        column = putBytes(screen, row, column + 1, last, hint.words, listing::kStatusWords) + 2;
    }
}

void drawStatus(TextScreen& screen, const BoardContents& board, Shown& shown, int selection) {
    using namespace listing;
    const int count = static_cast<int>(shown.lines.size());
    int column = kNumberColumn;
    if (count > 0) {
        column = putBytes(screen, kStatusRow, column, kTextLast, "Line ", kStatusWords);
        column = putBytes(screen, kStatusRow, column, kTextLast, std::to_string(selection + 1), kStatusNumber);
        column = putBytes(screen, kStatusRow, column, kTextLast, " of ", kStatusWords);
        putBytes(screen, kStatusRow, column, kTextLast, std::to_string(count), kStatusNumber);
    }
    const int last = kNumberColumn + wide_list::kTextWidth - 1;
    if (!shown.problem.empty()) {
        putBytes(screen, kStatusRow, kNoteColumn, last, shown.problem, kMissing);
        return;
    }
    if (shown.lines.empty()) return;
    const auto line = static_cast<std::size_t>(selection);
    const Mark mark = markOf(board, shown, line);
    if (missing(mark))
        putBytes(screen, kStatusRow, kNoteColumn, last, missingNote(shown, line, mark), kMissing);
    else
        drawKeyHints(screen, kStatusRow, kNoteColumn, last);
}

void drawListing(TextScreen& screen, const BoardContents& board, Shown& shown, int top, int selection) {
    using namespace listing;
    drawListFrame(screen, wideListShape(1), "");
    putCaption(screen, kCaptionRow, shown.caption);
    drawStatus(screen, board, shown, selection);

    const int count = static_cast<int>(shown.lines.size());
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        const int index = top + (row - kFirstRow);
        if (index < 0 || index >= count) continue;
        const auto line = static_cast<std::size_t>(index);
        const bool selected = index == selection;
        const ProgramLine& programLine = shown.lines[line];
        const Mark mark = markOf(board, shown, line);
        if (selected) fill(screen, row, kBarFirst, kBarLast, kBar);

        putNumber(screen, row, kNumberColumn, kNumberWidth, line + 1, selected ? kBar : kLineNumber);
        if (missing(mark)) putCell(screen, row, kMarkColumn, kMissingMark, selected ? kBarMissing : kMissing);
        const std::string_view text = lineText(shown.text, programLine);
        putBytes(screen, row, kTextFirst, kTextLast, text, selected ? kBar : program_colour::ofKind(programLine.kind));
        if (static_cast<int>(text.size()) > kTextLast - kTextFirst + 1)
            putCell(screen, row, kGoesOnColumn, kGoesOn, selected ? kBar : kStatusWords);
    }

    screen.moveCursor(1, 1);
    screen.presentPage();
}

void drawWindowFrame(TextScreen& screen, std::string_view title) {
    using namespace window;
    auto edge = [&](int row, std::uint8_t tee) {
        putCell(screen, row, kLeft, kLeftJoin, kFrame);
        putCell(screen, row, kLeft + 1, tee, kFrame);
        for (int column = kLeft + 2; column <= kRight - 2; ++column)
            putCell(screen, row, column, kDoubleHorizontal, kFrame);
        putCell(screen, row, kRight - 1, tee, kFrame);
        putCell(screen, row, kRight, kRightJoin, kFrame);
    };
    edge(kTop, kTopTee);
    edge(kBottom, kBottomTee);
    for (int row = kTop + 1; row < kBottom; ++row) {
        putCell(screen, row, kLeft, ' ', kFrame);
        putCell(screen, row, kLeft + 1, kVertical, kFrame);
        fill(screen, row, kLeft + 2, kRight - 2, kText);
        putCell(screen, row, kRight - 1, kVertical, kFrame);
        putCell(screen, row, kRight, ' ', kFrame);
    }
    putCell(screen, kRuleRow, kLeft + 1, kLeftJoin, kFrame);
    for (int column = kLeft + 2; column <= kRight - 2; ++column)
        putCell(screen, kRuleRow, column, kDoubleHorizontal, kFrame);
    putCell(screen, kRuleRow, kRight - 1, kRightJoin, kFrame);

    const int titleLength = std::min(static_cast<int>(title.size()), kRight - kLeft - 3);
    const int first = kLeft + 2 + (kRight - kLeft - 3 - titleLength) / 2;
    putBytes(screen, kTitleRow, first, kRight - 2, title, kTitle);
}

void drawWindowLine(TextScreen& screen, int row, std::string_view text, ProgramLineKind kind) {
    using namespace window;
    switch (kind) {
    case ProgramLineKind::Centred: {
        const std::string_view body = text.substr(1);
        const int length = static_cast<int>(body.size());
        const int first = length >= kWidth ? kTextFirst : kTextFirst + (kWidth - length) / 2;
        putBytes(screen, row, first, kTextLast, body, kCentred);
        break;
    }
    case ProgramLineKind::Choice: {
        const std::size_t semicolon = text.find(';');
        const std::string_view body =
            semicolon == std::string_view::npos ? std::string_view{} : text.substr(semicolon + 1);
        putCell(screen, row, kChoiceArrowColumn, kChoiceGlyph, kChoiceArrow);
        putBytes(screen, row, kChoiceTextColumn, kTextLast, body, kChoice);
        break;
    }
    default: putBytes(screen, row, kTextFirst, kTextLast, text, kText); break;
    }
}

void drawDots(TextScreen& screen, int row) {
    using namespace window;
    for (int column = kTextFirst + 2; column <= kTextLast; column += kDotSpacing)
        putCell(screen, row, column, kDot, kDots);
}

void drawWindow(TextScreen& screen, const Shown& shown, int position) {
    using namespace window;
    screen.copyPage(savedPage, drawingPage);
    drawWindowFrame(screen, shown.caption);
    const int count = static_cast<int>(shown.windowLines.size());
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        const int index = position + (row - kSelectedRow);
        if (index == -1 || index == count) {
            drawDots(screen, row);
        } else if (index >= 0 && index < count) {
            const ProgramLine& line = shown.lines[shown.windowLines[static_cast<std::size_t>(index)]];
            drawWindowLine(screen, row, lineText(shown.text, line), line.kind);
        }
    }
    putCell(screen, kSelectedRow, kLeft + 2, kLeftPointer, kPointer);
    putCell(screen, kSelectedRow, kRight - 2, kRightPointer, kPointer);
    screen.moveCursor(1, 1);
    screen.presentPage();
}

// The text window's line at or after program line `line` (the last when none
// lies after it).
int windowPositionOf(const Shown& shown, std::size_t line) {
    const auto found = std::lower_bound(shown.windowLines.begin(), shown.windowLines.end(), line);
    const int position = static_cast<int>(found - shown.windowLines.begin());
    return clampSelection(position, static_cast<int>(shown.windowLines.size()), EmptyListSelection::FirstIndex);
}

// The dialog's state: the program shown, its selected line, the listing's
// first line, the text window's line, and the places Enter left behind.
class ProgramDialog {
public:
    ProgramDialog(const BoardContents& board, const ProgramPlace& place) : board_(board), look_(place.look) {
        goTo(place.object, place.line);
    }

    void draw(TextScreen& screen) {
        if (look_ == ProgramLook::Listing)
            drawListing(screen, board_, shown_, top_, selection_);
        else
            drawWindow(screen, shown_, position_);
    }

    // Acts on `key`; false when it changes nothing.
    bool act(std::string_view key) {
        if (const std::optional<keys::MouseCell> cell = keys::mouseCell(key)) {
            click(cell->row);
            return true;
        }
        const std::optional<ProgramAction> action = programKeys().actionOf(key);
        if (!action) return false;
        switch (*action) {
        case ProgramAction::Turn: turn(); break;
        case ProgramAction::Follow: enter(); break;
        case ProgramAction::Back: back(); break;
        case ProgramAction::Move:
            if (const auto stepped = steppedSelection(key, current(), count())) moveTo(*stepped);
            break;
        case ProgramAction::Close: return false;
        }
        return true;
    }

private:
    struct Place {
        std::size_t object;
        int selection;
    };

    int lines() const { return static_cast<int>(shown_.lines.size()); }
    int windowLines() const { return static_cast<int>(shown_.windowLines.size()); }
    bool listing() const { return look_ == ProgramLook::Listing; }
    // The selection among the lines of the look shown, and their count.
    int current() const { return listing() ? selection_ : position_; }
    int count() const { return listing() ? lines() : windowLines(); }
    // The program line the selection of the look shown stands on.
    std::optional<std::size_t> selectedLine() const {
        if (listing()) {
            if (lines() == 0) return std::nullopt;
            return static_cast<std::size_t>(selection_);
        }
        if (windowLines() == 0) return std::nullopt;
        return shown_.windowLines[static_cast<std::size_t>(position_)];
    }

    void goTo(std::size_t object, std::size_t line) {
        if (object != shown_.object || shown_.caption.empty()) shown_ = open(board_, object);
        selection_ = clampSelection(static_cast<int>(std::min<std::size_t>(line, INT32_MAX)), lines(),
                                    EmptyListSelection::FirstIndex);
        top_ = centredTop(selection_, lines());
        position_ = windowPositionOf(shown_, static_cast<std::size_t>(selection_));
    }

    void moveTo(int index) {
        if (listing()) {
            selection_ = clampSelection(index, lines(), EmptyListSelection::FirstIndex);
            top_ = keptInView(top_, selection_);
        } else {
            position_ = clampSelection(index, windowLines(), EmptyListSelection::FirstIndex);
        }
    }

    void turn() {
        if (listing()) {
            position_ = windowPositionOf(shown_, static_cast<std::size_t>(selection_));
            look_ = ProgramLook::TextWindow;
        } else {
            if (const std::optional<std::size_t> line = selectedLine()) selection_ = static_cast<int>(*line);
            top_ = keptInView(top_, selection_);
            look_ = ProgramLook::Listing;
        }
    }

    // Goes where the reference on the selected line leads, if anywhere.
    void enter() {
        const std::optional<std::size_t> line = selectedLine();
        if (!line) return;
        const std::optional<LabelReference> reference = referenceOf(shown_, *line);
        if (!reference) return;
        const ResolvedReference resolved = resolveReference(board_, shown_.object, *reference);
        if (resolved.status != ReferenceStatus::Found) return;
        history_.push_back({shown_.object, static_cast<int>(*line)});
        goTo(resolved.object, resolved.line);
    }

    // Back to where the last Enter left.
    void back() {
        if (history_.empty()) return;
        const Place place = history_.back();
        history_.pop_back();
        goTo(place.object, static_cast<std::size_t>(place.selection));
    }

    // A press on a line selects it; on the selected line it is Enter.
    void click(int row) {
        const int index = listing() ? top_ + (row - listing::kFirstRow) : position_ + (row - window::kSelectedRow);
        const bool onLines = listing() ? row >= listing::kFirstRow && row <= listing::kLastRow
                                       : row >= window::kFirstRow && row <= window::kLastRow;
        if (!onLines || index < 0 || index >= count()) return;
        if (index == current())
            enter();
        else
            moveTo(index);
    }

    const BoardContents& board_;
    ProgramLook look_;
    Shown shown_;
    int selection_ = 0;
    int top_ = 0;
    int position_ = 0;
    std::vector<Place> history_;
};

}  // namespace

void showProgram(TextScreen& screen, const BoardContents& board, ProgramPlace place) {
    screen.copyPage(drawingPage, savedPage);
    ProgramDialog dialog(board, place);
    const MouseReporting mouse(screen);
    bool changed = true;
    for (;;) {
        if (changed) dialog.draw(screen);
        std::string key = screen.pollKey();
        // The wheel steps through the lines as Up and Down do.
        if (key == keys::WheelUp) key = keys::Up;
        if (key == keys::WheelDown) key = keys::Down;
        if (programKeys().actionOf(key) == ProgramAction::Close) break;
        changed = dialog.act(key);
    }
    screen.copyPage(savedPage, drawingPage);
}

}  // namespace ba
