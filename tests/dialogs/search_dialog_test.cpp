// The search dialog: the one-line field and its keys, the list of places
// with its caption and line format, what Enter and Esc give, and a search
// that finds nothing.
#include "dialogs/search_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/program_fixture.h"
#include "dialogs/screen_dump.h"

namespace ba {
namespace {

using testing::bytes;
using testing::ScriptedDevice;

// The field's row and first column; the list's selected row with no fixed
// lines above it, and its text column.
constexpr int kFieldRow = 13;
constexpr int kFieldColumn = 20;
constexpr int kSelectedRow = 13;
constexpr int kListText = 7;

// One key per character of `text`.
std::vector<std::string> typing(const std::string& text) {
    std::vector<std::string> keys;
    for (const char c : text) keys.emplace_back(1, c);
    return keys;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SearchDialogTest : public ::testing::Test {
protected:
    SearchDialogTest() : screen(device), world(testing::readProgramWorld(testing::programTestWorld())) {
        screen.initVideo();
        screen.showPage(shownPage);
        // Every shown page kept, to read any step of a run.
        device.onShow = [this](const Page& page, bool) { frames.push_back(page); };
    }

    void script(const std::vector<std::string>& keys) { device.keys.assign(keys.begin(), keys.end()); }

    std::optional<std::string> ask(const std::vector<std::string>& keys, std::string_view initial = "") {
        script(keys);
        auto result = askText(screen, "Search the world for:", initial);
        EXPECT_TRUE(device.keys.empty()) << device.keys.size() << " keys left";
        return result;
    }

    std::optional<SearchHit> search(const std::vector<std::string>& keys) {
        script(keys);
        auto result = runSearch(screen, world.contents, world.table);
        EXPECT_TRUE(device.keys.empty()) << device.keys.size() << " keys left";
        return result;
    }

    static std::string trimmed(const Page& page, int row, int first, int last) {
        std::string line = testing::charactersAt(page, row, first, last);
        return line.substr(0, line.find_last_not_of(' ') + 1);
    }
    // The list's lines from the selected row down, as text.
    std::vector<std::string> listLines(const Page& page) const {
        std::vector<std::string> lines;
        for (int row = kSelectedRow; row <= 22; ++row) {
            std::string line = trimmed(page, row, kListText, 74);
            if (!line.empty()) lines.push_back(line);
        }
        return lines;
    }
    // The last frame that showed the list (its caption on row 3 ending in a quote).
    const Page* lastListFrame() const {
        for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
            if (testing::charactersAt(*frame, 2, 3, 3) == "\xDA" && trimmed(*frame, 3, 4, 77).back() == '"')
                return &*frame;
        return nullptr;
    }

    ScriptedDevice device;
    TextScreen screen;
    testing::ProgramWorld world;
    std::vector<Page> frames;
};

TEST_F(SearchDialogTest, TheFieldTakesPrintableBytesAndBackspace) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::optional<std::string> result;
        std::string initial = "";
    };
    const Case cases[] = {
        {"typed", typing("door") + std::vector<std::string>{keys::Enter}, "door"},
        {"backspace (8) takes one back", typing("ab") + std::vector<std::string>{"\x08", "c", keys::Enter}, "ac"},
        {"delete (127) too", {"a", "\x7f", keys::Enter}, ""},
        {"backspace on nothing", {"\x08", "\x7f", "x", keys::Enter}, "x"},
        {"Esc gives nothing", {"a", "b", keys::Esc}, std::nullopt},
        {"Esc at once", {keys::Esc}, std::nullopt},
        {"control bytes and 255 are not typed; 126 and 128 are",
         {"\x1f", "\x01", "\x09", std::string(1, '\0'), "\xff", "~", "\x80", "\xfe", " ", keys::Enter},
         std::string("~\x80\xfe ")},
        {"keys of two bytes and mouse presses are not typed",
         {keys::Up, keys::Left, keys::Home, keys::mouseClick(13, 21), "z", keys::Enter}, "z"},
        {"the field holds 40", typing(std::string(45, 'a')) + std::vector<std::string>{keys::Enter},
         std::string(40, 'a')},
        {"a text to begin with", {"\x08", "\x08", "r", keys::Enter}, "dor", "door"},
        {"polls without a key", {"", "a", "", keys::Enter}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ask(c.keys, c.initial), c.result);
    }
}

TEST_F(SearchDialogTest, TheFieldShowsTheTextAndACursorAndPutsThePageBack) {
    testing::fillWithPattern(screen);
    const Page before = screen.page(drawingPage);
    frames.clear();
    ask(typing("ab") + std::vector<std::string>{keys::Enter});
    ASSERT_FALSE(frames.empty());
    const Page& page = frames.back();
    SCOPED_TRACE(testing::pageAsText(screen, shownPage));
    EXPECT_EQ(trimmed(page, 11, 17, 64).substr(trimmed(page, 11, 17, 64).find_first_not_of(' ')),
              "Search the world for:");
    EXPECT_EQ(testing::charactersAt(page, kFieldRow, kFieldColumn, kFieldColumn + 2), "ab\xDB");
    EXPECT_EQ(testing::attributesAt(page, kFieldRow, kFieldColumn, kFieldColumn + 1), bytes(2, 0x0F));
    EXPECT_EQ(testing::attributesAt(page, kFieldRow, kFieldColumn + 2, kFieldColumn + 40),
              std::string("\x07") + bytes(38, 0x0F));
    EXPECT_EQ(testing::charactersAt(page, 14, kFieldColumn, kFieldColumn + 35), "Enter search  Bksp erase  Esc cancel");
    EXPECT_EQ(testing::charactersAt(page, 15, 16, 16), "\xC0");  // the box's last row
    EXPECT_EQ(testing::charactersAt(page, 10, 16, 16), "\xDA");
    EXPECT_EQ(testing::attributesAt(page, 10, 16, 16), bytes(1, 0x19));
    // Outside the box the page as it was.
    EXPECT_EQ(testing::charactersAt(page, 9, 1, 80), testing::charactersAt(before, 9, 1, 80));
    EXPECT_EQ(screen.page(drawingPage), before);

    // A full field keeps its cursor inside the field.
    frames.clear();
    ask(typing(std::string(40, 'q')) + std::vector<std::string>{keys::Enter});
    EXPECT_EQ(testing::charactersAt(frames.back(), kFieldRow, kFieldColumn + 39, kFieldColumn + 40), "q\xDB");
}

TEST_F(SearchDialogTest, ListsEachPlaceWithItsBoardAndObject) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;  // at least these, in this order
        const char* caption;
    };
    const Case cases[] = {
        {"DOOR",
         {"#1 Creatures \xFA @Guard line 3: #send door:open", "#1 Creatures \xFA @Door"},
         nullptr},
        {"traveller", {"#1 Creatures \xFA Scroll 30,5 line 2: Read me, traveller."}, "1 place with \"traveller\""},
        {"cycle 1", {"#1 Creatures \xFA Object 40,5 line 1: #cycle 1"}, "1 place with \"cycle 1\""},
        {"field", {"#2 Empty field"}, "1 place with \"field\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        frames.clear();
        EXPECT_EQ(search(typing(c.text) + std::vector<std::string>{keys::Enter, keys::Esc}), std::nullopt);
        const Page* page = lastListFrame();
        ASSERT_NE(page, nullptr);
        const std::vector<std::string> shown = listLines(*page);
        const std::size_t hits = searchWorld(world.contents, c.text).size();
        EXPECT_EQ(shown.size(), std::min<std::size_t>(hits, 10));
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            while (at < shown.size() && shown[at] != line) ++at;
            EXPECT_LT(at, shown.size()) << "no line " << line;
        }
        const std::string caption = trimmed(*page, 3, 4, 77);
        const std::string expected = c.caption ? c.caption : std::to_string(hits) + " places with \"" + c.text + "\"";
        EXPECT_EQ(caption.substr(caption.find_first_not_of(' ')), expected);
    }

    // The pieces' colours: the number, the board's name, the object, the line
    // in its kind's colour.
    frames.clear();
    search(typing("send door") + std::vector<std::string>{keys::Enter, keys::Esc});
    const Page* page = lastListFrame();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(testing::attributesAt(*page, kSelectedRow, 7, 8), bytes(2, 0x19));
    EXPECT_EQ(testing::attributesAt(*page, kSelectedRow, 10, 18), bytes(9, 0x1B));
    EXPECT_EQ(testing::attributesAt(*page, kSelectedRow, 22, 27), bytes(6, 0x1F));
    EXPECT_EQ(testing::attributesAt(*page, kSelectedRow, 37, 37), bytes(1, 0x1B));
    EXPECT_EQ(testing::attributesAt(*page, kSelectedRow, 38, 46), bytes(9, 0x30));  // what was found
    EXPECT_EQ(testing::attributesAt(*page, kSelectedRow, 47, 51), bytes(5, 0x1B));

    // The match marked in a board's name and in an object's.
    frames.clear();
    search(typing("FIELD") + std::vector<std::string>{keys::Enter, keys::Esc});
    page = lastListFrame();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(testing::attributesAt(*page, kSelectedRow, 10, 15), bytes(6, 0x1B));
    EXPECT_EQ(testing::attributesAt(*page, kSelectedRow, 16, 20), bytes(5, 0x30));
    frames.clear();
    search(typing("oor") + std::vector<std::string>{keys::Enter, keys::Esc});
    page = lastListFrame();
    ASSERT_NE(page, nullptr);
    int row = kSelectedRow;
    while (row < 22 && trimmed(*page, row, kListText, 74) != "#1 Creatures \xFA @Door") ++row;
    ASSERT_LT(row, 22);
    EXPECT_EQ(testing::attributesAt(*page, row, 22, 26), std::string("\x1F\x1F\x30\x30\x30"));
}

