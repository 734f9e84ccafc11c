// The keys of every screen live in one table each: the screens act through
// them and draw their help rows from them. Every text that lists keys
// (--help, the help screen, the manual page's KEYS section) names the keys of
// each table, in the section of the place where they act, and no others.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "cli/help_text.h"
#include "console/keys.h"
#include "console/text_screen.h"
#include "dialogs/help_screen.h"
#include "display/board_panel.h"
#include "display/key_tables.h"
#include "support/page_reading.h"
#include "support/scripted_device.h"

namespace ba {
namespace {

using testing::charactersAt;

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::vector<std::string> namesOf(const KeyGuide& guide) {
    std::vector<std::string> names;
    for (const KeyGuideLine& line : guide.lines) names.emplace_back(line.name);
    return names;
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
std::vector<std::string> helpKeys(const std::string& heading) {
    std::vector<std::string> keys;
    for (const std::string& line : linesAfter(ba::helpText(), heading, [](const std::string& l) { return l.empty(); }))
        if (line.rfind("   ", 0) != 0) keys.push_back(line.substr(2, line.find("  ", 2) - 2));  // not a line run on
    return keys;
}

// A tag line as the reader sees it: ".B a b" is "a b"; ".BR a \", \" b" runs
// its arguments together in turn, "a, b".
std::string tagText(const std::string& line) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) return {};
    const std::string macro = line.substr(0, space);
    const std::string rest = line.substr(space + 1);
    if (macro == ".B" || macro == ".I") return rest;
    std::string text;
    bool quoted = false;
    for (const char c : rest) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c != ' ' || quoted) {
            text += c;
        }
    }
    return text;
}

// The manual page: the tag line after each .TP of the section.
std::vector<std::string> manKeys(const std::string& heading) {
    std::ifstream file(std::string(BOARDATLAS_SOURCE_DIR) + "/docs/boardatlas.1");
    const std::string page{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::vector<std::string> lines =
        linesAfter(page, heading, [](const std::string& l) { return l.rfind(".SS", 0) == 0 || l.rfind(".SH", 0) == 0; });
    std::vector<std::string> keys;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind(".TP", 0) == 0) keys.push_back(tagText(lines[i + 1]));
    return keys;
}

// Every row the help screen shows, scrolled from its first line to its last.
std::vector<std::string> helpScreenRows() {
    testing::ScriptedDevice device;
    TextScreen screen(device);
    screen.initVideo();
    screen.showPage(shownPage);
    std::vector<std::string> rows;
    for (int down = 0;; ++down) {
        device.keys.assign(static_cast<std::size_t>(down), keys::Down);
        device.keys.push_back("x");
        showHelp(screen);
        const std::string last = trimmed(charactersAt(device.shown, 22, 7, 74));
        if (down == 0) {
            for (int row = 5; row <= 22; ++row) rows.push_back(trimmed(charactersAt(device.shown, row, 7, 74)));
        } else if (last == rows.back()) {
            break;  // the last line was shown already
        } else {
            rows.push_back(last);
        }
        if (down > 500) break;
    }
    return rows;
}

TEST(KeyGuide, EveryTextNamesTheKeysOfEachPlace) {
    for (const KeyGuide& guide : keyGuides()) {
        SCOPED_TRACE(std::string(guide.place));
        EXPECT_EQ(helpKeys("Keys " + std::string(guide.place) + ":"), namesOf(guide));
        std::string section(guide.place);
        section[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(section[0])));
        EXPECT_EQ(manKeys(".SS " + section), namesOf(guide));
    }
}

// Each heading and each key with all its words reads in full on the help
// screen, in the table's order.
TEST(KeyGuide, TheHelpScreenShowsEveryTableWhole) {
    std::vector<std::string> expected;
    for (const KeyGuide& guide : keyGuides()) {
        expected.emplace_back(guide.heading);
        for (const KeyGuideLine& line : guide.lines) {
            std::string row = " ";
            row += line.name;
            row.resize(std::max<std::size_t>(row.size() + 2, 18), ' ');
            expected.push_back(row + std::string(line.words));
        }
        if (!guide.note.empty()) {
            std::string row = " ";
            row += guide.note;
            expected.push_back(row);
        }
    }
    EXPECT_EQ(helpScreenRows(), expected);
}

// No key is taken twice in one table (the second would never act), and each
// named key says what it does.
TEST(KeyGuide, EachTableTakesAKeyOnceAndSaysWhatEachDoes) {
    const auto check = [](const auto& map, const char* place) {
        SCOPED_TRACE(place);
        std::set<std::string> seen;
        for (const auto& binding : map.bindings) {
            for (const std::string& press : binding.presses) {
                EXPECT_TRUE(seen.insert(press).second) << press;
            }
            if (!binding.name.empty()) {
                EXPECT_FALSE(binding.words.empty()) << binding.name;
            }
            EXPECT_EQ(binding.cap.empty(), binding.hint.empty()) << binding.name;
        }
    };
    check(mapKeys(), "map");
    check(boardViewKeys(), "board view");
    check(cursorKeys(), "cursor");
    check(programKeys(), "program");
    check(searchFieldKeys(), "search field");
    check(searchResultKeys(), "search results");
    check(reportKeys(), "report");
    check(treeKeys(), "tree");
    check(boardListKeys(), "board list");
    check(fileListKeys(), "file list");
    check(helpScreenKeys(), "help screen");
    check(mouseKeys(), "mouse");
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

TEST(KeyGuide, ThePanelNamesTheBoardViewsKeys) {
    EXPECT_EQ(panelKeys(false),
              (std::set<std::string>{"\x18\x19\x1B\x1A", "Tab", "Shift+Tab", "Enter", "I", "B", "Esc", "?/F1"}));
    EXPECT_EQ(panelKeys(true),
              (std::set<std::string>{"\x18\x19\x1B\x1A", "Enter", "C/Esc", "Tab", "/", "I", "B", "?/F1"}));
}

}  // namespace
}  // namespace ba
