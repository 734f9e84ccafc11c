// The world's graph in DOT: a node per board and per missing board, styled by
// kind, an edge per exit (a two-way pair as one) and per passage, faults in
// red, names escaped; Graphviz renders it without a word; the exit statuses.

#include "outputs/dot_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/tmux_session.h"
#include "support/world_builder.h"
#include "world/analysed_world.h"

namespace ba {
namespace {

using testing::addPassage;
using testing::board;
using testing::runCommand;
using testing::shellQuote;
using testing::TempFolder;
using testing::TestBoard;
using testing::TestWorld;

const std::filesystem::path kDot = "/usr/bin/dot";
// What the graph's label says after the file's name.
const std::string kWalkLabel = R"~(\n(link states by walking: objects may open or close ways; dotted grey: walled off))~";

// Start 1: north to 2 and back, east to 3 (which does not lead back), south
// to 6 (which leads north to 4 instead), two passages to 4 and one to a
// board the world lacks. 2's east exit to 3 leads nowhere back and the map
// has 3 elsewhere. 3's east exit names board 8, one past the last. 4's west
// exit leads to itself, and so does a passage on it (both wraps, no fault);
// 4 and 6 lead into each other south and north, but 6's north is the start
// board's cell, so 4 stays off the map. 5 is reached by nothing and its
// exits name missing boards, one of them the one the start's passage names;
// 7 is reached by nothing and its record is cut short.
TestWorld kindsWorld() {
    TestBoard start = board("Start", {2, 6, 0, 3});
    addPassage(start, 10, 5, 4);
    addPassage(start, 11, 5, 60);
    addPassage(start, 12, 5, 4);  // a second passage to 4: the same edge
    TestBoard cave = board("Cave", {0, 6, 4, 0});
    addPassage(cave, 40, 8, 4);
    TestBoard broken = board("Broken");
    broken.size = 40;
    TestWorld world;
    world.boards = {board("Title"),       start, board("Hall", {0, 1, 0, 3}), board("Yard", {0, 0, 0, 8}), cave,
                    board("Lost", {0, 0, 60, 50}), board("Shed", {4, 0, 0, 0}), broken};
    world.startBoard = 1;
    return world;
}

std::string dotOf(const TestWorld& world, std::string_view label = "KINDS.ZZT") {
    const std::string bytes = testing::encodeWorld(world);
    auto analysed = std::make_unique<AnalysedWorld>();
    analyseWorld(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), *analysed);
    std::string out;
    appendWorldDot(out, *analysed, label);
    return out;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines after the frame's defaults: the label, the nodes and the edges.
std::vector<std::string> graphLines(const std::string& dot) {
    std::vector<std::string> lines = linesOf(dot);
    std::vector<std::string> body;
    for (const std::string& line : lines)
        if (line.rfind("    label=", 0) == 0 || line.rfind("    b", 0) == 0) body.push_back(line);
    return body;
}

TEST(DotOutput, EveryBoardAndLinkOfEachKind) {
    const std::string dot = dotOf(kindsWorld());
    EXPECT_EQ(dot.rfind("digraph world {\n", 0), 0u);
    EXPECT_EQ(dot.substr(dot.size() - 2), "}\n");
    const std::vector<std::string> expected = {
        R"~(    label="KINDS.ZZT)~" + kWalkLabel + "\";",
        R"~(    b0 [label="#0 Title", class="board"];)~",
        R"~(    b1 [label="#1 Start", class="start", penwidth=2, fillcolor="#cfe3ff"];)~",
        R"~(    b2 [label="#2 Hall", class="board"];)~",
        R"~(    b3 [label="#3 Yard", class="board"];)~",
        R"~(    b4 [label="#4 Cave", class="board"];)~",
        R"~(    b5 [label="#5 Lost", class="board unreachable", style="rounded,filled,dashed", fillcolor="#e8e8e8", fontcolor="#707070"];)~",
        R"~(    b6 [label="#6 Shed", class="board"];)~",
        R"~(    b7 [label="#7 Broken", class="board unreachable damaged", style="rounded,filled,dashed", fillcolor="#ffe0e0", color=red, fontcolor="red", tooltip="damaged at byte 2951: record ends inside the playfield"];)~",
        R"~(    b8 [label="#8 (missing)", class="missing", style=dashed, color=red, fontcolor=red];)~",
        R"~(    b50 [label="#50 (missing)", class="missing", style=dashed, color=red, fontcolor=red];)~",
        R"~(    b60 [label="#60 (missing)", class="missing", style=dashed, color=red, fontcolor=red];)~",
        R"~(    b1 -> b2 [label="n/s", class="exit two-way", dir=both];)~",
        R"~(    b1 -> b6 [label="s", class="exit one-way", color=red, fontcolor=red];)~",
        R"~(    b1 -> b3 [label="e", class="exit one-way", color=red, fontcolor=red];)~",
        R"~(    b1 -> b4 [label="10,5 12,5", class="passage", style=dashed];)~",
        R"~(    b1 -> b60 [label="11,5", class="passage missing-board", style=dashed, color=red, fontcolor=red];)~",
        R"~(    b2 -> b3 [label="e", class="exit one-way placed-apart", color=red, fontcolor=red];)~",
        R"~(    b3 -> b8 [label="e", class="exit missing-board", color=red, fontcolor=red];)~",
        // Drawn from 4, which is off the map: 6's half makes it placed apart.
        R"~(    b4 -> b6 [label="s/n", class="exit two-way placed-apart", dir=both, color=red, fontcolor=red];)~",
        R"~(    b4 -> b4 [label="w", class="exit wrap"];)~",
        R"~(    b4 -> b4 [label="40,8", class="passage wrap", style=dashed];)~",
        R"~(    b5 -> b60 [label="w", class="exit missing-board", color=red, fontcolor=red];)~",
        R"~(    b5 -> b50 [label="e", class="exit missing-board", color=red, fontcolor=red];)~",
    };
    EXPECT_EQ(graphLines(dot), expected);
}

TEST(DotOutput, ATwoWayPairPlacedApartIsOneRedEdge) {
    // The sample world's 3 and 12 lead into each other east and west, but
    // the map cannot put 12 beside 3.
    auto world = std::make_unique<AnalysedWorld>();
    std::string error;
    ASSERT_TRUE(analyseWorld(std::filesystem::path(BOARDATLAS_SOURCE_DIR) / "examples/PASSAGES.ZZT", *world, error));
    std::string dot;
    appendWorldDot(dot, *world, "PASSAGES.ZZT");
    const std::vector<std::string> lines = linesOf(dot);
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has(R"~(    b3 -> b12 [label="e/w", class="exit two-way placed-apart", dir=both, color=red, fontcolor=red];)~"));
    EXPECT_TRUE(has(R"~(    b1 -> b2 [label="e/w", class="exit two-way", dir=both];)~"));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("b12 -> b3 "), std::string::npos) << line;
        EXPECT_EQ(line.find("b2 -> b1 [label=\"w"), std::string::npos) << line;
    }
}

