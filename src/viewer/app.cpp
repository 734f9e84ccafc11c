#include "viewer/app.h"

#include <utility>

#include "viewer/board_view_loop.h"
#include "console/colours.h"
#include "console/keys.h"
#include "dialogs/board_info_dialog.h"
#include "dialogs/board_picker.h"
#include "dialogs/discovery_tree_dialog.h"
#include "dialogs/file_picker.h"
#include "dialogs/help_screen.h"
#include "dialogs/message_box.h"
#include "dialogs/search_dialog.h"
#include "dialogs/world_report_dialog.h"
#include "display/key_tables.h"
#include "display/map_view.h"
#include "display/title_bar.h"
#include "world/folder_listing.h"
#include "world/zip_archive.h"

namespace ba {

namespace {

const char kPlaceholderName[] = "Load a world first...";

}  // namespace

App::App(TextScreen& screen, std::filesystem::path folder) : screen_(screen), folder_(std::move(folder)) {}

void App::startUp() {
    mapAsDrawn_ = false;
    screen_.initVideo();
    screen_.setColours(colour::White, colour::Black);
    screen_.moveCursor(1, 1);
    screen_.hideCursor();
    screen_.clearScreen();
    screen_.showPage(shownPage);

    state_ = AppState{};
    state_.world.table.boardCount = 1;
    state_.world.table.boards[0].name = kPlaceholderName;

    drawTitleBar(screen_);
    screen_.presentPage();
    layoutMap(state_.currentBoard, state_.world.table, state_.grid, state_.placement, state_.view);
    state_.world.links = analyseLinks(state_.world.table, state_.world.contents, state_.currentBoard, state_.placement);
    resetScrollClock();
}

void App::resetScrollClock() { state_.scrollStartTime = toFixedTime(screen_.secondsSinceMidnight()); }

void App::relayout() {
    state_.grid.clear();
    state_.placement = BoardPlacement{};
    layoutMap(state_.currentBoard, state_.world.table, state_.grid, state_.placement, state_.view);
}

void App::chooseBoard() {
    state_.currentBoard = static_cast<std::int16_t>(pickBoard(screen_, state_.world.table, state_.currentBoard));
    relayout();
    resetScrollClock();
}

void App::centreOn(int board) {
    state_.currentBoard = static_cast<std::int16_t>(board);
    relayout();
    resetScrollClock();
}

void App::showBoardInfo() {
    const int chosen =
        ba::showBoardInfo(screen_, state_.world.table, state_.world.contents, state_.world.links, state_.currentBoard,
                          &state_.world.walk);
    if (chosen >= 0) centreOn(chosen);
}

void App::showWorldReport() {
    // Before any world the placeholder has no tiles to walk: the report then
    // says nothing of walking, as the board info and the tree do not.
    const WorldWalk* walk = state_.world.contents.boards.empty() ? nullptr : &state_.world.walk;
    const int chosen = ba::showWorldReport(screen_, state_.world.table, state_.world.links, walk);
    if (chosen >= 0) centreOn(chosen);
}

void App::showDiscoveryTree() {
    const TreeChoice choice =
        ba::showDiscoveryTree(screen_, state_.world.table, state_.world.contents, state_.world.links, state_.currentBoard,
                              &state_.world.walk);
    if (choice.kind == TreeChoice::Kind::Centre) centreOn(choice.board);
    if (choice.kind == TreeChoice::Kind::View) viewBoard(choice.board);
}

void App::viewBoard(int board, std::optional<ProgramPlace> program) {
    const ViewedWorld world{state_.world.table, state_.world.contents, state_.world.links, &state_.world.walk};
    // Before any world there is only the placeholder, which is no board.
    if (state_.world.contents.boards.empty()) return;
    if (!canViewBoard(world, board)) {
        showMessage(screen_, unreachableBoardNote(world, board));
        return;
    }
    returnFromView(runBoardView(screen_, world, board, program));
}

void App::searchWorld() {
    const std::optional<SearchHit> hit = runSearch(screen_, state_.world.contents, state_.world.table);
    if (hit) viewBoard(hit->board, programPlaceOf(*hit));
}

// A board on the current map: the view moves onto it; otherwise the map is
// laid out from it, as the board picker's choice is.
void App::returnFromView(int board) {
    const Placement& placed = state_.placement[static_cast<std::size_t>(board)];
    if (placed.status == PlacementStatus::Unplaced) {
        centreOn(board);
        return;
    }
    const ViewPosition there{placed.row, placed.column};
    if (!(there == state_.view)) {
        state_.view = there;
        resetScrollClock();
    }
    state_.currentBoard = static_cast<std::int16_t>(board);
}

void App::loadChosenWorld() {
    if (archive_) {
        listArchive(*archive_);
        return;
    }
    const FileChoice choice = pickListedFile(screen_, folderListing(folder_, kListedFilePatterns), false);
    if (choice.kind != FileChoice::Kind::Chosen) return;
    openWorld(folder_ / choice.name);
}

void App::openWorld(const std::filesystem::path& path) {
    mapAsDrawn_ = false;
    if (const std::optional<ArchivePath> inside = splitArchivePath(path)) {
        openArchiveMember(inside->archive, inside->member);
        return;
    }
    listFrom(path, false);
    if (isZipArchive(path)) {
        listArchive(path);
        return;
    }
    std::string error;
    if (!loadWorldOver(path, state_.world, error)) {
        cannotOpen(path.filename().string(), error);
        return;
    }
    showLoadedWorld();
}

void App::listFrom(const std::filesystem::path& path, bool archive) {
    folder_ = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    archive_.reset();
    if (archive) archive_ = path;
}

void App::cannotOpen(const std::string& name, const std::string& error) {
    std::string message = "Cannot open " + name;
    if (!error.empty()) message += ": " + error;
    showMessage(screen_, message);
}

void App::showLoadedWorld() {
    state_.currentBoard = static_cast<std::int16_t>(state_.world.startBoard);
    relayout();
    resetScrollClock();
}

bool App::openArchive(const std::filesystem::path& path, ZipArchive& archive) {
    mapAsDrawn_ = false;
    listFrom(path, false);
    const std::string name = path.filename().string();
    if (const std::string failure = archive.open(path); !failure.empty()) {
        cannotOpen(name, failure);
        return false;
    }
    if (archive.worlds().empty()) {
        showMessage(screen_, "No worlds in " + name);
        return false;
    }
    listFrom(path, true);
    return true;
}

void App::listArchive(std::filesystem::path path) {
    ZipArchive archive;
    if (!openArchive(path, archive)) return;
    const FileChoice choice = pickListedFile(screen_, archiveListing(archive), true);
    if (choice.kind == FileChoice::Kind::Up) {
        listFrom(path, false);
        loadChosenWorld();
        return;
    }
    if (choice.kind != FileChoice::Kind::Chosen) return;
    if (const std::optional<ArchiveMember> member = archive.findWorld(choice.name)) loadMember(archive, *member);
}

void App::openArchiveMember(const std::filesystem::path& path, const std::string& member) {
    ZipArchive archive;
    if (!openArchive(path, archive)) return;
    const std::optional<ArchiveMember> found = archive.findWorld(member);
    if (!found) {
        cannotOpen(member, "no such world in " + path.filename().string());
        return;
    }
    loadMember(archive, *found);
}

void App::loadMember(ZipArchive& archive, const ArchiveMember& member) {
    mapAsDrawn_ = false;
    std::vector<std::uint8_t> bytes;
    if (const std::string failure = archive.read(member, bytes); !failure.empty()) {
        cannotOpen(member.name, failure);
        return;
    }
    std::string error;
    if (!loadWorldOver(bytes, state_.world, error)) {
        cannotOpen(member.name, error);
        return;
    }
    showLoadedWorld();
}

void App::openFolder(const std::filesystem::path& folder) {
    mapAsDrawn_ = false;
    folder_ = folder;
    archive_.reset();
    loadChosenWorld();
}

void App::openTarget(const ViewerStart& start) {
    mapAsDrawn_ = false;
    if (start.kind == ViewerStart::Kind::Nothing) return;
    drawMap(screen_, state_.world.table, state_.grid, state_.view, state_.scrollStartTime);
    if (start.kind == ViewerStart::Kind::World) {
        openWorld(start.path);
    } else {
        openFolder(start.path);
    }
}

void App::shutDown() {
    mapAsDrawn_ = false;
    screen_.showPage(drawingPage);
    screen_.setColours(colour::LightGrey, colour::Black);
    screen_.clearScreen();
    screen_.refresh();
}

bool App::runPass() {
    if (mapAsDrawn_) {
        redrawMapCentre(screen_, state_.world.table, state_.grid, state_.view, state_.scrollStartTime);
    } else {
        drawMap(screen_, state_.world.table, state_.grid, state_.view, state_.scrollStartTime);
    }
    const std::string key = screen_.pollKey();
    // No key: nothing below changes the map or draws, so that the next pass
    // need only move the marquee on.
    mapAsDrawn_ = key.empty();
    const ViewPosition previousView = state_.view;

    if (const std::optional<MapAction> action = mapKeys().actionOf(key)) {
        switch (*action) {
        case MapAction::Up: --state_.view.row; break;
        case MapAction::Down: ++state_.view.row; break;
        case MapAction::Left: --state_.view.column; break;
        case MapAction::Right: ++state_.view.column; break;
        case MapAction::Boards: chooseBoard(); break;
        case MapAction::Files: loadChosenWorld(); break;
        case MapAction::Info: showBoardInfo(); break;
        case MapAction::Report: showWorldReport(); break;
        case MapAction::Tree: showDiscoveryTree(); break;
        case MapAction::View: viewBoard(state_.currentBoard); break;
        case MapAction::Search: searchWorld(); break;
        case MapAction::Help: showHelp(screen_); break;
        case MapAction::Quit: shutDown(); return false;
        }
    }

    if (state_.grid.at(state_.view.row, state_.view.column) == 0) state_.view = previousView;
    if (!(state_.view == previousView)) resetScrollClock();
    state_.currentBoard = state_.grid.at(state_.view.row, state_.view.column);
    return true;
}

void App::run() { run(ViewerStart{}); }

void App::run(const ViewerStart& start) {
    startUp();
    openTarget(start);
    while (runPass()) {
    }
}

}  // namespace ba
