#include "world/world_search.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "support/shared_worlds.h"
#include "support/world_builder.h"
#include "world/contents_reader.h"
#include "world/object_program.h"

namespace ba {

// Hits as failures show them.
void PrintTo(const SearchHit& hit, std::ostream* out) {
    static constexpr const char* kKinds[] = {"BoardName", "ObjectName", "ProgramLine", "ScrollLine"};
    *out << "{board " << hit.board << ", " << kKinds[static_cast<int>(hit.kind)] << ", object " << hit.object << " at "
         << int(hit.x) << "," << int(hit.y) << ", line " << hit.line << ", column " << hit.column << "}";
}

namespace {

using testing::TestBoard;
using testing::TestObject;
using testing::TestWorld;
using H = SearchHitKind;

WorldContents contentsOf(const TestWorld& world) {
    const std::string bytes = testing::encodeWorld(world);
    return readWorldContents(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TestObject objectAt(std::uint8_t x, std::uint8_t y, std::string program) {
    TestObject object;
    object.x = x;
    object.y = y;
    object.program = std::move(program);
    return object;
}

// Title; "Gate House" with a guard, a scroll and a borrower of the guard's
// program; "Cellar" with a nameless object and a line that holds the word
// twice; "Gatehouse Roof" with none.
TestWorld searchWorldFixture() {
    TestBoard gate = testing::board("Gate House");
    gate.objects.push_back(objectAt(10, 5, "@Gate Guard\r#end\r:touch\rThe GATE is shut.\r#send gatekeeper:open\r"));
    gate.tiles.push_back({20, 7, kScrollElement, 0x0F});
    gate.objects.push_back(objectAt(20, 7, "$The gate\r\rOpens at dawn.\r"));
    TestObject borrower = objectAt(30, 8, "");
    borrower.programLength = -1;
    gate.objects.push_back(borrower);
    TestBoard cellar = testing::board("Cellar");
    cellar.objects.push_back(objectAt(3, 4, "#end\r:shot\rgate, gate and GATE\rga\rte\r"));
    TestWorld world;
    world.boards = {testing::board("Title"), gate, cellar, testing::board("Gatehouse Roof")};
    return world;
}

TEST(WorldSearch, NamesProgramAndScrollLinesInOrder) {
    const WorldContents world = contentsOf(searchWorldFixture());
    const std::vector<SearchHit> expected = {
        {1, H::BoardName, 0, 0, 0, 0, 0},
        {1, H::ObjectName, 1, 10, 5, 0, 0},
        {1, H::ProgramLine, 1, 10, 5, 3, 4},
        {1, H::ProgramLine, 1, 10, 5, 4, 6},
        {1, H::ScrollLine, 2, 20, 7, 0, 5},
        // The borrower (object 3) runs the guard's program but gives no hits.
        {2, H::ProgramLine, 1, 3, 4, 2, 0},
        {3, H::BoardName, 0, 0, 0, 0, 0},
    };
    EXPECT_EQ(searchWorld(world, "gate"), expected);
    EXPECT_EQ(searchWorld(world, "GaTe"), expected);
}

TEST(WorldSearch, WhatMatchesAndWhatDoesNot) {
    const WorldContents world = contentsOf(searchWorldFixture());
    struct Case {
        std::string_view text;
        std::vector<SearchHit> hits;
    };
    const Case cases[] = {
        {"", {}},
        // Never across a line's end: "ga\rte" is two lines.
        {"gate\r", {}},
        {"a\rt", {}},
        {"ga\rte", {}},
        {"Dawn.", {{1, H::ScrollLine, 2, 20, 7, 2, 9}}},
        {"use r", {{3, H::BoardName, 0, 0, 0, 0, 6}}},
        {"house", {{1, H::BoardName, 0, 0, 0, 0, 5}, {3, H::BoardName, 0, 0, 0, 0, 4}}},
        // The object's name only where it names the object; the "@" is not part of it.
        {"guard", {{1, H::ObjectName, 1, 10, 5, 0, 5}}},
        {"@gate", {}},
        {"gatekeeper:OPEN", {{1, H::ProgramLine, 1, 10, 5, 4, 6}}},
        {":touch", {{1, H::ProgramLine, 1, 10, 5, 2, 0}}},
        {"title", {{0, H::BoardName, 0, 0, 0, 0, 0}}},
        {"no such words", {}},
        // A text longer than any line.
        {"The GATE is shut. And more besides.", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(searchWorld(world, c.text), c.hits) << c.text;
}

TEST(WorldSearch, CaseFoldsOnlyAsciiLetters) {
    TestBoard shop = testing::board("Caf\x82 \x90LAN");  // é, É in code page 437
    shop.objects.push_back(objectAt(5, 5, std::string("Z\x9A") + "rich\r[brackets]\r"));  // Ü
    TestWorld made;
    made.boards = {testing::board("Title"), shop};
    const WorldContents world = contentsOf(made);
    EXPECT_EQ(searchWorld(world, "caf\x82").size(), 1u);
    // Bytes beyond ASCII match only themselves: no é for É, no u for Ü.
    EXPECT_TRUE(searchWorld(world, "CAF\x90").empty());
    EXPECT_EQ(searchWorld(world, "\x90lan").size(), 1u);
    EXPECT_TRUE(searchWorld(world, "zurich").empty());
    EXPECT_EQ(searchWorld(world, "z\x9aRICH").size(), 1u);
    // '[' and '{' differ from each other by the same bit as 'A' and 'a'.
    EXPECT_TRUE(searchWorld(world, "{brackets}").empty());
    EXPECT_EQ(searchWorld(world, "[BRACKETS]").size(), 1u);
}

TEST(WorldSearch, DamagedWorldsGiveWhatWasRead) {
    // The file ends inside the cellar's program, and its record is the last.
    TestWorld made = searchWorldFixture();
    made.boards.pop_back();
    const std::size_t whole = testing::encodeWorld(made).size();
    made.cutAt = whole - 8;  // "\rga\rte\r" and the last "E" are lost
    const WorldContents world = contentsOf(made);
    ASSERT_TRUE(world.boards.at(2).damage);
    EXPECT_EQ(searchWorld(world, "gate and"), (std::vector<SearchHit>{{2, H::ProgramLine, 1, 3, 4, 2, 6}}));
    EXPECT_TRUE(searchWorld(world, "ga\rte").empty());
    // The stored bytes end inside "GATE".
    EXPECT_TRUE(searchWorld(world, "and gate").empty());
    EXPECT_EQ(searchWorld(world, "and gat"), (std::vector<SearchHit>{{2, H::ProgramLine, 1, 3, 4, 2, 11}}));

    // Objects off the board, names with line ends and programs whose length
    // disagrees with their bytes, made in memory as no reader would.
    WorldContents odd;
    BoardContents board;
    board.name = "up\rstairs\rstairs";
    BoardObject off;
    off.x = 200;
    off.y = 0;
    off.program = "@\rstairs";
    off.programLength = 3;
    // A program that is its name and nothing else.
    BoardObject named;
    named.x = 5;
    named.y = 5;
    named.program = "@stairs";
    named.programLength = 7;
    board.objects = {BoardObject{}, off, named};
    odd.boards = {board};
    // One hit for the name, however many of its lines hold the text.
    const std::vector<SearchHit> stairs = {
        {0, H::BoardName, 0, 0, 0, 0, 3}, {0, H::ProgramLine, 1, 200, 0, 1, 0}, {0, H::ObjectName, 2, 5, 5, 0, 0}};
    EXPECT_EQ(searchWorld(odd, "stairs"), stairs);
    EXPECT_TRUE(searchWorld(odd, "p\rs").empty());
}

// The search spelled out line by line, as slowly as it reads: every board's
// name, then each object that stores a program, its name, then its lines.
std::vector<SearchHit> searchLineByLine(const WorldContents& world, std::string_view text) {
    const auto upper = [](std::string_view s) {
        std::string folded(s);
        for (char& ch : folded)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        return folded;
    };
    const std::string wanted = upper(text);
    std::vector<SearchHit> hits;
    if (wanted.empty()) return hits;
    for (std::size_t b = 0; b < world.boards.size(); ++b) {
        const BoardContents& board = world.boards[b];
        const int number = static_cast<int>(b);
        if (const std::size_t at = upper(board.name).find(wanted); at != std::string::npos)
            if (board.name.substr(0, at + wanted.size()).find('\r', at) == std::string::npos)
                hits.push_back({number, H::BoardName, 0, 0, 0, 0, at});
        for (std::size_t i = 0; i < board.objects.size(); ++i) {
            const BoardObject& object = board.objects[i];
            if (object.programLength <= 0) continue;
            const bool scroll = board.onBoard(object.x, object.y) && board.tile(object.x, object.y).element == 10;
            const std::vector<ProgramLine> lines = programLines(object.program);
            for (std::size_t n = 0; n < lines.size(); ++n) {
                const bool name = lines[n].kind == ProgramLineKind::Name;
                const std::string line = upper(lineText(object.program, lines[n]).substr(name ? 1 : 0));
                const std::size_t at = line.find(wanted);
                if (at == std::string::npos) continue;
                const SearchHitKind kind = name ? H::ObjectName : scroll ? H::ScrollLine : H::ProgramLine;
                hits.push_back({number, kind, i, object.x, object.y, n, at});
            }
        }
    }
    return hits;
}

TEST(WorldSearch, FindsWhatALineByLineSearchFindsInTheSharedWorlds) {
    const std::filesystem::path folder = testing::sharedWorlds();
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no shared worlds at " << folder;
    std::size_t hits = 0;
    std::size_t worlds = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const ContentsResult read = readWorldContents(entry.path());
        if (!read.ok) continue;
        ++worlds;
        for (const char* text : {"the", "#SEND ", "a", "You", "e\xdb", ":", "gem", "Purple", "zzzzzz"}) {
            const std::vector<SearchHit> found = searchWorld(read.contents, text);
            EXPECT_EQ(found, searchLineByLine(read.contents, text)) << entry.path() << " \"" << text << "\"";
            hits += found.size();
        }
    }
    EXPECT_GT(worlds, 70u);
    EXPECT_GT(hits, 1000u);
}

TEST(WorldSearch, FindsWhatALineByLineSearchFindsInTheFixture) {
    const WorldContents world = contentsOf(searchWorldFixture());
    for (const char* text : {"gate", "e", "t", "The gate", "open", "n.", "GATE\r", "keeper:open", " "})
        EXPECT_EQ(searchWorld(world, text), searchLineByLine(world, text)) << text;
}

}  // namespace
}  // namespace ba
