// The keys of the map and of the board view, once: every text that lists
// them (--help, the help screen, the board view's panel, the man page's KEYS
// section) names each of them, in the section of the place where it acts.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "cli/help_text.h"
#include "console/text_screen.h"
#include "dialogs/help_screen.h"
#include "display/board_panel.h"
#include "support/page_reading.h"
#include "support/scripted_device.h"

namespace ba {
namespace {

using testing::charactersAt;

// How each text names a key: --help, the help screen, the man page's
// tag line, and the panel's key cap (the map has no panel) with the cursor
// hidden and shown.
struct KeyNames {
    std::string help;
    std::string screen;
    std::string man;
    std::string panel;
    std::string cursorPanel = {};
};

const std::vector<KeyNames> kMapKeys = {
    {"arrow keys", "Arrow keys", ".B arrow keys", ""},
    {"B", "B, L", ".B B", ""},
    {"L", "B, L", ".B L", ""},
    {"I", "I, W", ".B I", ""},
    {"W", "I, W", ".B W", ""},
    {"V", "V", ".B V", ""},
    {"T", "T", ".B T", ""},
    {"/", "/", ".B /", ""},
    {"? or F1", "? or F1", ".BR ? \" or \" F1", ""},
    {"Esc", "Esc", ".B Esc", ""},
};

const std::vector<KeyNames> kBoardViewKeys = {
    {"arrow keys", "Arrow keys", ".B arrow keys", "\x18\x19\x1B\x1A", "\x18\x19\x1B\x1A"},
    {"Shift+arrows", "Shift+arrows", ".B Shift+arrows", ""},  // the panel names them on a board larger than the view
    {"Tab, Shift+Tab", "Tab Shift+Tab", ".BR Tab \", \" Shift+Tab", "Tab", "Tab"},
    {"Tab, Shift+Tab", "Tab Shift+Tab", ".BR Tab \", \" Shift+Tab", "Shift+Tab"},
    {"Enter", "Enter", ".B Enter", "Enter", "Enter"},
    // With the cursor hidden the panel has no row to spare for C and /.
    {"C", "C", ".B C", "", "C/Esc"},
    {"I", "I, B, /", ".B I", "I", "I"},
    {"B", "I, B, /", ".B B", "B", "B"},
    {"/", "I, B, /", ".B /", "", "/"},
    {"? or F1", "? or F1", ".BR ? \" or \" F1", "?/F1", "?/F1"},
    {"Esc", "Esc", ".B Esc", "Esc", "C/Esc"},
};

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The lines of `text` after the line `heading`, up to the first line for
// which `ends` holds.
template <typename Ends>
std::vector<std::string> linesAfter(const std::string& text, const std::string& heading, Ends ends) {
    std::vector<std::string> lines;
    std::size_t at = text.find(heading + "\n");
    if (at == std::string::npos) return lines;
    at += heading.size() + 1;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        if (ends(line)) break;
        lines.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// --help: "  KEYS    what they do", the keys up to the first two blanks.
std::set<std::string> helpKeys(const std::string& heading) {
    std::set<std::string> keys;
    for (const std::string& line : linesAfter(ba::helpText(), heading, [](const std::string& l) { return l.empty(); }))
        if (line.rfind("   ", 0) != 0) keys.insert(line.substr(2, line.find("  ", 2) - 2));  // not a line run on
    return keys;
}

// The man page: the tag line after each .TP of the section.
std::set<std::string> manKeys(const std::string& heading) {
    std::ifstream file(std::string(BOARDATLAS_SOURCE_DIR) + "/docs/boardatlas.1");
    const std::string page{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::vector<std::string> lines =
        linesAfter(page, heading, [](const std::string& l) { return l.rfind(".SS", 0) == 0 || l.rfind(".SH", 0) == 0; });
    std::set<std::string> keys;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind(".TP", 0) == 0) keys.insert(lines[i + 1]);
    return keys;
}

// The help screen: the keys (columns 1..13 of the column) under `heading`.
std::set<std::string> screenKeys(int column, const std::string& heading) {
    testing::ScriptedDevice device;
    TextScreen screen(device);
    screen.initVideo();
    screen.showPage(shownPage);
    device.keys = {"x"};
    showHelp(screen);
    std::set<std::string> keys;
    int headingRow = 0;
    for (int row = 1; row <= kRows; ++row) {
        const std::string title = trimmed(charactersAt(device.shown, row, column, column + 32));
        if (title == heading) {
            headingRow = row;
        } else if (headingRow > 0) {
            if (title.empty() || title.front() != ' ') break;  // the next heading, or the column's end
            // A key is drawn in the keys' colour, as on the line under the
            // heading; a note across the column is not.
            const std::string colour = testing::attributesAt(device.shown, row, column + 1, column + 1);
            if (colour != testing::attributesAt(device.shown, headingRow + 1, column + 1, column + 1)) continue;
            keys.insert(trimmed(charactersAt(device.shown, row, column + 1, column + 13)));
        }
    }
    return keys;
}

// The board view's panel: each run of key-cap cells on its key rows.
std::set<std::string> panelKeys(bool cursorShown) {
    testing::ScriptedDevice device;
    TextScreen screen(device);
    screen.initVideo();
    BoardTable table;
    BoardContents board;
    BoardViewContent content{.number = 0, .board = board, .table = table, .passages = {}};
    if (cursorShown) content.cursor = TilePosition{1, 1};
    drawBoardPanel(screen, content);
    std::set<std::string> keys;
    for (int row = 20; row <= kRows; ++row) {
        std::string cap;
        for (int column = 62; column <= kColumns + 1; ++column) {
            if (column <= kColumns && screen.attribute(row, column) == 0x70) {
                cap += static_cast<char>(screen.character(row, column));
            } else if (!cap.empty()) {
                keys.insert(cap);
                cap.clear();
            }
        }
    }
    return keys;
}

template <typename Field>
std::set<std::string> namesOf(const std::vector<KeyNames>& table, Field field) {
    std::set<std::string> names;
    for (const KeyNames& key : table)
        if (!(key.*field).empty()) names.insert(key.*field);
    return names;
}

TEST(KeyGuide, EveryTextNamesTheKeysOfTheMapAndOfTheBoardView) {
    EXPECT_EQ(helpKeys("Keys on the map:"), namesOf(kMapKeys, &KeyNames::help));
    EXPECT_EQ(helpKeys("Keys in the board view:"), namesOf(kBoardViewKeys, &KeyNames::help));
    EXPECT_EQ(screenKeys(7, "Map"), namesOf(kMapKeys, &KeyNames::screen));
    EXPECT_EQ(screenKeys(42, "Board view"), namesOf(kBoardViewKeys, &KeyNames::screen));
    EXPECT_EQ(manKeys(".SS On the map"), namesOf(kMapKeys, &KeyNames::man));
    EXPECT_EQ(manKeys(".SS In the board view"), namesOf(kBoardViewKeys, &KeyNames::man));
    EXPECT_EQ(panelKeys(false), namesOf(kBoardViewKeys, &KeyNames::panel));
    EXPECT_EQ(panelKeys(true), namesOf(kBoardViewKeys, &KeyNames::cursorPanel));
}

}  // namespace
}  // namespace ba
