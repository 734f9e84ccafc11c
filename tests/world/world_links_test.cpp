#include "world/world_links.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/world_builder.h"
#include "world/contents_reader.h"
#include "world/world_reader.h"

namespace ba {

// Readable failure messages.
void PrintTo(const LinkFault& fault, std::ostream* out) {
    *out << linkFaultName(fault.kind) << " " << fault.board << " " << linkViaName(fault.via) << " " << fault.to << " ("
         << int{fault.x} << "," << int{fault.y} << ")";
}
void PrintTo(const BoardLink& link, std::ostream* out) {
    *out << link.from << " " << linkViaName(link.via) << " " << link.to << " (" << int{link.x} << "," << int{link.y}
         << ") " << linkMarkName(link.mark) << (link.placedApart ? " placed-apart" : "");
}

namespace {

using testing::addPassage;
using testing::board;
using testing::TestBoard;
using testing::TestObject;
using testing::TestWorld;
namespace element = testing::element;

struct Analysed {
    BoardTable table;
    std::int16_t start = 0;
    WorldContents contents;
    WorldLinks links;
};

Analysed analyse(const TestWorld& world) {
    const std::string bytes = testing::encodeWorld(world);
    const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    Analysed result;
    loadWorld(span, result.table, result.start);
    result.contents = readWorldContents(span);
    result.links = analyseLinks(result.table, result.contents, result.start);
    return result;
}

// Ten boards with one fault of each kind. The map from board 1 puts 3 north
// and 2 east of it, then 9 north of 2; 3's exit east to 8 then finds 9 in
// that cell, so 8 stays off the map.
TestWorld faultyWorld() {
    TestWorld world;
    TestBoard start = board("Start", {3, 1, 50, 2});  // one-way north, itself south, missing west
    TestBoard east = board("East", {9, 0, 1, 0});
    addPassage(east, 10, 10, 60);  // to a missing board
    addPassage(east, 12, 10, 0);   // to the title screen
    addPassage(east, 14, 10, 4);
    TestObject notOnPassage;
    notOnPassage.x = 16;
    notOnPassage.y = 10;
    notOnPassage.parameters = {0, 0, 6};
    east.objects.push_back(notOnPassage);
    east.tiles.push_back({18, 10, element::Passage, 0x1F});  // a passage tile without its object
    TestBoard seven = board("Seven");
    addPassage(seven, 5, 5, 1);
    world.boards = {board("Title"),
                    start,
                    east,
                    board("North", {0, 0, 0, 8}),
                    board("Four", {5, 0, 0, 0}),
                    board("Five", {0, 4, 0, 0}),
                    board("Six", {0, 1, 0, 0}),
                    seven,
                    board("Eight", {0, 0, 3, 0}),
                    board("Nine", {0, 2, 0, 0})};
    world.startBoard = 1;
    return world;
}

using Kind = LinkFaultKind;

TEST(WorldLinks, FindsEveryKindOfFaultAndTheWrapsApart) {
    const Analysed world = analyse(faultyWorld());
    const std::vector<LinkFault> expected = {
        {Kind::OneWay, 1, LinkVia::North, 3},
        {Kind::MissingBoard, 1, LinkVia::West, 50},
        {Kind::MissingBoard, 2, LinkVia::Passage, 60, 10, 10},
        {Kind::PlacedApart, 3, LinkVia::East, 8},
        {Kind::OneWay, 6, LinkVia::South, 1},
    };
    EXPECT_EQ(world.links.faults, expected);
    // Board 1's south exit leads to itself: a wrap, no fault.
    EXPECT_EQ(world.links.wraps, (std::vector<LinkWrap>{{1, LinkVia::South, 1}}));
    EXPECT_EQ(world.links.boardCount, 10);
    EXPECT_TRUE(world.links.startInWorld);
}

TEST(WorldLinks, PassagesAreObjectsOnPassageTiles) {
    const Analysed world = analyse(faultyWorld());
    ASSERT_EQ(world.links.passages.size(), 4u);
    const std::vector<std::array<int, 4>> expected = {{2, 10, 10, 60}, {2, 12, 10, 0}, {2, 14, 10, 4}, {7, 5, 5, 1}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const Passage& passage = world.links.passages[k];
        EXPECT_EQ((std::array<int, 4>{passage.board, passage.x, passage.y, passage.to}), expected[k]) << k;
    }
}

TEST(WorldLinks, ReachesThroughExitsAndPassagesFromTheStart) {
    const Analysed world = analyse(faultyWorld());
    // 4 only through the passage of 2, 5 from 4, 8 through the exit the map
    // cannot place; 6 and 7 lead to the start but nothing leads to them.
    EXPECT_EQ(world.links.reachable, (std::vector<int>{0, 1, 2, 3, 4, 5, 8, 9}));
    EXPECT_EQ(world.links.unreachable, (std::vector<int>{6, 7}));
}

TEST(WorldLinks, TitleScreenLeadsOnOnlyWhenAPassageLeadsOntoIt) {
    TestWorld world;
    TestBoard title = board("Title");
    addPassage(title, 3, 3, 2);
    world.boards = {title, board("Start"), board("Behind the title")};
    world.startBoard = 1;
    EXPECT_EQ(analyse(world).links.unreachable, (std::vector<int>{2}));

    addPassage(world.boards[1], 4, 4, 0);
    const Analysed through = analyse(world);
    EXPECT_EQ(through.links.reachable, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(through.links.faults.empty());
}

TEST(WorldLinks, AnExitOfTheTitleScreenIsOneWay) {
    // Board 1's empty west exit must not count as leading back to board 0.
    TestWorld world;
    world.boards = {board("Title", {0, 0, 0, 1}), board("Start")};
    world.startBoard = 0;
    const Analysed analysed = analyse(world);
    EXPECT_EQ(analysed.links.faults, (std::vector<LinkFault>{{Kind::OneWay, 0, LinkVia::East, 1}}));
    const BoardLinks links = boardLinks(analysed.table, analysed.links, 0);
    ASSERT_EQ(links.outgoing.size(), 1u);
    EXPECT_EQ(links.outgoing[0].mark, LinkMark::OneWay);
}

TEST(WorldLinks, StartBoardOutsideTheWorldReachesOnlyTheTitle) {
    for (std::int16_t start : {std::int16_t{10}, std::int16_t{100}, std::int16_t{-1}, std::int16_t{14135}}) {
        SCOPED_TRACE(start);
        TestWorld world = faultyWorld();
        world.startBoard = start;
        const Analysed analysed = analyse(world);
        EXPECT_FALSE(analysed.links.startInWorld);
        EXPECT_EQ(analysed.links.reachable, (std::vector<int>{0}));
        EXPECT_EQ(analysed.links.unreachable.size(), 9u);
        // Nothing is on the map, so nothing is placed apart; the rest stays.
        EXPECT_EQ(analysed.links.faults.size(), 4u);
        EXPECT_EQ(analysed.links.wraps.size(), 1u);
        for (const LinkFault& fault : analysed.links.faults) EXPECT_NE(fault.kind, Kind::PlacedApart);
    }
}

TEST(WorldLinks, TakesTheStartMapTheCallerLaidOut) {
    const Analysed world = analyse(faultyWorld());
    auto grid = std::make_unique<MapGrid>();
    auto placement = std::make_unique<BoardPlacement>();
    ViewPosition view;
    layoutMap(1, world.table, *grid, *placement, view);
    const WorldLinks given = analyseLinks(world.table, world.contents, 1, *placement);
    EXPECT_EQ(given.faults, world.links.faults);
    EXPECT_EQ(given.reachable, world.links.reachable);
    ASSERT_EQ(given.faults.size(), 5u);
    EXPECT_EQ(given.faults[3], (LinkFault{Kind::PlacedApart, 3, LinkVia::East, 8}));

    // With the start outside the world the map is not read: a map from board
    // 1 still makes no exit placed apart.
    const WorldLinks outside = analyseLinks(world.table, world.contents, 10, *placement);
    EXPECT_FALSE(outside.startInWorld);
    EXPECT_EQ(outside.faults.size(), 4u);
    for (const LinkFault& fault : outside.faults) EXPECT_NE(fault.kind, Kind::PlacedApart);
}

TEST(WorldLinks, PlacedApartWhenTheMapPutsTheTargetElsewhere) {
    // A ring: 1 east to 2, 2 south to 3, 3 west to 4, 4 north to 1. But 4's
    // exit east names 5, and the map has given that cell to 3 already, so
    // 5 stays off the map (and 3's exit west finds no way back).
    TestWorld world;
    world.boards = {board("Title"),          board("One", {0, 4, 0, 2}), board("Two", {0, 3, 1, 0}),
                    board("Three", {2, 0, 4, 0}), board("Four", {1, 0, 0, 5}), board("Five", {0, 0, 4, 0})};
    world.startBoard = 1;
    const Analysed analysed = analyse(world);
    const std::vector<LinkFault> expected = {
        {Kind::OneWay, 3, LinkVia::West, 4},
        {Kind::PlacedApart, 4, LinkVia::East, 5},
    };
    EXPECT_EQ(analysed.links.faults, expected);
}

TEST(WorldLinks, BoardLinksMarkEachLinkOutAndIn) {
    const Analysed world = analyse(faultyWorld());
    const BoardLinks start = boardLinks(world.table, world.links, 1);
    const std::vector<BoardLink> outgoing = {
        {1, LinkVia::North, 3, 0, 0, LinkMark::OneWay, false},
        {1, LinkVia::South, 1, 0, 0, LinkMark::Wrap, false},
        {1, LinkVia::West, 50, 0, 0, LinkMark::Missing, false},
        {1, LinkVia::East, 2, 0, 0, LinkMark::TwoWay, false},
    };
    EXPECT_EQ(start.outgoing, outgoing);
    const std::vector<BoardLink> incoming = {
        {2, LinkVia::West, 1, 0, 0, LinkMark::TwoWay, false},
        {6, LinkVia::South, 1, 0, 0, LinkMark::OneWay, false},
        {7, LinkVia::Passage, 1, 5, 5, LinkMark::Passage, false},
    };
    EXPECT_EQ(start.incoming, incoming);

    const BoardLinks east = boardLinks(world.table, world.links, 2);
    const std::vector<BoardLink> eastOut = {
        {2, LinkVia::North, 9, 0, 0, LinkMark::TwoWay, false},
        {2, LinkVia::West, 1, 0, 0, LinkMark::TwoWay, false},
        {2, LinkVia::Passage, 60, 10, 10, LinkMark::Missing, false},
        {2, LinkVia::Passage, 0, 12, 10, LinkMark::Passage, false},
        {2, LinkVia::Passage, 4, 14, 10, LinkMark::Passage, false},
    };
    EXPECT_EQ(east.outgoing, eastOut);

    const BoardLinks north = boardLinks(world.table, world.links, 3);
    EXPECT_EQ(north.outgoing, (std::vector<BoardLink>{{3, LinkVia::East, 8, 0, 0, LinkMark::TwoWay, true}}));
    const BoardLinks eight = boardLinks(world.table, world.links, 8);
    EXPECT_EQ(eight.incoming, (std::vector<BoardLink>{{3, LinkVia::East, 8, 0, 0, LinkMark::TwoWay, true}}));

    const BoardLinks title = boardLinks(world.table, world.links, 0);
    EXPECT_TRUE(title.outgoing.empty());
    EXPECT_EQ(title.incoming, (std::vector<BoardLink>{{2, LinkVia::Passage, 0, 12, 10, LinkMark::Passage, false}}));

    EXPECT_TRUE(boardLinks(world.table, world.links, 10).outgoing.empty());
    EXPECT_TRUE(boardLinks(world.table, world.links, -1).incoming.empty());
}

// At the edge of the world: board 2 is its last board, 3 (the count) is
// missing; a passage to its own board is no fault, but marked so.
TEST(WorldLinks, LinksAtTheBoardCountAndToTheirOwnBoard) {
    const struct {
        const char* what;
        int exitEast;     // of board 1; 0 for none
        int passageTo;    // of a passage on board 1; -1 for none
        std::vector<LinkFault> faults;
        LinkMark mark;    // of board 1's first outgoing link
        std::vector<int> reachable;
        std::vector<LinkWrap> wraps = {};
    } cases[] = {
        {"exit to the last board", 2, -1, {{Kind::OneWay, 1, LinkVia::East, 2}}, LinkMark::OneWay, {0, 1, 2}},
        {"exit to the count", 3, -1, {{Kind::MissingBoard, 1, LinkVia::East, 3}}, LinkMark::Missing, {0, 1}},
        {"passage to the last board", 0, 2, {}, LinkMark::Passage, {0, 1, 2}},
        {"passage to the count", 0, 3, {{Kind::MissingBoard, 1, LinkVia::Passage, 3, 20, 10}}, LinkMark::Missing,
         {0, 1}},
        {"passage to its own board", 0, 1, {}, LinkMark::Wrap, {0, 1}, {{1, LinkVia::Passage, 1, 20, 10}}},
        {"exit to its own board", 1, -1, {}, LinkMark::Wrap, {0, 1}, {{1, LinkVia::East, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        TestBoard one = board("One", {0, 0, 0, static_cast<std::uint8_t>(c.exitEast)});
        if (c.passageTo >= 0) addPassage(one, 20, 10, static_cast<std::uint8_t>(c.passageTo));
        world.boards = {board("Title"), one, board("Two")};
        world.startBoard = 1;
        const Analysed analysed = analyse(world);
        EXPECT_EQ(analysed.links.faults, c.faults);
        EXPECT_EQ(analysed.links.wraps, c.wraps);
        const BoardLinks links = boardLinks(analysed.table, analysed.links, 1);
        ASSERT_EQ(links.outgoing.size(), 1u);
        EXPECT_EQ(links.outgoing[0].mark, c.mark);
        EXPECT_EQ(analysed.links.reachable, c.reachable);
    }
}

TEST(WorldLinks, NamesAreStable) {
    EXPECT_EQ(linkViaName(LinkVia::West), "west");
    EXPECT_EQ(linkViaName(LinkVia::Passage), "passage");
    EXPECT_EQ(linkFaultName(LinkFaultKind::MissingBoard), "missing-board");
    EXPECT_EQ(linkFaultName(LinkFaultKind::PlacedApart), "placed-apart");
    EXPECT_EQ(linkMarkName(LinkMark::TwoWay), "two-way");
    EXPECT_EQ(linkMarkName(LinkMark::Wrap), "wrap");
}

TEST(WorldLinks, DamagedTablesStayInBounds) {
    // No boards at all, and contents that hold fewer boards than the table.
    BoardTable table;
    table.boardCount = -5;
    const WorldLinks none = analyseLinks(table, {}, 0);
    EXPECT_EQ(none.boardCount, 0);
    EXPECT_TRUE(none.reachable.empty());
    EXPECT_TRUE(none.unreachable.empty());

    table.boardCount = 101;
    for (BoardEntry& entry : table.boards) entry.exits = {255, 100, 0, 1};
    const WorldLinks full = analyseLinks(table, {}, 100);
    EXPECT_EQ(full.reachable.size() + full.unreachable.size(), 101u);
    EXPECT_EQ(boardLinks(table, full, 100).incoming.size(), 100u);
}

}  // namespace
}  // namespace ba
