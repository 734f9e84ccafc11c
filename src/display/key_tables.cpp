#include "display/key_tables.h"

#include <string>

#include "console/keys.h"

namespace ba {

namespace {

// Both cases of a letter key.
std::vector<std::string> letter(char upper) {
    return {std::string(1, upper), std::string(1, static_cast<char>(upper - 'A' + 'a'))};
}

const std::vector<std::string> kListSteps = {keys::Up, keys::Down, keys::PgUp, keys::PgDn, keys::Home, keys::End};
constexpr std::string_view kListStepsName = "Up, Down, PgUp, PgDn, Home, End";
// Backspace, and the DEL byte a terminal may send for it.
const std::vector<std::string> kBackspace = {keys::Backspace, "\x7f"};

// Every printable ASCII byte but the space: the file list jumps on each.
std::vector<std::string> printable() {
    std::vector<std::string> presses;
    for (char c = '!'; c <= '~'; ++c) presses.emplace_back(1, c);
    return presses;
}

}  // namespace

const KeyMap<MapAction>& mapKeys() {
    using A = MapAction;
    static const KeyMap<A> map{{
        {{keys::Up}, A::Up, "arrow keys", "move the view one board"},
        {{keys::Down}, A::Down},
        {{keys::Left}, A::Left},
        {{keys::Right}, A::Right},
        {letter('B'), A::Boards, "B", "board list: centre the map on the chosen board"},
        {letter('L'), A::Files, "L", "file list: load another world of the folder"},
        {letter('I'), A::Info, "I", "information on the board at the centre"},
        {letter('W'), A::Report, "W", "report on the whole world"},
        {letter('T'), A::Tree, "T", "tree of discovery: how each board is reached"},
        {letter('V'), A::View, "V", "board view: the board at the centre, tile by tile"},
        {{"/"}, A::Search, "/", "search the world's names, programs and scrolls"},
        {{"?", keys::F1}, A::Help, "? or F1", "this help screen"},
        {{keys::Esc}, A::Quit, "Esc", "quit"},
    }};
    return map;
}

const KeyMap<BoardViewAction>& boardViewKeys() {
    using A = BoardViewAction;
    static const KeyMap<A> map{{
        {{keys::Up}, A::WalkNorth, "arrow keys", "walk off that edge to the board behind it", "\x18\x19\x1B\x1A",
         "Walk off edge"},
        {{keys::Down}, A::WalkSouth},
        {{keys::Left}, A::WalkWest},
        {{keys::Right}, A::WalkEast},
        {{keys::ShiftUp}, A::PanUp, "Shift+arrows", "on a large board, move the part shown a tile"},
        {{keys::ShiftDown}, A::PanDown},
        {{keys::ShiftLeft}, A::PanLeft},
        {{keys::ShiftRight}, A::PanRight},
        {{keys::PgUp}, A::PageUp, "PgUp, PgDn, Home, End", "move the part shown by a screen"},
        {{keys::PgDn}, A::PageDown},
        {{keys::Home}, A::PageLeft},
        {{keys::End}, A::PageRight},
        {{keys::Tab}, A::NextPassage, "Tab", "select the next passage", "Tab", "Next passage"},
        {{keys::ShiftTab}, A::PreviousPassage, "Shift+Tab", "select the previous passage", "Shift+Tab", "Previous"},
        {{keys::Enter}, A::GoThrough, "Enter", "go through the selected passage", "Enter", "Go through"},
        {letter('I'), A::Info, "I", "information on this board", "I", "Info"},
        {letter('B'), A::Boards, "B", "board list: jump to any board", "B", "Boards"},
        {letter('C'), A::Cursor, "C", "show the tile cursor"},
        {letter('R'), A::Reach, "R", "tint where the player can walk; R or Esc: off"},
        {{"/"}, A::Search, "/", "search the world, as on the map", "/", "Search"},
        {{"?", keys::F1}, A::Help, "? or F1", "this help screen", "?/F1", "Help"},
        {{keys::Esc}, A::Back, "Esc", "back to the map, centred on this board", "Esc", "Map"},
    }};
    return map;
}

const KeyMap<CursorAction>& cursorKeys() {
    using A = CursorAction;
    static const KeyMap<A> map{{
        {{keys::Up}, A::Up, "arrow keys", "move the cursor a tile", "\x18\x19\x1B\x1A", "Move"},
        {{keys::Down}, A::Down},
        {{keys::Left}, A::Left},
        {{keys::Right}, A::Right},
        {{keys::Enter}, A::Open, "Enter", "go through a passage, open a program or scroll", "Enter", "Program"},
        {{"C", "c", keys::Esc}, A::Hide, "C or Esc", "hide the cursor", "C/Esc", "Hide"},
    }};
    return map;
}

const KeyMap<ProgramAction>& programKeys() {
    using A = ProgramAction;
    static const KeyMap<A> map{{
        {kListSteps, A::Move, kListStepsName, "move the selected line"},
        {{keys::Enter}, A::Follow, "Enter", "go to the label the line sends to", "Enter", "follow"},
        {kBackspace, A::Back, "Backspace", "back to where the last Enter left", "Bksp", "back"},
        {{keys::Tab}, A::Turn, "Tab", "turn between the listing and the game's window", "Tab", "turn"},
        {{keys::Esc}, A::Close, "Esc", "close the program", "Esc", "close"},
    }};
    return map;
}

const KeyMap<FieldAction>& searchFieldKeys() {
    using A = FieldAction;
    static const KeyMap<A> map{{
        {{keys::Enter}, A::Search, "Enter", "search for the text typed", "Enter", "search"},
        {kBackspace, A::Erase, "Backspace", "take the last character back", "Bksp", "erase"},
        {{keys::Esc}, A::Cancel, "Esc", "cancel", "Esc", "cancel"},
    }};
    return map;
}

const KeyMap<WideListAction>& reportKeys() {
    using A = WideListAction;
    static const KeyMap<A> map{{
        {kListSteps, A::Move, kListStepsName, "move the selection"},
        {{keys::Enter}, A::Choose, "Enter", "centre the map on the line's board"},
        {{keys::Esc}, A::Close, "Esc", "close"},
    }};
    return map;
}

const KeyMap<WideListAction>& searchResultKeys() {
    using A = WideListAction;
    static const KeyMap<A> map{{
        {kListSteps, A::Move, kListStepsName, "move the selection"},
        {{keys::Enter}, A::Choose, "Enter", "open the board view at the place found"},
        {{keys::Esc}, A::Close, "Esc", "close"},
    }};
    return map;
}

const KeyMap<TreeAction>& treeKeys() {
    using A = TreeAction;
    static const KeyMap<A> map{{
        {kListSteps, A::Move, kListStepsName, "move the selection"},
        {{keys::Right}, A::Open, "Right, Left", "open, close a branch (Left on a leaf: up)", "\x1A\x1B",
         "open, close"},
        {{keys::Left}, A::Close},
        {{keys::Enter}, A::Centre, "Enter", "centre the map on the board", "Enter", "centre the map"},
        {letter('V'), A::View, "V", "board view of the board", "V", "view it"},
        {{keys::Esc}, A::Leave, "Esc", "close"},
    }};
    return map;
}

const KeyMap<PickerAction>& boardListKeys() {
    using A = PickerAction;
    static const KeyMap<A> map{{
        {kListSteps, A::Move, kListStepsName, "move the selection"},
        {{keys::Enter, " "}, A::Choose, "Enter or space", "centre the map on the chosen board"},
        {{keys::Esc}, A::Cancel, "Esc", "cancel"},
    }};
    return map;
}

const KeyMap<PickerAction>& fileListKeys() {
    using A = PickerAction;
    static const KeyMap<A> map{{
        {kListSteps, A::Move, kListStepsName, "move the selection"},
        {{keys::Enter}, A::Choose, "Enter", "load the chosen world"},
        {printable(), A::Jump, "a letter or digit", "jump to the first file starting with it"},
        {kBackspace, A::Up, "Backspace", "in an archive's list: list the folder it lies in"},
        {{keys::Esc}, A::Cancel, "Esc", "cancel"},
    }};
    return map;
}

const KeyMap<HelpAction>& helpScreenKeys() {
    static const KeyMap<HelpAction> map{{
        {kListSteps, HelpAction::Scroll, kListStepsName, "scroll the keys"},
        // Any other key: the screen closes when the table has none.
        {{}, HelpAction::Scroll, "any other key", "close the help screen"},
    }};
    return map;
}

const KeyMap<MouseAction>& mouseKeys() {
    using A = MouseAction;
    static const KeyMap<A> map{{
        {{keys::WheelUp, keys::WheelDown}, A::Scroll, "wheel", "scroll any list as Up and Down do"},
        {{}, A::Select, "click", "select a row; in the board view: put the cursor"},
        {{}, A::Enter, "double click", "act as Enter on the row clicked"},
    }};
    return map;
}

std::vector<KeyGuide> keyGuides() {
    return {
        {"Map", "on the map", mapKeys().guide()},
        {"Board view", "in the board view", boardViewKeys().guide(), "Invisible and fake walls are shown."},
        {"Tile cursor (C in the board view)", "with the tile cursor", cursorKeys().guide()},
        {"Program", "in a program", programKeys().guide()},
        {"Search field", "in the search field", searchFieldKeys().guide()},
        {"Search results", "in the search results", searchResultKeys().guide()},
        {"Board info, world report", "in the board info and the world report", reportKeys().guide()},
        {"Tree of discovery", "in the tree of discovery", treeKeys().guide()},
        {"Board list", "in the board list", boardListKeys().guide()},
        {"File list", "in the file list", fileListKeys().guide()},
        {"Help screen", "on the help screen", helpScreenKeys().guide()},
        {"Mouse (where the terminal reports it)", "with the mouse", mouseKeys().guide()},
    };
}

}  // namespace ba
