#pragma once
// Folder viewer/: the full-screen viewer's run through start-up, the main
// loop and shutdown, on any device, and the board view's loop. May use:
// console, world, display, dialogs.
//
// Start-up, the main loop and shutdown. The App owns all state of a run.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "console/scroll_clock.h"
#include "console/text_screen.h"
#include "dialogs/program_dialog.h"
#include "world/analysed_world.h"
#include "world/map_layout.h"
#include "world/zip_archive.h"

namespace ba {

// What the viewer opens after start-up.
struct ViewerStart {
    enum class Kind {
        Nothing,  // the empty map, as always
        World,    // a world file, loaded as if chosen in the file picker
        Folder,   // a folder, whose file picker opens at once
    };
    Kind kind = Kind::Nothing;
    std::filesystem::path path;  // the world or folder; empty for Nothing
};

struct AppState {
    // The world loaded (its table, contents and links); before any, a table
    // of one placeholder board and no contents.
    AnalysedWorld world;
    std::int16_t currentBoard = 0;
    MapGrid grid;  // the map on screen, laid out from the board chosen last
    BoardPlacement placement{};
    ViewPosition view;
    FixedTime scrollStartTime = 0;
};

class App {
public:
    // `folder` is where the file picker looks and worlds are opened from.
    App(TextScreen& screen, std::filesystem::path folder);

    void startUp();
    // One pass: draw, poll one key, act. Returns false once Esc has shut down.
    bool runPass();
    // startUp, then passes until Esc.
    void run();
    // startUp, then what `start` names (see openTarget), then passes until
    // Esc.
    void run(const ViewerStart& start);

    // After startUp: the map drawn as the first pass draws it, then the
    // World loaded by openWorld or the Folder's file picker opened by
    // openFolder. Nothing for Kind::Nothing.
    void openTarget(const ViewerStart& start);
    // Loads the world file at `path` as a choice in the file picker does: on
    // success the map is laid out from its start board; otherwise the world
    // on screen stays and a message box says why until a key. Either way the
    // folder `path` lies in becomes the one the file picker lists. A zip
    // archive (isZipArchive) opens the file list of its worlds instead, and
    // a path into one ("GAME.ZIP/TOWN.ZZT", splitArchivePath) loads that
    // world from it; L then lists the archive.
    void openWorld(const std::filesystem::path& path);
    // Makes `folder` the one the file picker lists and opens the picker on it,
    // as L does.
    void openFolder(const std::filesystem::path& folder);

    // The folder the file picker lists, or the folder of the archive it
    // lists.
    const std::filesystem::path& folder() const { return folder_; }
    // The archive the file picker lists; none while it lists a folder.
    const std::optional<std::filesystem::path>& archive() const { return archive_; }
    // Shows page 0 cleared in light grey on black, as on leaving.
    void shutDown();

    const AppState& state() const { return state_; }

private:
    void resetScrollClock();
    void chooseBoard();
    void loadChosenWorld();
    void relayout();
    // Lays the map out from `board` as the board picker's choice does.
    void centreOn(int board);
    void showBoardInfo();
    void showWorldReport();
    // T: the tree of discovery; Enter there centres the map on the chosen
    // board, V opens that board's view.
    void showDiscoveryTree();
    // V: the board view of `board` (the board under the centre, or the one
    // chosen in the tree, or a search hit's, with the program at the hit's
    // place); on Esc the map shows the board the view ended on.
    void viewBoard(int board, std::optional<ProgramPlace> program = std::nullopt);
    // /: search the world; a hit opens the board view there.
    void searchWorld();
    void returnFromView(int board);
    // The folder `path` lies in becomes the one L lists, and with `archive`
    // the archive at `path` is listed instead.
    void listFrom(const std::filesystem::path& path, bool archive);
    void cannotOpen(const std::string& name, const std::string& error);
    // The map laid out from the start board of the world just loaded.
    void showLoadedWorld();
    // Opens the archive at `path` into `archive`: false, the reason shown in
    // a message box and the folder it lies in listed from now on, when it
    // cannot be opened or holds no worlds; otherwise L lists it from now on.
    bool openArchive(const std::filesystem::path& path, ZipArchive& archive);
    // The file list of the archive's worlds; Enter loads the one chosen,
    // Backspace lists the folder the archive lies in.
    void listArchive(std::filesystem::path path);  // a copy: it may change archive_
    // The world `member` of the archive at `path`, as if chosen in its list.
    void openArchiveMember(const std::filesystem::path& path, const std::string& member);
    // Loads `member`, read into memory, over the world shown; a member that
    // cannot be read leaves the world and says why.
    void loadMember(ZipArchive& archive, const ArchiveMember& member);

    TextScreen& screen_;
    std::filesystem::path folder_;
    // The archive L lists instead of the folder, since a world was opened
    // from it or its list was shown.
    std::optional<std::filesystem::path> archive_;
    AppState state_;
    // The drawing page holds the map as the last pass drew it and nothing it
    // was drawn from has changed since but the clock: the pass after a poll
    // that found no key.
    bool mapAsDrawn_ = false;
};

}  // namespace ba
