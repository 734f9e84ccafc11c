// A world file of arbitrary bytes, opened the way a user opens one: the file
// picker lists it and reads its title, the reader loads it, the layout places
// its boards, the map is drawn and stepped over, and the board picker lists it
// and re-centres the map twice. The main loop's invariants are checked after every
// pass, and closing a dialog must give back the drawing page as it was. The
// same bytes then go through loadWorld and the contents reader in memory, the
// one pass of the outputs (which must give what those two give) and the link
// analysis, whose results must stay within their boards.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "viewer/app_invariants.h"
#include "viewer/app.h"
#include "viewer/board_view_loop.h"
#include "console/keys.h"
#include "display/playfield_window.h"
#include "display/tile_text.h"
#include "support/scripted_device.h"
#include "world/contents_reader.h"
#include "world/world_format.h"
#include "world/world_links.h"
#include "world/world_reader.h"
#include "world/world_search.h"
#include "support/temp_folder.h"

namespace {

namespace keys = ba::keys;

void fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

// One folder for the whole run, holding the one world under test.
class Folder {
public:
    Folder() : folder_("boardatlas-fuzz") {}
    const std::filesystem::path& path() const { return folder_.path(); }

    void write(const std::uint8_t* data, std::size_t size) const {
        std::FILE* file = std::fopen((path() / "FUZZ.ZZT").c_str(), "wb");
        if (file == nullptr) fail("cannot write the world");
        if (size > 0 && std::fwrite(data, 1, size, file) != size) fail("cannot write the world");
        std::fclose(file);
    }

private:
    ba::testing::TempFolder folder_;
};

// The contents and links of the world in `bytes`, checked against the table
// that loadWorld reads from the same bytes.
void checkContentsAndLinks(std::span<const std::uint8_t> bytes) {
    ba::BoardTable table;
    std::int16_t start = 0;
    ba::loadWorld(bytes, table, start);
    const ba::WorldContents contents = ba::readWorldContents(bytes);
    const int rows = std::max<int>(table.boardCount, 0);
    if (static_cast<int>(contents.boards.size()) != rows) fail("contents and table differ in board count");
    for (int i = 0; i < rows; ++i) {
        const ba::BoardContents& board = contents.boards[static_cast<std::size_t>(i)];
        if (board.objects.size() > static_cast<std::size_t>(ba::describe(contents.format).maxObjects))
            fail("more objects than the format allows");
        if (board.format != contents.format || board.format != table.format) fail("boards of another format");
        if (board.damage) continue;
        const ba::BoardEntry& entry = table.boards[static_cast<std::size_t>(i)];
        if (board.name != entry.name) fail("an undamaged board's name differs from loadWorld's");
        for (std::size_t d = 0; d < 4; ++d)
            if (board.exits[d] != entry.exits[d]) fail("an undamaged board's exit differs from loadWorld's");
    }
    // The outputs' one pass gives both readers' results exactly, also into
    // contents left from another world.
    static ba::WorldContents reused;
    ba::BoardTable onePass;
    std::int16_t onePassStart = 0;
    ba::readWorldAndContents(bytes, onePass, onePassStart, reused);
    if (onePassStart != start || onePass.boardCount != table.boardCount || onePass.format != table.format)
        fail("the one pass's header differs from loadWorld's");
    for (std::size_t i = 0; i < table.boards.size(); ++i) {
        const ba::BoardEntry& a = table.boards[i];
        const ba::BoardEntry& b = onePass.boards[i];
        if (a.name != b.name || a.size != b.size || a.exits != b.exits) fail("a row of the one pass differs from loadWorld's");
    }
    if (!(reused == contents)) fail("the one pass's contents differ from the contents reader's");
    const ba::WorldLinks links = ba::analyseLinks(table, contents, start);
    if (static_cast<int>(links.reachable.size() + links.unreachable.size()) != rows) fail("reachable and unreachable do not cover the boards");
    for (int board = 0; board < rows; ++board) {
        const ba::BoardLinks around = ba::boardLinks(table, links, board);
        for (const ba::BoardLink& link : around.outgoing)
            if (link.from != board) fail("an outgoing link leaves another board");
        for (const ba::BoardLink& link : around.incoming)
            if (link.to != board || link.from < 0 || link.from >= rows) fail("an incoming link is out of place");
    }
}

}  // namespace

// The keys of a program dialog opened on a tile's object or scroll: lines
// moved over, a label followed, the look turned, then Esc.
void pressProgramKeys(ba::testing::ScriptedDevice& device) {
    for (const std::string& key :
         {keys::Down, keys::End, keys::Enter, keys::Tab, keys::PgUp, keys::Home, keys::Enter, keys::Esc})
        device.press({key});
}

// Enter on tile (x, y) under the cursor: a program dialog when the tile
// holds one, otherwise a note.
void pressEnterOn(ba::testing::ScriptedDevice& device, const ba::BoardContents& board, int x, int y) {
    device.press({keys::Enter});
    if (board.onBoard(x, y) && ba::programOn(board, x, y)) pressProgramKeys(device);
}