TEST_F(SearchDialogTest, AMatchBeyondTheRightEdgeIsBroughtIntoView) {
    testing::TestWorld built = testing::programTestWorld();
    testing::TestObject far;
    far.x = 5;
    far.y = 5;
    far.program = std::string(50, 'x') + "dragontail\r" + std::string(10, 'y') + "dragon\r";
    built.boards[2].objects = {far};
    world = testing::readProgramWorld(built);

    frames.clear();
    search(typing("DRAGON") + std::vector<std::string>{keys::Enter, keys::Esc});
    const Page* page = lastListFrame();
    ASSERT_NE(page, nullptr);
    // "#2 Empty field · Object 5,5 line 1: " takes columns 7..42, which leaves 32.
    EXPECT_EQ(trimmed(*page, kSelectedRow, 7, 74),
              "#2 Empty field \xFA Object 5,5 line 1: \xAE" + std::string(17, 'x') + "dragontail");
    EXPECT_EQ(testing::attributesAt(*page, kSelectedRow, 61, 66), bytes(6, 0x30));
    // A match that fits stays where it is.
    EXPECT_EQ(trimmed(*page, kSelectedRow + 1, 7, 74),
              "#2 Empty field \xFA Object 5,5 line 2: " + std::string(10, 'y') + "dragon");
    EXPECT_EQ(testing::attributesAt(*page, kSelectedRow + 1, 53, 58), bytes(6, 0x30));
}