// Start 1: north to 2 and back, but its own north gap is shut by blue
// doors; east to 3 walled up; a passage to 2 in a ring of breakable walls.
TEST(DotOutput, WalledOffLinksAreDottedGreyAndLinksBehindSomethingSayWhat) {
    TestBoard start = board("Start", {2, 0, 0, 3});
    for (int x = 28; x <= 33; ++x) start.tiles.push_back({x, 1, 9, 0x1F});
    for (int y = 11; y <= 15; ++y) start.tiles.push_back({60, y, testing::element::NormalWall, 0x0E});
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) start.tiles.push_back({10 + dx, 5 + dy, testing::element::BreakableWall, 0x0E});
    addPassage(start, 10, 5, 2);
    TestWorld world;
    world.boards = {board("Title"), start, board("Hall", {0, 1, 0, 0}), board("Yard")};
    world.startBoard = 1;
    const std::vector<std::string> lines = linesOf(dotOf(world));
    const std::vector<std::string> edges(std::find_if(lines.begin(), lines.end(),
                                                      [](const std::string& l) { return l.find(" -> ") != std::string::npos; }),
                                         lines.end() - 1);
    EXPECT_EQ(edges, (std::vector<std::string>{
                         R"~(    b1 -> b2 [label="n: blue door", class="exit two-way behind"];)~",
                         R"~(    b2 -> b1 [label="s", class="exit two-way"];)~",
                         R"~(    b1 -> b3 [label="e", class="exit one-way walled-off", style=dotted, color="#a0a0a0", fontcolor="#a0a0a0"];)~",
                         R"~(    b1 -> b2 [label="10,5: breakable", class="passage behind", style=dashed];)~",
                     }));
}

