// The atlas page as text: what it holds for a small world, that nothing from
// the file reaches it unescaped, and what happens when the world cannot be read.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "atlas/atlas_fixture.h"
#include "atlas/html_atlas.h"
#include "atlas/atlas_page_assets.h"
#include "console/vga_palette.h"
#include "support/strict_json.h"

namespace ba {
namespace {

using testing::TempFolder;

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string pageOf(const std::filesystem::path& path) {
    std::ostringstream out, err;
    EXPECT_EQ(writeHtmlAtlas(path, out, err), 0);
    EXPECT_EQ(err.str(), "");
    return out.str();
}

TEST(HtmlAtlas, HoldsEveryBoardTheReportAndTheMaps) {
    TempFolder folder;
    const std::string page = pageOf(folder.add("FIX.ZZT", testing::atlasFixtureWorld()));
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
    EXPECT_NE(page.find("<h1>FIXTURE</h1>"), std::string::npos);
    // Cards in board order, on three maps: 1 and 2 from the start board, then 0, then 3.
    EXPECT_NE(page.find("<div class=\"board\" id=\"b0\" data-b=\"0\""), std::string::npos);
    EXPECT_NE(page.find("<div class=\"board start\" id=\"b1\""), std::string::npos);
    EXPECT_NE(page.find("<span class=\"nm\">Centre</span>"), std::string::npos);
    EXPECT_NE(page.find("<div class=\"board unreachable\" id=\"b3\""), std::string::npos);
    EXPECT_EQ(occurrences(page, "<div class=\"maplabel\""), 3u);
    EXPECT_NE(page.find("Reachable <b>3</b> of <b>4</b> boards"), std::string::npos);
    EXPECT_NE(page.find("<ul id=\"unreachable\"><li data-go=\"3\"><a class=\"go\" data-go=\"3\"><span class=\"no\">#3</span> Lonely</a></li></ul>"),
              std::string::npos);
    EXPECT_NE(page.find("<ul id=\"faults\"><li class=\"none\">none</li></ul>"), std::string::npos);
    EXPECT_EQ(occurrences(page, "<canvas width=\"540\" height=\"400\">"), 4u);
}

// A title length byte past the game's 20-byte field: the heading holds the
// field alone, as --json does, not the flag behind it.
TEST(HtmlAtlas, TheHeadingIsTheTitleFieldOfTheHeader) {
    testing::TestWorld world = testing::atlasFixtureWorld();
    world.title = "TOWN02";
    world.flags = {"SECRET"};
    std::string bytes = testing::encodeWorld(world);
    bytes[29] = 25;
    TempFolder folder;
    const std::string page = pageOf(folder.addBytes("T25.ZZT", bytes));
    EXPECT_NE(page.find("<h1>TOWN02" + std::string(14, ' ') + "</h1>"), std::string::npos);
    EXPECT_EQ(page.find("SECR"), std::string::npos);
}

// Passages of two colours land on the passage of their own colour, the one
// furthest right where there are two (board 1's blue ones at 10,5 and 30,5);
// one to a missing board lands nowhere; an exit to a missing board shows a
// ghost card.
TEST(HtmlAtlas, PassagesLandByColourAndMissingBoardsAreGhosts) {
    testing::TestWorld world;
    testing::TestBoard a = testing::board("A", {0, 0, 0, 7});
    testing::addPassage(a, 10, 5, 2, 0x1F);
    testing::addPassage(a, 20, 5, 2, 0x2F);
    testing::addPassage(a, 30, 5, 9, 0x1F);
    testing::TestBoard b = testing::board("B");
    testing::addPassage(b, 40, 10, 1, 0x2F);
    testing::addPassage(b, 50, 10, 1, 0x1F);
    world.boards = {testing::board("Title"), a, b};
    world.startBoard = 1;
    TempFolder folder;
    const std::string page = pageOf(folder.add("PASS.ZZT", world));
    for (const char* passage : {
             "{\"board\":1,\"x\":10,\"y\":5,\"to\":2,\"landX\":50,\"landY\":10}",
             "{\"board\":1,\"x\":20,\"y\":5,\"to\":2,\"landX\":40,\"landY\":10}",
             "{\"board\":1,\"x\":30,\"y\":5,\"to\":9,\"landX\":0,\"landY\":0}",
             "{\"board\":2,\"x\":40,\"y\":10,\"to\":1,\"landX\":20,\"landY\":5}",
             "{\"board\":2,\"x\":50,\"y\":10,\"to\":1,\"landX\":30,\"landY\":5}",
         })
        EXPECT_NE(page.find(passage), std::string::npos) << passage;
    EXPECT_NE(page.find("<div class=\"board ghost\" id=\"b7\" data-b=\"7\""), std::string::npos);
    EXPECT_NE(page.find("<span class=\"no\">7</span><span class=\"nm\">no such board</span>"), std::string::npos);
    EXPECT_EQ(occurrences(page, "<canvas "), 3u);  // none on the ghost
    EXPECT_NE(page.find(" \xC2\xB7 3 boards</div>"), std::string::npos);
}

// The page's pictures take their sixteen colours from the program's one
// palette, the terminal's, written into the data in colour order.
TEST(HtmlAtlas, ThePaletteIsTheProgramsOwn) {
    TempFolder folder;
    const std::string page = pageOf(folder.add("FIX.ZZT", testing::atlasFixtureWorld()));
    std::string expected = "\"palette\":[";
    for (std::size_t colour = 0; colour < kVgaPalette.size(); ++colour) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%s\"#%02x%02x%02x\"", colour > 0 ? "," : "", kVgaPalette[colour].red,
                      kVgaPalette[colour].green, kVgaPalette[colour].blue);
        expected += hex;
    }
    expected += ']';
    EXPECT_NE(page.find(expected), std::string::npos) << expected;
    EXPECT_NE(page.find("\"#aa5500\""), std::string::npos);  // brown
    // The style sheet takes the same colours by name, and names no palette
    // colour itself.
    EXPECT_NE(page.find("<style>:root{--vga-0:#000000;--vga-1:#0000aa;"), std::string::npos);
    EXPECT_NE(page.find("--vga-6:#aa5500;"), std::string::npos);
    const std::string style(atlasPageStyle());
    for (const Rgb rgb : kVgaPalette) {
        char hex[8], shortHex[5];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
        std::snprintf(shortHex, sizeof shortHex, "#%x%x%x", rgb.red & 15, rgb.green & 15, rgb.blue & 15);
        EXPECT_EQ(style.find(hex), std::string::npos) << hex;
        const std::size_t at = style.find(shortHex);
        EXPECT_TRUE(at == std::string::npos || std::isxdigit(static_cast<unsigned char>(style[at + 4]))) << shortHex;
    }
}

