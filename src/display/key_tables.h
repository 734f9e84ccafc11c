#pragma once
// The keys of every screen, each screen's in one table: what the screen does
// for each key, how the texts name it and what they say of it. The screens act
// through these tables and draw their help rows from them; the help screen
// lists them all (keyGuides), and --help and the manual page are held against
// them. A new key is a new row here.

#include <vector>

#include "console/key_map.h"

namespace ba {

enum class MapAction { Up, Down, Left, Right, Boards, Files, Info, Report, Tree, View, Search, Help, Quit };
const KeyMap<MapAction>& mapKeys();

enum class BoardViewAction {
    WalkNorth, WalkSouth, WalkWest, WalkEast,
    PanUp, PanDown, PanLeft, PanRight,
    PageUp, PageDown, PageLeft, PageRight,
    NextPassage, PreviousPassage, GoThrough,
    Info, Boards, Cursor, Reach, Search, Help, Back,
};
const KeyMap<BoardViewAction>& boardViewKeys();

// With the tile cursor shown these come first; every other key does what it
// does in the board view.
enum class CursorAction { Up, Down, Left, Right, Open, Hide };
const KeyMap<CursorAction>& cursorKeys();

enum class ProgramAction { Move, Follow, Back, Turn, Close };
const KeyMap<ProgramAction>& programKeys();

enum class FieldAction { Search, Erase, Cancel };
const KeyMap<FieldAction>& searchFieldKeys();

// The full-width lists: the board info, the world report and the search's
// places.
enum class WideListAction { Move, Choose, Close };
const KeyMap<WideListAction>& reportKeys();
const KeyMap<WideListAction>& searchResultKeys();

enum class TreeAction { Move, Open, Close, Centre, View, Leave };
const KeyMap<TreeAction>& treeKeys();

// Up: in an archive's file list, the list of the folder the archive lies in.
enum class PickerAction { Move, Choose, Jump, Cancel, Up };
const KeyMap<PickerAction>& boardListKeys();
const KeyMap<PickerAction>& fileListKeys();

// The help screen scrolls; any other key closes it.
enum class HelpAction { Scroll };
const KeyMap<HelpAction>& helpScreenKeys();

// The mouse, in a terminal that reports it: the wheel's notches, a click and
// a double click. A click names no key string of its own (it carries its
// cell), so only the wheel is pressed as keys here.
enum class MouseAction { Scroll, Select, Enter };
const KeyMap<MouseAction>& mouseKeys();

// Every table as the texts list it, in the help screen's order.
std::vector<KeyGuide> keyGuides();

}  // namespace ba