TEST(DotOutput, NamesAndLabelsAreEscaped) {
    struct Case {
        std::string name;
        const char* label;  // the label as written in the DOT text
    };
    const Case cases[] = {
        {"Say \"hi\"", R"~(#1 Say \"hi\")~"},
        {"back\\slash \\N\\n", R"~(#1 back\\slash \\N\\n)~"},
        {"Fish & Chips &lt;", R"~(#1 Fish &amp; Chips &amp;lt;)~"},
        {"line\nfeed\x1b\x7f", "#1 line\xE2\x97\x99" "feed\xE2\x86\x90\xE2\x8C\x82"},
        {"", "#1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestWorld world;
        world.boards = {board("Title"), board(c.name)};
        world.startBoard = 1;
        const std::string dot = dotOf(world, "A \"B\" \\C");
        EXPECT_NE(dot.find(R"~(    label="A \"B\" \\C)~" + kWalkLabel + "\";"), std::string::npos);
        EXPECT_NE(dot.find("    b1 [label=\"" + std::string(c.label) + "\", class=\"start\""), std::string::npos)
            << dot;
    }
}

// Graphviz reads the frame alone and every graph without a warning, and
// shows each name as it is.
TEST(DotOutput, GraphvizRendersItWithoutAWarning) {
    if (!std::filesystem::exists(kDot)) GTEST_SKIP() << "no Graphviz at " << kDot;
    TempFolder folder;
    TestWorld odd = kindsWorld();
    odd.boards[3].name = "Say \"hi\" \\N & <b>\n";
    std::vector<std::filesystem::path> gv = {BOARDATLAS_SOURCE_DIR "/src/outputs/dot_frame.gv",
                                             folder.addBytes("kinds.gv", dotOf(odd))};
    // And every sample and classic world as --dot writes it.
    for (const char* place : {BOARDATLAS_SOURCE_DIR "/examples", BOARDATLAS_SOURCE_DIR "/../shared/worlds/classic"}) {
        if (!std::filesystem::is_directory(place)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(place)) {
            if (entry.path().extension() != ".ZZT") continue;
            std::ostringstream out, err;
            ASSERT_EQ(writeWorldDot(entry.path(), out, err), 0) << err.str();
            gv.push_back(folder.addBytes(entry.path().filename().string() + ".gv", out.str()));
        }
    }
    for (const auto& path : gv) {
        SCOPED_TRACE(path.filename().string());
        const std::filesystem::path svg = folder.path() / (path.filename().string() + ".svg");
        const auto run =
            runCommand(shellQuote(kDot.string()) + " -Tsvg " + shellQuote(path.string()) + " 2>&1 >" + shellQuote(svg));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, "");
    }
    std::ifstream svgFile(folder.path() / "kinds.gv.svg");
    const std::string svg((std::istreambuf_iterator<char>(svgFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find(">#3 Say &quot;hi&quot; \\N &amp; &lt;b&gt;\xE2\x97\x99</text>"), std::string::npos) << svg;
}

TEST(DotOutput, ExitStatuses) {
    TempFolder folder;
    const auto good = folder.add("GOOD.ZZT", kindsWorld());
    TestWorld superWorld = kindsWorld();
    superWorld.format = WorldFormat::Super;
    const std::filesystem::path superPath = folder.add("SUPER.SZT", superWorld);

    struct Case {
        const char* what;
        std::filesystem::path path;
        int status;
        const char* error;  // the start of the line on standard error
    };
    const Case cases[] = {
        {"a world", good, 0, ""},
        {"no such file", folder.path() / "NONE.ZZT", 1, "boardatlas: cannot open "},
        {"a Super ZZT world", superPath, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream out, err;
        EXPECT_EQ(writeWorldDot(c.path, out, err), c.status);
        EXPECT_EQ(err.str().rfind(c.error, 0), 0u) << err.str();
        EXPECT_EQ(out.str().empty(), c.status != 0);
    }
    // The Super ZZT world read by its own layout gives the same graph as the
    // ZZT world of the same boards, but for the file's name and where in the
    // file the cut record ends.
    std::ostringstream zztOut, zztErr, superOut, superErr;
    writeWorldDot(good, zztOut, zztErr);
    writeWorldDot(superPath, superOut, superErr);
    const auto alike = [](std::string dot, const std::string& name) {
        dot.replace(dot.find(name), name.size(), "WORLD");
        const std::size_t byte = dot.find("damaged at byte ");
        if (byte != std::string::npos) dot.erase(byte + 16, dot.find(':', byte) - byte - 16);
        return dot;
    };
    EXPECT_EQ(alike(superOut.str(), "SUPER.SZT"), alike(zztOut.str(), "GOOD.ZZT"));
    EXPECT_NE(superOut.str().find("b4 -> b4 [label=\"w\", class=\"exit wrap\"]"), std::string::npos) << superOut.str();

    // A failed write, through the program itself.
    const auto full = runCommand(shellQuote(BOARDATLAS_BINARY) + " --dot " + shellQuote(good.string()) +
                                 " 2>&1 >/dev/full; echo \" $?\"");
    EXPECT_EQ(full.output, "boardatlas: cannot write to standard output\n 1\n");
}

}  // namespace
}  // namespace ba