// "1 board", not "1 boards".
TEST(HtmlAtlas, AWorldOfOneBoardSaysSo) {
    testing::TestWorld world;
    world.boards = {testing::board("Only")};
    TempFolder folder;
    const std::string page = pageOf(folder.add("ONE.ZZT", world));
    EXPECT_NE(page.find(" \xC2\xB7 1 board</div>"), std::string::npos);
}

TEST(HtmlAtlas, SuperZztBoardsAreDrawnAtTheirOwnSize) {
    TempFolder folder;
    const std::string page = pageOf(folder.add("FIX.SZT", testing::superAtlasFixtureWorld()));
    EXPECT_NE(page.find("<h1>SUPER FIXTURE</h1>"), std::string::npos);
    EXPECT_EQ(occurrences(page, "<canvas width=\"864\" height=\"1280\">"), 4u);
    // The cards' sizes go to the style sheet and to the script from one geometry.
    EXPECT_NE(page.find("--card-width:870px;--card-height:1308px;--canvas-width:864px;--canvas-height:1280px;--caption:22px;--border:3px\""),
              std::string::npos);
    EXPECT_NE(page.find("\"cardWidth\":870,\"cardHeight\":1308"), std::string::npos);
    // Each board's picture: 7680 cells of two bytes, 20480 characters of base64.
    const std::size_t picture = page.find("\"picture\":\"");
    ASSERT_NE(picture, std::string::npos);
    const std::size_t start = picture + 11;
    EXPECT_EQ(page.find('"', start) - start, 20480u);

    // The fixture has no exit to its own board; a Super ZZT board with one
    // wraps around, listed apart from the link faults.
    const auto report = [](const std::string& text) { return text.substr(0, text.find("<script")); };
    EXPECT_EQ(report(page).find("wraps around"), std::string::npos);
    TempFolder wrapFolder;
    testing::TestWorld wrapping = testing::superSmallWorld();
    wrapping.boards[3].exits = {3, 2, 0, 0};
    const std::string wrapPage = pageOf(wrapFolder.add("WRAP.SZT", wrapping));
    const std::size_t wraps = wrapPage.find("<ul id=\"wraps\">");
    ASSERT_NE(wraps, std::string::npos);
    EXPECT_NE(wrapPage.find("north exit to the board itself: the board wraps around", wraps), std::string::npos);
    const std::size_t faults = wrapPage.find("<ul id=\"faults\">");
    EXPECT_EQ(wrapPage.substr(faults, wrapPage.find("</ul>", faults) - faults).find("itself"), std::string::npos);

    // A ZZT page's cards are ZZT's size; the style sheet has no size of its own.
    const std::string zzt = pageOf(folder.add("FIX.ZZT", testing::atlasFixtureWorld()));
    EXPECT_NE(zzt.find("--card-width:546px;--card-height:428px;--canvas-width:540px;--canvas-height:400px;"), std::string::npos);
    EXPECT_EQ(std::string(atlasPageStyle()).find("486"), std::string::npos);
    EXPECT_EQ(std::string(atlasPageStyle()).find("480px"), std::string::npos);
}