// In a board view just opened on `board`: the cursor shown (where it starts),
// Enter there, a click on the top left tile and Enter, a click on the first
// object with a program that the playfield shows and Enter, a click on the
// panel, moves, a letter that does nothing, C to hide it and Esc to leave.
void pressCursorKeys(ba::testing::ScriptedDevice& device, const ba::BoardContents& board) {
    ba::TilePosition start{(board.width() + 1) / 2, (board.height() + 1) / 2};
    if (!board.objects.empty() && board.onBoard(board.objects.front().x, board.objects.front().y))
        start = {board.objects.front().x, board.objects.front().y};
    const ba::PlayfieldWindow window = ba::windowShowing(board, ba::initialWindow(board), start.x, start.y);
    device.press({"C"});
    pressEnterOn(device, board, start.x, start.y);
    device.press({keys::mouseClick(1, 1)});
    pressEnterOn(device, board, window.left, window.top);
    for (const ba::BoardObject& object : board.objects) {
        if (!board.onBoard(object.x, object.y) || !ba::windowShows(window, object.x, object.y)) continue;
        if (!ba::programOn(board, object.x, object.y)) continue;
        device.press({keys::mouseClick(object.y - window.top + 1, object.x - window.left + 1)});
        pressEnterOn(device, board, object.x, object.y);
        break;
    }
    for (const std::string& key : {keys::mouseClick(3, 70), keys::Right, keys::Down, std::string("q"), std::string("C"),
                                   keys::Esc})
        device.press({key});
}

// On the map: / with a text typed (letters, Backspace), searched. Nothing
// found: the note, then Esc in the field asked again. Otherwise the first
// place found chosen, which opens its board's view: for an object's hit with
// its program (closed by Esc) and the cursor on the object (hidden by Esc);
// then Esc back to the map.
void pressSearchKeys(ba::testing::ScriptedDevice& device, const ba::WorldContents& contents) {
    const std::string text = "e";
    for (const std::string& key : {std::string("/"), std::string("q"), std::string("Z"), std::string("\x08"),
                                   std::string("\x08"), text, keys::Enter})
        device.press({key});
    const std::vector<ba::SearchHit> hits = ba::searchWorld(contents, text);
    if (hits.empty()) {
        device.press({"x", keys::Esc});
        return;
    }
    device.press({keys::Enter});
    const std::optional<ba::ProgramPlace> place = ba::programPlaceOf(hits.front());
    const ba::BoardContents& board = *contents.board(hits.front().board);
    if (place && place->object < board.objects.size()) {
        device.press({keys::Esc});
        const ba::BoardObject& object = board.objects[place->object];
        if (board.onBoard(object.x, object.y)) device.press({keys::Esc});
    }
    device.press({keys::Esc});
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkContentsAndLinks(std::span<const std::uint8_t>(data, size));

    static const Folder folder;
    folder.write(data, size);

    ba::testing::ScriptedDevice device;
    ba::TextScreen screen(device);
    ba::App app(screen, folder.path());
    app.startUp();

    // L and Enter pick the only file; two steps over the map; the board
    // picker closed by Enter at once (its start may lie outside the list),
    // then moved to its end and chosen. Each line is one pass of the main
    // loop: its key and those of the dialog that the key opens.
    // Then the board info and the world report, each followed to its last
    // line's board; the board view walked, a passage taken, its info opened;
    // the help screen.
    // Then the board view again with its cursor, and a search.
    const std::string kView = "V";
    const std::string kCursor = "C";
    const std::string kSearch = "/";
    // Bytes that cannot be a world are refused in a message box, which a key
    // closes; the passes after it go over the map as it was.
    const bool world = ba::notAWorldReason(std::span<const std::uint8_t>(data, size)).empty();
    const std::vector<std::string> load =
        world ? std::vector<std::string>{"L", keys::Enter} : std::vector<std::string>{"L", keys::Enter, "x"};
    const std::vector<std::vector<std::string>> script = {
        load,                     {keys::Right},          {keys::Down},
        {"B", keys::Enter},       {"b", keys::End, keys::Enter},
        {"I", keys::End, keys::Enter}, {"W", keys::End, keys::Enter}, {kView},
        {"i", keys::Down, keys::Esc}, {"?", "x"}, {kCursor}, {kSearch},
    };
    ba::Page atPoll{};
    int pollsThisPass = 0;
    device.onPoll = [&](ba::testing::ScriptedDevice&) {
        if (++pollsThisPass == 1) atPoll = screen.page(ba::drawingPage);
        device.clock += 7;
    };

    for (const std::vector<std::string>& pass : script) {
        if (pass.front() == kSearch) {
            pressSearchKeys(device, app.state().world.contents);
        } else if (pass.front() == kView || pass.front() == kCursor) {
            // What V does depends on the board under the view: nothing without
            // any board, a note to dismiss for a board whose record was not
            // read, else the view.
            const ba::AppState& state = app.state();
            device.press({kView});
            if (state.world.contents.boards.empty()) {
            } else if (!ba::canViewBoard({state.world.table, state.world.contents, state.world.links}, state.currentBoard)) {
                device.press({keys::Esc});
            } else if (pass.front() == kCursor) {
                pressCursorKeys(device, *state.world.contents.board(state.currentBoard));
            } else {
                // The pan keys move the part shown of a Super ZZT board.
                for (const std::string& key : {keys::Right, keys::Down, keys::ShiftRight, keys::End, keys::PgDn,
                                               keys::ShiftUp, keys::Tab, keys::Enter, keys::ShiftTab,
                                               std::string("I"), keys::Esc, keys::Left, keys::Esc})
                    device.press({key});
            }
        } else {
            for (const std::string& key : pass) device.press({key});
        }
        pollsThisPass = 0;
        const ba::ViewPosition before = app.state().view;
        const bool running = app.runPass();
        if (!running) fail("the main loop ended before Esc");
        if (!device.keys.empty()) fail("a dialog left keys unread");
        if (screen.page(ba::drawingPage) != atPoll) fail("the drawing page differs after the pass's key was handled");
        // The whole grid is checked after the load only; it costs more than
        // the rest of the run.
        const bool loaded = &pass == &script.front();
        const std::string broken = loaded ? ba::reliability::checkLayout(app.state(), before)
                                          : ba::reliability::checkView(app.state(), before);
        if (!broken.empty()) fail(broken);
    }
    device.press({keys::Esc});
    if (app.runPass()) fail("Esc did not end the main loop");
    return 0;
}
