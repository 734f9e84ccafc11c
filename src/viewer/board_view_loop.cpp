#include "viewer/board_view_loop.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "console/keys.h"
#include "dialogs/board_info_dialog.h"
#include "dialogs/board_picker.h"
#include "dialogs/help_screen.h"
#include "display/board_panel.h"
#include "display/board_picture.h"
#include "display/board_view.h"
#include "display/key_tables.h"
#include "display/playfield_window.h"
#include "display/tile_text.h"
#include "world/passage_landing.h"
#include "dialogs/search_dialog.h"

namespace ba {

namespace {

// What the view covers is kept on a page of its own: the dialogs opened over
// the view keep theirs on savedPage.
constexpr int kUnderViewPage = 3;

// The state of one run of the view: the board shown, its picture (drawn once
// per board), the part of it the playfield shows, its passages and the one
// selected, and the panel's note.
class BoardViewLoop {
public:
    BoardViewLoop(TextScreen& screen, const ViewedWorld& world) : screen_(screen), world_(world) {}

    int run(int board, const std::optional<ProgramPlace>& program) {
        show(board);
        if (program) openAt(*program);
        for (;;) {
            draw();
            const std::string key = screen_.pollKey();
            if (key.empty()) continue;
            if (!cursor_ && boardViewKeys().actionOf(key) == BoardViewAction::Back) {
                // Esc turns the walk's tints off before it leaves the view.
                if (!reach_) return board_;
                reach_ = false;
                continue;
            }
            if (const std::optional<keys::MouseCell> cell = keys::mouseCell(key)) {
                click(*cell);
            } else if (cursor_) {
                actOnCursor(key);
            } else {
                act(key);
            }
        }
    }

private:
    void show(int board) {
        board_ = board;
        *picture_ = drawBoardPicture(contents());
        window_ = initialWindow(contents());
        passages_ = passagesOn(world_.links.passages, board);
        selected_ = -1;
        cursor_.reset();
        note_.clear();
    }

    const BoardContents& contents() const { return world_.contents.boards[static_cast<std::size_t>(board_)]; }

    void draw() {
        const BoardViewContent content{.number = board_,
                                       .board = contents(),
                                       .table = world_.table,
                                       .passages = passages_,
                                       .selectedPassage = selected_,
                                       .note = note_,
                                       .window = window_,
                                       .cursor = cursor_,
                                       .walk = walkShown()};
        drawBoardView(screen_, *picture_, content);
    }

    void act(const std::string& key) {
        const std::optional<BoardViewAction> action = boardViewKeys().actionOf(key);
        if (!action) return;
        using A = BoardViewAction;
        switch (*action) {
        case A::WalkNorth: walkOff(North); break;
        case A::WalkSouth: walkOff(South); break;
        case A::WalkWest: walkOff(West); break;
        case A::WalkEast: walkOff(East); break;
        case A::PanUp: pan(0, -1); break;
        case A::PanDown: pan(0, 1); break;
        case A::PanLeft: pan(-1, 0); break;
        case A::PanRight: pan(1, 0); break;
        case A::PageUp: pan(0, -kPlayfieldRows); break;
        case A::PageDown: pan(0, kPlayfieldRows); break;
        case A::PageLeft: pan(-kPlayfieldColumns, 0); break;
        case A::PageRight: pan(kPlayfieldColumns, 0); break;
        case A::NextPassage: selectPassage(+1); break;
        case A::PreviousPassage: selectPassage(-1); break;
        case A::GoThrough: goThroughPassage(); break;
        case A::Boards: pickAnyBoard(); break;
        case A::Info: showInfo(); break;
        case A::Cursor: showCursor(); break;
        case A::Reach: reach_ = !reach_ && world_.walk != nullptr; break;
        case A::Search: search(); break;
        case A::Help:
            screen_.setBlinkMode(0);
            showHelp(screen_);
            break;
        case A::Back: break;  // the run's loop leaves the view
        }
    }

    // With the cursor shown the arrows move it, C and Esc hide it, Enter
    // opens what it stands on and Tab takes it to the passage selected; the
    // other keys do what they do without it.
    void actOnCursor(const std::string& key) {
        const std::optional<CursorAction> action = cursorKeys().actionOf(key);
        if (!action) {
            act(key);
            if (cursor_ && (key == keys::Tab || key == keys::ShiftTab)) cursorOnSelected();
            if (cursor_) keepCursorShown();
            return;
        }
        switch (*action) {
        case CursorAction::Up: moveCursor(0, -1); break;
        case CursorAction::Down: moveCursor(0, 1); break;
        case CursorAction::Left: moveCursor(-1, 0); break;
        case CursorAction::Right: moveCursor(1, 0); break;
        case CursorAction::Hide:
            cursor_.reset();
            note_.clear();
            break;
        case CursorAction::Open: enterUnderCursor(); break;
        }
    }