TEST(HtmlAtlas, NamesAreGlyphsAndNeverMarkupOrControlCodes) {
    TempFolder folder;
    const std::string page = pageOf(folder.add("FIX.ZZT", testing::atlasFixtureWorld()));
    // In the card's caption and in the data for the script.
    EXPECT_NE(page.find("<span class=\"nm\">T\xE2\x98\xBAtle &lt;b&gt;&amp;&quot;&#39;&lt;/b&gt;&lt;/script&gt;\xE2\x86\x90[2J\xE2\x8C\x82</span>"),
              std::string::npos);
    EXPECT_NE(page.find("\"name\":\"T\xE2\x98\xBAtle \\u003cb\\u003e\\u0026\\\"'\\u003c/b\\u003e\\u003c/script\\u003e\xE2\x86\x90[2J\xE2\x8C\x82\""),
              std::string::npos);
    EXPECT_EQ(occurrences(page, "<b>&"), 0u);
    EXPECT_EQ(occurrences(page, "</script"), 2u);  // the ends of the page's own two scripts
    for (const char ch : page) {
        const auto byte = static_cast<unsigned char>(ch);
        ASSERT_TRUE(byte >= 0x20 || byte == '\n') << "control byte " << int(byte) << " in the page";
        ASSERT_NE(byte, 0x7F);
    }
}

TEST(HtmlAtlas, AWorldThatCannotBeOpenedGivesOneSafeLineAndStatus1) {
    TempFolder folder;
    std::ostringstream out, err;
    EXPECT_EQ(writeHtmlAtlas(folder.path() / "NO\x1b[31mSUCH.ZZT", out, err), 1);
    EXPECT_EQ(out.str(), "");
    const std::string message = err.str();
    EXPECT_EQ(message.rfind("boardatlas: cannot open ", 0), 0u) << message;
    EXPECT_NE(message.find("NO\\x1B[31mSUCH.ZZT"), std::string::npos) << message;
    EXPECT_EQ(occurrences(message, "\n"), 1u);
    EXPECT_EQ(message.find('\x1b'), std::string::npos);
}

TEST(HtmlAtlas, DamagedBoardsAndLinkFaultsAreListed) {
    testing::TestWorld world;
    world.startBoard = 1;
    world.boards = {testing::board("Title"), testing::board("Hub", {0, 0, 0, 2}), testing::board("Dead end"),
                    testing::board("Cut")};
    world.cutAt = testing::recordOffsets(world)[3] + 60;  // the file ends inside board 3's playfield
    TempFolder folder;
    const std::string page = pageOf(folder.add("BAD.ZZT", world));
    EXPECT_NE(page.find("<li class=\"fault k-one-way\" data-go=\"1\"><span class=\"kind\">one-way</span> "
                        "<a class=\"go\" data-go=\"1\"><span class=\"no\">#1</span> Hub</a>: east exit to "
                        "<a class=\"go\" data-go=\"2\"><span class=\"no\">#2</span> Dead end</a>, which does not lead back</li>"),
              std::string::npos);
    EXPECT_NE(page.find("<li class=\"damaged\" data-go=\"3\"><a class=\"go\" data-go=\"3\"><span class=\"no\">#3</span> Cut</a>: at offset "),
              std::string::npos);
    EXPECT_NE(page.find("<div class=\"board unreachable damaged\" id=\"b3\""), std::string::npos);
    EXPECT_NE(page.find("<span class=\"tag t-dmg\">damaged</span>"), std::string::npos);
}

// For working on the page, its style sheet and script linked, not inline.
TEST(HtmlAtlas, LinkedAssetsReplaceTheInlineStyleAndScript) {
    TempFolder folder;
    std::string error;
    const auto world = readAtlasWorld(folder.add("FIX.ZZT", testing::atlasFixtureWorld()), error);
    ASSERT_TRUE(world) << error;
    std::string inlined, linked;
    appendAtlasPage(*world, inlined);
    appendAtlasPage(*world, linked, {"file:///src/a&b.css", "file:///src/atlas_page.js"});
    EXPECT_NE(inlined.find("<style>\n"), std::string::npos);
    EXPECT_EQ(linked.find("<style>\n"), std::string::npos);
    // The palette's names stay in the page either way: the linked sheet uses them.
    EXPECT_NE(linked.find("<style>:root{--vga-0:"), std::string::npos);
    EXPECT_NE(linked.find("<link rel=\"stylesheet\" href=\"file:///src/a&amp;b.css\">"), std::string::npos);
    EXPECT_NE(linked.find("<script src=\"file:///src/atlas_page.js\"></script></body></html>\n"), std::string::npos);
    EXPECT_EQ(occurrences(linked, "</script>"), 2u) << "the data block and the linked script";
    // Everything else is the same page.
    EXPECT_EQ(linked.substr(linked.find("<body>"), linked.find("id=\"atlas-data\"") - linked.find("<body>")),
              inlined.substr(inlined.find("<body>"), inlined.find("id=\"atlas-data\"") - inlined.find("<body>")));
}

