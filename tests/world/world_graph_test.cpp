// The world as a graph: its edges, its islands and the passages between
// them, and the tree of discovery, on small built worlds and on the classic
// worlds kept beside the project.

#include "world/world_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "support/world_builder.h"
#include "world/analysed_world.h"

namespace ba {
namespace {

using testing::addPassage;
using testing::board;
using testing::TestBoard;
using testing::TestWorld;

std::unique_ptr<AnalysedWorld> analyse(const TestWorld& world) {
    const std::string bytes = testing::encodeWorld(world);
    auto analysed = std::make_unique<AnalysedWorld>();
    analyseWorld(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), *analysed);
    return analysed;
}

// The tree as one line: each step as dots for its depth, the board, and the
// way it is reached (n, s, w, e, or p and the passage's x,y).
std::string treeLine(const DiscoveryTree& tree) {
    std::string line;
    for (const DiscoveryStep& step : tree.steps) {
        if (!line.empty()) line += ' ';
        line += std::string(static_cast<std::size_t>(step.depth), '.') + std::to_string(step.board);
        if (step.parent < 0) continue;
        if (step.via == LinkVia::Passage)
            line.append("p").append(std::to_string(step.x)).append(",").append(std::to_string(step.y));
        else
            line += linkViaName(step.via).substr(0, 1);
    }
    return line;
}

// Islands of more than one board, each as its boards joined by "/".
std::string sharedIslands(const std::vector<Island>& islands) {
    std::string line;
    for (const Island& island : islands) {
        if (island.cells.size() < 2) continue;
        if (!line.empty()) line += ' ';
        for (std::size_t c = 0; c < island.cells.size(); ++c)
            line.append(c ? "/" : "").append(std::to_string(island.cells[c].board));
    }
    return line;
}

// Start 1. North 3 (two-way), east 2; a passage of 1 to 5 and one to
// itself. 3's passages lead to 4 and to the title screen; 4's north exit
// names a board the world lacks. 2 and 5 both lead to boards already
// reached; 6 leads to the start, but nothing leads to it.
TestWorld branchingWorld() {
    TestBoard start = board("Start", {3, 0, 0, 2});
    addPassage(start, 10, 5, 5);
    addPassage(start, 11, 5, 1);
    TestBoard north = board("North", {0, 1, 0, 0});
    addPassage(north, 20, 7, 4);
    addPassage(north, 21, 7, 0);
    TestBoard far = board("Far", {0, 0, 2, 0});
    addPassage(far, 3, 3, 4);
    TestWorld world;
    world.boards = {board("Title"), start, board("East", {0, 0, 1, 5}), north, board("Cave", {9, 0, 0, 0}),
                    far,          board("Lost", {0, 0, 0, 1})};
    world.startBoard = 1;
    return world;
}

TEST(DiscoveryTree, EachBoardHangsUnderTheBoardThatFirstReachesIt) {
    const auto world = analyse(branchingWorld());
    const DiscoveryTree tree = discoveryTree(world->table, world->links);
    // Breadth first: 5 hangs under the start, through its passage, rather
    // than under 2 over the east exits; 4 under 3, which is reached before 5.
    EXPECT_EQ(treeLine(tree), "1 .3n ..4p20,7 ..0p21,7 .2e .5p10,5");
    EXPECT_EQ(tree.unreached, (std::vector<int>{6}));
    ASSERT_EQ(tree.steps.size(), 6u);
    EXPECT_EQ(tree.steps[0], (DiscoveryStep{1, -1, LinkVia::North, 0, 0, 0}));
    EXPECT_EQ(tree.steps[2], (DiscoveryStep{4, 3, LinkVia::Passage, 20, 7, 2}));
}

TEST(DiscoveryTree, StartBoardsAtTheEdges) {
    struct Case {
        const char* what;
        std::int16_t start;
        std::vector<TestBoard> boards;
        const char* tree;
        std::vector<int> unreached;
        std::size_t titleEdges;  // the graph's edges from board 0
        bool startInWorld = true;
    };
    TestBoard passageHome = board("Start");
    addPassage(passageHome, 5, 5, 0);
    TestBoard titlePassage = board("Title");
    addPassage(titlePassage, 4, 4, 1);
    const Case cases[] = {
        // The title screen's exits lead on when the game starts there.
        {"start 0", 0, {board("Title", {0, 1, 0, 0}), board("Below", {0, 0, 0, 2}), board("Right")}, "0 .1s ..2e", {}, 1},
        // An exit of 0 is no exit: the title screen only through a passage.
        {"exit 0", 1, {board("Title"), board("Start", {0, 0, 0, 0})}, "1", {0}, 0},
        {"passage to 0", 1, {board("Title"), passageHome}, "1 .0p5,5", {}, 0},
        // The title screen's own passage is an edge of the graph too.
        {"passage from 0", 1, {titlePassage, board("Start")}, "1", {0}, 1},
        // Only damaged files have a start board outside the world.
        {"start outside", 7, {board("Title"), board("One", {0, 0, 0, 0})}, "", {0, 1}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        world.boards = c.boards;
        world.startBoard = c.start;
        const auto analysed = analyse(world);
        const DiscoveryTree tree = discoveryTree(analysed->table, analysed->links);
        EXPECT_EQ(treeLine(tree), c.tree);
        EXPECT_EQ(tree.unreached, c.unreached);
        const WorldGraph graph = buildWorldGraph(analysed->table, analysed->links);
        EXPECT_EQ(graph.startBoard, c.start);
        EXPECT_EQ(graph.startInWorld, c.startInWorld);
        EXPECT_EQ(static_cast<std::size_t>(std::count_if(graph.edges.begin(), graph.edges.end(),
                                                         [](const BoardLink& link) { return link.from == 0; })),
                  c.titleEdges);
    }
}

TEST(WorldGraph, EdgesAreEveryBoardsExitsThenPassages) {
    const auto world = analyse(branchingWorld());
    const WorldGraph graph = buildWorldGraph(world->table, world->links);
    const std::vector<BoardLink> expected = {
        {1, LinkVia::North, 3, 0, 0, LinkMark::TwoWay, false},
        {1, LinkVia::East, 2, 0, 0, LinkMark::TwoWay, false},
        {1, LinkVia::Passage, 5, 10, 5, LinkMark::Passage, false},
        {1, LinkVia::Passage, 1, 11, 5, LinkMark::Wrap, false},
        {2, LinkVia::West, 1, 0, 0, LinkMark::TwoWay, false},
        {2, LinkVia::East, 5, 0, 0, LinkMark::TwoWay, false},
        {3, LinkVia::South, 1, 0, 0, LinkMark::TwoWay, false},
        {3, LinkVia::Passage, 4, 20, 7, LinkMark::Passage, false},
        {3, LinkVia::Passage, 0, 21, 7, LinkMark::Passage, false},
        {4, LinkVia::North, 9, 0, 0, LinkMark::Missing, false},
        {5, LinkVia::West, 2, 0, 0, LinkMark::TwoWay, false},
        {5, LinkVia::Passage, 4, 3, 3, LinkMark::Passage, false},
        {6, LinkVia::East, 1, 0, 0, LinkMark::OneWay, false},
    };
    EXPECT_EQ(graph.edges, expected);
    EXPECT_EQ(graph.boardCount, 7);
    EXPECT_EQ(graph.startBoard, 1);
    EXPECT_TRUE(graph.startInWorld);
    EXPECT_EQ(treeLine(graph.discovery), "1 .3n ..4p20,7 ..0p21,7 .2e .5p10,5");
}

TEST(WorldGraph, IslandsAreJoinedByThePassagesBetweenThem) {
    const auto world = analyse(branchingWorld());
    const WorldGraph graph = buildWorldGraph(world->table, world->links);
    // 1 with 3 above and 2, 5 to the east; 4 with the missing 9 above it.
    EXPECT_EQ(sharedIslands(graph.islands), "1/2/3/5 4/9");
    ASSERT_EQ(graph.islands.size(), 4u);
    EXPECT_EQ(graph.islands[0].start, 1);
    EXPECT_EQ(graph.islands[1].start, 0);
    EXPECT_EQ(graph.islands[2].start, 4);
    EXPECT_EQ(graph.islands[3].start, 6);
    const int islandOf[] = {1, 0, 0, 0, 2, 0, 3};
    for (int b = 0; b < 7; ++b) EXPECT_EQ(graph.islandOf[static_cast<std::size_t>(b)], islandOf[b]) << "board " << b;
    EXPECT_EQ(graph.islandOf[9], 2);
    EXPECT_EQ(graph.islandOf[8], -1);
    // Not the passages of 1, which stay on its island.
    std::vector<std::array<int, 5>> between;
    for (const IslandPassage& p : graph.islandPassages)
        between.push_back({p.fromIsland, p.toIsland, p.passage.board, p.passage.x, p.passage.to});
    EXPECT_EQ(between, (std::vector<std::array<int, 5>>{{0, 2, 3, 20, 4}, {0, 1, 3, 21, 0}, {0, 2, 5, 3, 4}}));
}

TEST(WorldGraph, ClassicWorldsFigures) {
    const std::filesystem::path classic = BOARDATLAS_SOURCE_DIR "/../shared/worlds/classic";
    if (!std::filesystem::is_directory(classic))
        GTEST_SKIP() << "no real world files at " << classic << "; they are kept beside the project, not in it";
    struct Figures {
        const char* file;
        std::size_t islands;
        const char* sharedIslands;  // islands of two or more boards (some name boards the world lacks)
        std::size_t passages;
        std::size_t islandPassages;
        const char* tree;
        std::vector<int> unreached;
    };
    // Read off the files' bytes on their own, not through the program.
    const Figures worlds[] = {
        {"DEMO30.ZZT", 15, "5/12", 26, 26,
         "1 .2p39,10 ..7p24,6 .6p39,14 .5p39,12 ..12s ...13p24,3 ...14p24,7 ...15p24,11 ..4p24,11 ..3p24,7 "
         "..8p24,3 ..9p24,15 ..10p24,19 ..11p24,23",
         {0}},
        {"TIMMY30.ZZT", 3, "1/3/4/5", 4, 4, "1 .4n .3w .5e .2p11,18", {0}},
        {"TOUR30.ZZT", 9, "2/7 3/29 4/10 8/11 9/24/32", 20, 16,
         "1 .2p31,13 ..7e ...8p18,7 ...9p28,7 ...11p38,7 ..3p22,6 ..4p32,6 ...10n ..5p43,6 ..6p52,6", {0}},
        {"TOWN30.ZZT", 10, "1/3/4/5/6/7/8/9/10/12/13/14/15/16/17/20/22/24/31/32 2/19/26/29 11/27 28/30", 15, 13,
         "1 .6n ..8n ...10n ....14n .....16w ......17n ....15s ....31w ...11p20,13 ....27s .9s ..20s ...28w ....30w "
         "...22e ...21p26,17 .3w ..13s ...24s .4e ..32s ...33s ....18e ..7e ...12s ..5p29,7 .2p15,10 ..26w ..29e "
         "...19e .23p40,10",
         {0, 25}},
        {"playtest.ZZT", 1, "", 0, 0, "0", {}},
    };
    for (const Figures& figures : worlds) {
        SCOPED_TRACE(figures.file);
        auto world = std::make_unique<AnalysedWorld>();
        std::string error;
        ASSERT_TRUE(analyseWorld(classic / figures.file, *world, error)) << error;
        const WorldGraph graph = buildWorldGraph(world->table, world->links);
        EXPECT_EQ(graph.islands.size(), figures.islands);
        EXPECT_EQ(sharedIslands(graph.islands), figures.sharedIslands);
        EXPECT_EQ(world->links.passages.size(), figures.passages);
        EXPECT_EQ(graph.islandPassages.size(), figures.islandPassages);
        EXPECT_EQ(treeLine(graph.discovery), figures.tree);
        EXPECT_EQ(graph.discovery.unreached, figures.unreached);
    }
}

TEST(WorldGraph, SamplePassagesWorld) {
    auto world = std::make_unique<AnalysedWorld>();
    std::string error;
    ASSERT_TRUE(analyseWorld(std::filesystem::path(BOARDATLAS_SOURCE_DIR) / "examples/PASSAGES.ZZT", *world, error))
        << error;
    const WorldGraph graph = buildWorldGraph(world->table, world->links);
    EXPECT_EQ(graph.islands.size(), 11u);
    EXPECT_EQ(sharedIslands(graph.islands), "1/2/3/11/40 7/10");
    EXPECT_EQ(graph.islandPassages.size(), 17u);
    EXPECT_EQ(treeLine(graph.discovery),
              "1 .3n ..12e .2e ..11n .4p10,8 ..7p20,8 ...10e ..8p40,8 .5p20,8 .6p40,8 ..9p50,8");
    EXPECT_EQ(graph.discovery.unreached, (std::vector<int>{0, 13, 14}));
}

}  // namespace
}  // namespace ba