    // On the selected passage, else where cursorOnPlayer puts it.
    void showCursor() {
        note_.clear();
        if (selectedPassage() != nullptr) {
            cursorOnSelected();
            return;
        }
        cursorOnPlayer();
    }

    // On the player, else in the board's centre.
    void cursorOnPlayer() {
        const BoardContents& board = contents();
        if (!board.objects.empty() && board.onBoard(board.objects.front().x, board.objects.front().y)) {
            placeCursor({board.objects.front().x, board.objects.front().y});
        } else {
            placeCursor({(board.width() + 1) / 2, (board.height() + 1) / 2});
        }
    }

    void cursorOnSelected() {
        if (const Passage* passage = selectedPassage()) placeCursor({passage->x, passage->y});
    }

    // Shows the cursor on `tile` (on the board) and the playfield around it.
    void placeCursor(TilePosition tile) {
        cursor_ = tile;
        window_ = windowShowing(contents(), window_, tile.x, tile.y);
    }

    // One tile, stopping at the board's edges.
    void moveCursor(int columns, int rows) {
        note_.clear();
        const BoardContents& board = contents();
        placeCursor({std::clamp(cursor_->x + columns, 1, board.width()), std::clamp(cursor_->y + rows, 1, board.height())});
    }

    // A press on the playfield puts the cursor on the tile shown there.
    void click(keys::MouseCell cell) {
        if (cell.row < 1 || cell.row > kPlayfieldRows || cell.column < 1 || cell.column > kPlayfieldColumns) return;
        const int x = window_.left + cell.column - 1;
        const int y = window_.top + cell.row - 1;
        if (!contents().onBoard(x, y)) return;
        note_.clear();
        placeCursor({x, y});
    }

    // A board panned past the cursor takes the cursor along to the nearest
    // tile still shown.
    void keepCursorShown() {
        const BoardContents& board = contents();
        const int right = std::min(window_.left + kPlayfieldColumns - 1, board.width());
        const int bottom = std::min(window_.top + kPlayfieldRows - 1, board.height());
        cursor_ = TilePosition{std::clamp(cursor_->x, window_.left, right), std::clamp(cursor_->y, window_.top, bottom)};
    }

    // On a passage Enter goes through it, and the cursor comes out on the
    // passage the player arrives on; on an object or a scroll it opens the
    // program.
    void enterUnderCursor() {
        for (std::size_t i = 0; i < passages_.size(); ++i) {
            if (passages_[i].x != cursor_->x || passages_[i].y != cursor_->y) continue;
            selected_ = static_cast<int>(i);
            goThroughPassage();
            if (const Passage* arrival = selectedPassage()) {
                placeCursor({arrival->x, arrival->y});
            } else if (!cursor_) {
                cursorOnPlayer();
            }
            return;
        }
        openUnderCursor();
    }

    void openUnderCursor() {
        const std::optional<TileProgram> program = programOn(contents(), cursor_->x, cursor_->y);
        if (!program) {
            note_ = "No program here";
            return;
        }
        openProgram({.object = program->object,
                     .line = 0,
                     .look = program->scroll ? ProgramLook::TextWindow : ProgramLook::Listing});
    }

    void openProgram(const ProgramPlace& place) {
        screen_.setBlinkMode(0);  // the dialog's colours are drawn for bright backgrounds
        showProgram(screen_, contents(), place);
    }

    // The cursor on the object `place` names, and its program open there.
    void openAt(const ProgramPlace& place) {
        if (place.object >= contents().objects.size()) return;
        const BoardObject& object = contents().objects[place.object];
        if (contents().onBoard(object.x, object.y)) placeCursor({object.x, object.y});
        draw();  // the program opens over its board, the cursor on the object
        openProgram(place);
    }

    // A board's name shows that board; any other hit its object's program
    // at the line found.
    void search() {
        screen_.setBlinkMode(0);  // the dialog's colours are drawn for bright backgrounds
        const std::optional<SearchHit> hit = runSearch(screen_, world_.contents, world_.table);
        if (!hit) return;
        if (hit->board != board_ && !goTo(hit->board)) return;
        if (const std::optional<ProgramPlace> place = programPlaceOf(*hit)) {
            openAt(*place);
        } else {
            cursor_.reset();
        }
    }

    // Follows loadWorld's exits, as the map does.
    void walkOff(int edge) {
        const auto direction = static_cast<std::size_t>(edge);
        const int target = world_.table.boards[static_cast<std::size_t>(board_)].exits[direction];
        if (target == 0) {
            note_ = "No exit " + std::string(linkViaName(static_cast<LinkVia>(edge)));
            return;
        }
        goTo(target);
    }