TEST_F(SearchDialogTest, EnterGivesTheChosenPlaceAndEscNothing) {
    const std::vector<SearchHit> hits = searchWorld(world.contents, "door");
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(search(typing("door") + std::vector<std::string>{keys::Enter, keys::Enter}), hits[0]);
    EXPECT_EQ(search(typing("door") + std::vector<std::string>{keys::Enter, keys::Down, keys::Enter}), hits[1]);
    EXPECT_EQ(search(typing("door") + std::vector<std::string>{keys::Enter, keys::End, keys::Down, keys::Enter}),
              hits.back());
    EXPECT_EQ(search(typing("door") + std::vector<std::string>{keys::Enter, keys::Esc}), std::nullopt);
    EXPECT_EQ(search({"d", keys::Esc}), std::nullopt);
    // Enter on an empty field searches for nothing and closes.
    EXPECT_EQ(search({keys::Enter}), std::nullopt);
}

TEST_F(SearchDialogTest, NothingFoundSaysSoAndAsksAgainWithTheText) {
    testing::fillWithPattern(screen);
    const Page before = screen.page(drawingPage);
    frames.clear();
    const std::optional<SearchHit> hit =
        search(typing("dragon") + std::vector<std::string>{keys::Enter, " ", "\x08", "\x08", "\x08", "\x08", "\x08",
                                                           "\x08", "f", "i", "e", "l", "d", keys::Enter, keys::Enter});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->board, 2);
    EXPECT_EQ(hit->kind, SearchHitKind::BoardName);
    EXPECT_EQ(screen.page(drawingPage), before);

    bool said = false;
    bool askedAgain = false;
    for (const Page& frame : frames) {
        if (trimmed(frame, 13, 1, 80).find("Nothing in this world holds \"dragon\"") != std::string::npos) said = true;
        if (said && testing::charactersAt(frame, kFieldRow, kFieldColumn, kFieldColumn + 6) == "dragon\xDB")
            askedAgain = true;
    }
    EXPECT_TRUE(said);
    EXPECT_TRUE(askedAgain);
}

}  // namespace
}  // namespace ba