namespace ba {
namespace {

// By walking: 1 (start) leads north to 9 past a blue door, east to 2, and by
// a passage in a ring of breakable walls to 3; 2 leads north to 9 openly and
// east to 5 over a walled-up gap; 3 leads east to 4; 5 east to 6; 7 stands
// alone. 9 hangs under 2, reached openly, not under 1; 3 and 4 (past 3) are
// behind the breakable wall; 5 and 6 only walled-off links reach.
TEST(WalkDiscoveryTree, OpenLinksFirstThenBehindThenWalledOffApart) {
    TestBoard start = testing::board("Start", {9, 0, 0, 2});
    for (int x = 28; x <= 33; ++x) start.tiles.push_back({x, 1, 9, 0x1F});
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) start.tiles.push_back({10 + dx, 5 + dy, 23, 0x0E});
    testing::addPassage(start, 10, 5, 3, 0x4F);
    TestBoard two = testing::board("Two", {9, 0, 1, 5});
    for (int y = 11; y <= 15; ++y) two.tiles.push_back({60, y, 22, 0x0E});
    TestWorld world;
    world.boards = {testing::board("Title"), start,           two,
                    testing::board("Three", {0, 0, 0, 4}), testing::board("Four", {0, 0, 3, 0}),
                    testing::board("Five", {0, 0, 2, 6}),  testing::board("Six", {0, 0, 5, 0}),
                    testing::board("Seven"),               testing::board("Eight"),
                    testing::board("Nine", {0, 2, 0, 0})};
    world.startBoard = 1;
    const auto analysed = analyse(world);
    const DiscoveryTree tree = walkDiscoveryTree(analysed->table, analysed->links, analysed->walk);
    struct Row {
        int board, parent, depth;
        bool behind;
        std::string reasons;
    };
    std::vector<Row> rows;
    for (const DiscoveryStep& step : tree.steps)
        rows.push_back({step.board, step.parent, step.depth, step.behind, walkReasonText(step.reasons)});
    const std::vector<std::tuple<int, int, int, bool, std::string>> expected = {
        {1, -1, 0, false, ""}, {2, 1, 1, false, ""}, {9, 2, 2, false, ""},
        {3, 1, 1, true, "breakable"}, {4, 3, 2, true, "breakable"},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(std::tie(rows[i].board, rows[i].parent, rows[i].depth, rows[i].behind, rows[i].reasons),
                  std::tie(std::get<0>(expected[i]), std::get<1>(expected[i]), std::get<2>(expected[i]),
                           std::get<3>(expected[i]), std::get<4>(expected[i])))
            << i;
    }
    EXPECT_EQ(tree.walledOff, (std::vector<int>{5, 6}));
    EXPECT_EQ(tree.unreached, (std::vector<int>{0, 7, 8}));
    // The world's reach says the same of every board.
    EXPECT_EQ(analysed->walk.reached[3], BoardReach::Behind);
    EXPECT_EQ(analysed->walk.reached[4], BoardReach::Behind);
    EXPECT_EQ(analysed->walk.reached[5], BoardReach::WalledOff);
    EXPECT_EQ(analysed->walk.reached[9], BoardReach::Walkable);
}

}  // namespace
}  // namespace ba