    // Moves the part of a board larger than the playfield that is shown; a
    // board the playfield holds whole stays as it is.
    void pan(int columns, int rows) { window_ = panWindow(contents(), window_, columns, rows); }

    const Passage* selectedPassage() const {
        if (selected_ < 0 || static_cast<std::size_t>(selected_) >= passages_.size()) return nullptr;
        return &passages_[static_cast<std::size_t>(selected_)];
    }

    // Brings the selected passage into the playfield.
    void showSelected() {
        if (const Passage* passage = selectedPassage()) window_ = windowShowing(contents(), window_, passage->x, passage->y);
    }

    void selectPassage(int step) {
        const int count = static_cast<int>(passages_.size());
        if (count == 0) {
            note_ = "No passages here";
            return;
        }
        if (selected_ < 0) {
            selected_ = step > 0 ? 0 : count - 1;
        } else {
            selected_ = (selected_ + step + count) % count;
        }
        showSelected();
        note_.clear();
    }

    // The player comes out where passageLanding says; a passage there is
    // selected (none when the player lands elsewhere).
    void goThroughPassage() {
        if (selected_ < 0 || static_cast<std::size_t>(selected_) >= passages_.size()) {
            note_ = passages_.empty() ? "No passages here" : "Tab picks a passage";
            return;
        }
        const PassageLanding landing = passageLanding(world_.contents, passages_[static_cast<std::size_t>(selected_)]);
        if (!goTo(passages_[static_cast<std::size_t>(selected_)].to)) return;
        if (landing.kind != LandingKind::Passage) return;
        for (std::size_t i = 0; i < passages_.size(); ++i) {
            if (passages_[i].x == landing.x && passages_[i].y == landing.y) {
                selected_ = static_cast<int>(i);
                break;
            }
        }
        showSelected();
    }

    void pickAnyBoard() {
        screen_.setBlinkMode(0);  // the list's colours are drawn for bright backgrounds
        const int chosen = pickBoard(screen_, world_.table, board_);
        if (chosen != board_) goTo(chosen);
    }

    // A link chosen in the board's info is followed like an exit.
    void showInfo() {
        screen_.setBlinkMode(0);  // the dialog's colours are drawn for bright backgrounds
        const int chosen = showBoardInfo(screen_, world_.table, world_.contents, world_.links, board_, world_.walk);
        if (chosen >= 0 && chosen != board_) goTo(chosen);
    }

    // Shows `target`, or leaves the board as it is with a note why not.
    bool goTo(int target) {
        if (!canViewBoard(world_, target)) {
            note_ = unreachableBoardNote(world_, target);
            return false;
        }
        show(target);
        return true;
    }

    // The walk of the board shown while R tints it, else null.
    const BoardWalk* walkShown() const {
        if (!reach_ || world_.walk == nullptr || static_cast<std::size_t>(board_) >= world_.walk->boards.size()) return nullptr;
        return &world_.walk->boards[static_cast<std::size_t>(board_)];
    }

    TextScreen& screen_;
    const ViewedWorld& world_;
    bool reach_ = false;  // R: the walk's tints shown, on every board until R or Esc
    int board_ = 0;
    std::unique_ptr<BoardPicture> picture_ = std::make_unique<BoardPicture>();
    PlayfieldWindow window_;
    std::span<const Passage> passages_;
    int selected_ = -1;
    std::optional<TilePosition> cursor_;
    std::string note_;
};


}  // namespace

std::optional<ProgramPlace> programPlaceOf(const SearchHit& hit) {
    switch (hit.kind) {
    case SearchHitKind::BoardName:
        return std::nullopt;
    case SearchHitKind::ScrollLine:
        return ProgramPlace{.object = hit.object, .line = hit.line, .look = ProgramLook::TextWindow};
    case SearchHitKind::ObjectName:
    case SearchHitKind::ProgramLine:
        break;
    }
    return ProgramPlace{.object = hit.object, .line = hit.line, .look = ProgramLook::Listing};
}

bool canViewBoard(const ViewedWorld& world, int board) {
    return world.table.has(board) && world.contents.board(board) != nullptr;
}

std::string unreachableBoardNote(const ViewedWorld& world, int board) {
    if (canViewBoard(world, board)) return {};
    if (!world.table.has(board)) return "No such board " + std::to_string(board);
    return "Board " + std::to_string(board) + " not read";
}

int runBoardView(TextScreen& screen, const ViewedWorld& world, int board, std::optional<ProgramPlace> program) {
    screen.copyPage(drawingPage, kUnderViewPage);
    const MouseReporting mouse(screen);  // for as long as the view is open, however it closes
    BoardViewLoop loop(screen, world);
    const int shown = loop.run(board, program);
    screen.copyPage(kUnderViewPage, drawingPage);
    return shown;
}

}  // namespace ba