// The report's list of maps counts each map's boards and how many of them the
// world lacks; the heading counts the world's boards.
TEST(HtmlAtlas, MapCountsNameMissingBoardsAndOneBoardIsSingular) {
    struct Case {
        const char* what;
        std::vector<testing::TestBoard> boards;
        std::vector<std::string> wanted;
    };
    const Case cases[] = {
        {"exits to two boards the world lacks",
         {testing::board("Title"), testing::board("Hub", {10, 11, 0, 0})},
         {"\">Map 1: 3 boards, 2 missing from ", "\">Map 2: 1 board from ", "FIX.ZZT \xC2\xB7 2 boards</div>"}},
        {"a world of one board",
         {testing::board("Only")},
         {"\">Map 1: 1 board from ", "FIX.ZZT \xC2\xB7 1 board</div>"}},
        {"two boards side by side",
         {testing::board("Title"), testing::board("West", {0, 0, 0, 2}), testing::board("East", {0, 0, 1, 0})},
         {"\">Map 1: 2 boards from ", "FIX.ZZT \xC2\xB7 3 boards</div>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TestWorld world;
        world.startBoard = c.boards.size() > 1 ? 1 : 0;
        world.boards = c.boards;
        TempFolder folder;
        const std::string page = pageOf(folder.add("FIX.ZZT", world));
        for (const std::string& part : c.wanted) EXPECT_NE(page.find(part), std::string::npos) << part;
        EXPECT_EQ(page.find(": 1 boards"), std::string::npos);
        EXPECT_EQ(page.find(", 0 missing"), std::string::npos);
    }
}

}  // namespace
}  // namespace ba

namespace ba {
namespace {

// The page's data block, parsed strictly.
testing::JsonValue dataOf(const std::string& page) {
    const std::string open = "<script type=\"application/json\" id=\"atlas-data\">";
    const std::size_t begin = page.find(open) + open.size();
    testing::JsonParseResult parsed = testing::parseStrictJson(std::string_view(page).substr(begin, page.find("</script>", begin) - begin));
    EXPECT_TRUE(parsed.value) << parsed.error;
    return parsed.value ? *parsed.value : testing::JsonValue{};
}

// Every exit and passage of the world is one entry of the data's "links",
// with the kind the world's analysis and the maps give it, so that the
// script decides nothing: "from via to kind", a passage with its tile.
TEST(HtmlAtlas, LinksCarryTheKindOfEveryExitAndPassage) {
    struct Case {
        const char* what;
        testing::TestWorld world;
        std::vector<std::string> links;
    };
    testing::TestWorld linked;
    linked.startBoard = 1;
    linked.boards = {testing::board("Title"), testing::board("Hub", {60, 1, 0, 2}), testing::board("East", {0, 3, 1, 0}),
                     testing::board("South", {2, 0, 1, 0})};
    testing::addPassage(linked.boards[1], 10, 12, 2);
    testing::TestWorld fromTitle;  // the title board's exit leads on, nothing leads back
    fromTitle.startBoard = 0;
    fromTitle.boards = {testing::board("Title", {0, 0, 0, 1}), testing::board("Next")};
    const Case cases[] = {
        {"every kind",
         linked,
         {"1 north 60 missing-board", "1 south 1 wrap", "1 east 2 two-way", "1 passage 2 passage (10, 12)", "2 south 3 two-way",
          "2 west 1 two-way", "3 north 2 two-way", "3 west 1 placed-apart"}},
        {"one-way from board 0", fromTitle, {"0 east 1 one-way"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const testing::JsonValue data = dataOf(pageOf(folder.add("LINKS.ZZT", c.world)));
        std::vector<std::string> links;
        for (const testing::JsonValue& link : data["links"].items) {
            std::string line = std::to_string(link["from"].integer()) + " " + link["via"].text + " " +
                               std::to_string(link["to"].integer()) + " " + link["kind"].text;
            if (link["via"].text == "passage")
                line += " (" + std::to_string(link["x"].integer()) + ", " + std::to_string(link["y"].integer()) + ")";
            links.push_back(line);
        }
        EXPECT_EQ(links, c.links);
    }
}

}  // namespace
}  // namespace ba
