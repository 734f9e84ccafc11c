// The atlas laid out by the world's links, measured on the page's data block
// as anyone reusing the layout would read it: how far passages reach, how
// many boards their straight lines cross, how much page each board takes,
// that no two cards overlap, and that each edge map keeps its own layout.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "atlas/atlas_geometry.h"
#include "atlas/html_atlas.h"
#include "support/strict_json.h"
#include "support/world_builder.h"

namespace ba {
namespace {

using testing::JsonValue;
using testing::TempFolder;

const std::filesystem::path kClassic = BOARDATLAS_SOURCE_DIR "/../shared/worlds/classic";
const std::filesystem::path kExamples = BOARDATLAS_SOURCE_DIR "/examples";

JsonValue dataBlock(const std::string& page) {
    const std::string open = "<script type=\"application/json\" id=\"atlas-data\">";
    const std::size_t from = page.find(open);
    EXPECT_NE(from, std::string::npos);
    const std::size_t begin = from + open.size();
    const std::size_t end = page.find("</script>", begin);
    testing::JsonParseResult parsed = testing::parseStrictJson(std::string_view(page).substr(begin, end - begin));
    EXPECT_TRUE(parsed.value) << parsed.error;
    return parsed.value ? *parsed.value : JsonValue{};
}

std::string pageOf(const std::filesystem::path& world) {
    std::ostringstream out, err;
    EXPECT_EQ(writeHtmlAtlas(world, out, err), 0) << err.str();
    return out.str();
}

double number(const JsonValue& value) { return value.text.empty() ? 0.0 : std::stod(value.text); }

struct Card {
    double x = 0, y = 0;
    bool real = true;
};

struct Figures {
    double meanSpan = 0;     // in card widths, between the cards' middles
    int crossings = 0;       // boards of the world that passages' straight lines pass through
    double areaPerCard = 0;  // page area over the cards on it, in cards
    int overlaps = 0;        // pairs of cards that share pixels
    int routesThroughCards = 0;  // routes (the lines drawn) and cards of other boards they pass through
    int loose = 0;           // routes that do not start and end on their boards' cards' edges
};

bool segmentMeetsCard(double ax, double ay, double zx, double zy, const Card& card, double width, double height) {
    double t0 = 0, t1 = 1;
    const double dx = zx - ax, dy = zy - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - card.x, card.x + width - ax, ay - card.y, card.y + height - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

Figures measure(const JsonValue& data) {
    const double width = static_cast<double>(data["geometry"]["cardWidth"].integer());
    const double height = static_cast<double>(data["geometry"]["cardHeight"].integer());
    std::map<long long, Card> cards;
    for (const JsonValue& b : data["boards"].items)
        if (b["map"].integer() >= 0)
            cards[b["n"].integer()] = {static_cast<double>(b["x"].integer()), static_cast<double>(b["y"].integer()), true};
    for (const JsonValue& g : data["ghosts"].items)
        cards[g["n"].integer()] = {static_cast<double>(g["x"].integer()), static_cast<double>(g["y"].integer()), false};

    Figures figures;
    double span = 0;
    int counted = 0;
    for (const JsonValue& p : data["passages"].items) {
        const long long from = p["board"].integer(), to = p["to"].integer();
        if (from == to || !cards.count(from) || !cards.count(to) || !cards[from].real || !cards[to].real) continue;
        const double ax = cards[from].x + width / 2, ay = cards[from].y + height / 2;
        const double zx = cards[to].x + width / 2, zy = cards[to].y + height / 2;
        span += std::hypot(ax - zx, ay - zy) / width;
        ++counted;
        for (const auto& [n, card] : cards)
            if (n != from && n != to && card.real && segmentMeetsCard(ax, ay, zx, zy, card, width, height)) ++figures.crossings;
    }
    // The lines drawn: each Bezier piece sampled, a few pixels' slack inside each card.
    for (const JsonValue& r : data["routes"].items) {
        const long long a = r["a"].integer(), b = r["b"].integer();
        const auto point = [&](std::size_t k) {
            return std::pair{number(r["points"][k][0]), number(r["points"][k][1])};
        };
        const auto onEdge = [&](std::pair<double, double> p, const Card& card) {
            const bool inX = p.first >= card.x - 1 && p.first <= card.x + width + 1;
            const bool inY = p.second >= card.y - 1 && p.second <= card.y + height + 1;
            return inX && inY && (std::abs(p.first - card.x) <= 1 || std::abs(p.first - card.x - width) <= 1 ||
                                  std::abs(p.second - card.y) <= 1 || std::abs(p.second - card.y - height) <= 1);
        };
        const std::size_t last = r["points"].size() - 1;
        if (!onEdge(point(0), cards[a]) || !onEdge(point(last), cards[b])) ++figures.loose;
        std::map<long long, bool> met;
        for (std::size_t k = 0; k + 3 < r["points"].size(); k += 3)
            for (int step = 0; step <= 32; ++step) {
                const double t = step / 32.0, u = 1 - t;
                const auto p0 = point(k), p1 = point(k + 1), p2 = point(k + 2), p3 = point(k + 3);
                const double x = u * u * u * p0.first + 3 * u * u * t * p1.first + 3 * u * t * t * p2.first + t * t * t * p3.first;
                const double y = u * u * u * p0.second + 3 * u * u * t * p1.second + 3 * u * t * t * p2.second + t * t * t * p3.second;
                for (const auto& [n, card] : cards)
                    if (n != a && n != b && x > card.x + 4 && x < card.x + width - 4 && y > card.y + 4 && y < card.y + height - 4)
                        met[n] = true;
            }
        figures.routesThroughCards += static_cast<int>(met.size());
    }
    figures.meanSpan = counted ? span / counted : 0;
    const double pageArea = static_cast<double>(data["geometry"]["width"].integer()) * static_cast<double>(data["geometry"]["height"].integer());
    figures.areaPerCard = pageArea / (width * height) / static_cast<double>(cards.size());
    for (auto a = cards.begin(); a != cards.end(); ++a)
        for (auto b = std::next(a); b != cards.end(); ++b)
            if (a->second.x < b->second.x + width && b->second.x < a->second.x + width && a->second.y < b->second.y + height &&
                b->second.y < a->second.y + height)
                ++figures.overlaps;
    return figures;
}

// A 3 x 3 block of boards linked both ways by exits (boards 1 to 9), and lone
// boards 10 to 14 whose passages lead into the block's middle and edges and to
// each other: the lone islands must find places round the block.
testing::TestWorld blockWorld() {
    testing::TestWorld world;
    world.startBoard = 1;
    world.boards.push_back(testing::board("Title"));
    const auto at = [](int row, int column) {
        return row < 0 || row > 2 || column < 0 || column > 2 ? 0 : 1 + row * 3 + column;
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            world.boards.push_back(testing::board("Block " + std::to_string(at(row, column)),
                                                  {static_cast<std::uint8_t>(at(row - 1, column)), static_cast<std::uint8_t>(at(row + 1, column)),
                                                   static_cast<std::uint8_t>(at(row, column - 1)), static_cast<std::uint8_t>(at(row, column + 1))}));
    for (int lone = 10; lone <= 14; ++lone) world.boards.push_back(testing::board("Lone " + std::to_string(lone)));
    const std::pair<int, int> passages[] = {{10, 5}, {5, 10}, {11, 5}, {12, 2}, {12, 8}, {13, 9}, {13, 14}, {14, 3}, {14, 10}, {7, 11}};
    int k = 0;
    for (const auto& [from, to] : passages) {
        testing::addPassage(world.boards[static_cast<std::size_t>(from)], static_cast<std::uint8_t>(5 + 3 * k), 5,
                            static_cast<std::uint8_t>(to));
        ++k;
    }
    return world;
}

// An n x n block of boards linked both ways by exits, and `lones` lone
// boards, each with two passages to boards of the world a fixed sequence
// picks from `seed`.
testing::TestWorld blockAndLoneWorld(int n, int lones, std::uint32_t seed) {
    testing::TestWorld world;
    world.startBoard = 1;
    world.boards.push_back(testing::board("Title"));
    const auto at = [n](int row, int column) { return row < 0 || row >= n || column < 0 || column >= n ? 0 : 1 + row * n + column; };
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
            world.boards.push_back(testing::board("Block " + std::to_string(at(row, column)),
                                                  {static_cast<std::uint8_t>(at(row - 1, column)), static_cast<std::uint8_t>(at(row + 1, column)),
                                                   static_cast<std::uint8_t>(at(row, column - 1)), static_cast<std::uint8_t>(at(row, column + 1))}));
    const int first = n * n + 1;
    for (int k = 0; k < lones; ++k) world.boards.push_back(testing::board("Lone " + std::to_string(first + k)));
    for (int k = 0; k < lones * 2; ++k) {
        seed = seed * 1103515245u + 12345u;
        const int from = first + k % lones;
        const int to = 1 + static_cast<int>(seed >> 16) % (n * n + lones);
        if (to == from) continue;
        testing::addPassage(world.boards[static_cast<std::size_t>(from)], static_cast<std::uint8_t>(5 + 3 * k), 5,
                            static_cast<std::uint8_t>(to));
    }
    return world;
}

// Thirty lone boards, each with two passages to boards a fixed sequence picks:
// many islands, each pulled two ways.
testing::TestWorld loneWorld() {
    testing::TestWorld world;
    std::uint32_t seed = 7;
    for (int b = 0; b < 30; ++b) {
        testing::TestBoard board = testing::board("Lone " + std::to_string(b));
        for (int k = 0; k < 2; ++k) {
            seed = seed * 1103515245u + 12345u;
            int to = static_cast<int>(seed >> 16) % 29;
            if (to >= b) ++to;
            testing::addPassage(board, static_cast<std::uint8_t>(5 + 10 * k), 5, static_cast<std::uint8_t>(to));
        }
        world.boards.push_back(board);
    }
    return world;
}

// A world the layout is measured on (a sample world, one kept beside the
// project, or one made above), its figures when the islands stood in rows of
// five in board-number order (the worlds with ten or more passages between
// boards; 0 for the others), and its figures now. The figures now are pinned:
// the boards' layout from each start, the islands moved apart, the moves after
// Graphviz, the islands making way and the lines round the cards each change
// at least one of them in some row, so that a change to any pass shows here
// (as a better or a worse figure: then the rows are measured again and the
// reason written down).
struct Row {
    const char* what;
    std::filesystem::path world;  // empty: `made`
    testing::TestWorld (*made)();
    double meanSpanBefore;
    int crossingsBefore;
    double areaPerCardBefore;
    double spanShare;  // of the mean span before, at most
    double meanSpan;
    int crossings;
    double areaPerCard;
};

// TOWN30's start island is one rigid box of 5 x 9 cells. Board 1, two
// columns in from either side, has five passages to other islands, and the
// castle's four lead to boards in the same column: no card of another island
// comes nearer those boards than 3.4 card widths. With the two passages
// inside the box (3.8 each) and the armory's island, whose two passages pull
// it towards two boards of the box at once, the mean cannot fall much below
// 3.4 card widths: 0.6 of the figure before, not half.
// In the block with four lone boards a start with the largest island held
// where its map puts it lays out cheapest; in the larger block a lone board
// moves to a place diagonally next to the board its passage leads to.
const Row kRows[] = {
    {"DEMO30.ZZT", kClassic / "DEMO30.ZZT", nullptr, 4.2, 28, 3.19, 0.5, 1.346, 0, 2.241},
    {"TOUR30.ZZT", kClassic / "TOUR30.ZZT", nullptr, 4.0, 16, 3.75, 0.5, 1.273, 0, 2.170},
    {"TOWN30.ZZT", kClassic / "TOWN30.ZZT", nullptr, 6.3, 35, 5.07, 0.6, 3.305, 17, 4.176},
    {"PASSAGES.ZZT", kExamples / "PASSAGES.ZZT", nullptr, 3.9, 18, 3.43, 0.5, 1.324, 0, 2.467},
    {"WILDS.SZT", kExamples / "WILDS.SZT", nullptr, 0, 0, 0, 0, 2.502, 0, 2.828},
    {"ATLAS.ZZT", kExamples / "ATLAS.ZZT", nullptr, 0, 0, 0, 0, 0, 0, 1.592},
    {"TIMMY30.ZZT", kClassic / "TIMMY30.ZZT", nullptr, 0, 0, 0, 0, 1.004, 0, 2.527},
    {"a block and lone boards", {}, blockWorld, 0, 0, 0, 0, 1.740, 5, 2.322},
    {"thirty lone boards", {}, loneWorld, 0, 0, 0, 0, 1.991, 26, 2.894},
    {"a block and four lone boards", {}, [] { return blockAndLoneWorld(3, 4, 99); }, 0, 0, 0, 0, 1.431, 1, 2.470},
    {"a larger block and six lone boards", {}, [] { return blockAndLoneWorld(4, 6, 106); }, 0, 0, 0, 0, 2.044, 7, 3.767},
};

TEST(AtlasLayout, PassagesJoinNearbyBoardsOnACompactPageWithoutOverlaps) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        if (!row.world.empty() && !std::filesystem::exists(row.world)) continue;  // kept beside the project, not in it
        TempFolder folder;
        const std::filesystem::path world = row.world.empty() ? folder.add("MADE.ZZT", row.made()) : row.world;
        const std::string page = pageOf(world);
        const Figures now = measure(dataBlock(page));
        if (row.meanSpanBefore > 0) {
            EXPECT_LE(now.meanSpan, row.meanSpanBefore * row.spanShare) << "mean passage span in card widths, against before";
            EXPECT_LE(now.crossings, row.crossingsBefore / 2.0) << "boards crossed by passages, against before";
            EXPECT_LE(now.areaPerCard, row.areaPerCardBefore * 1.25) << "page area per card, in cards, against before";
        }
        EXPECT_NEAR(now.meanSpan, row.meanSpan, 0.005) << "mean passage span in card widths";
        EXPECT_EQ(now.crossings, row.crossings) << "boards crossed by passages";
        EXPECT_NEAR(now.areaPerCard, row.areaPerCard, 0.005) << "page area per card, in cards";
        EXPECT_EQ(now.overlaps, 0) << "cards overlapping";
        EXPECT_EQ(now.routesThroughCards, 0) << "lines drawn through other boards' cards";
        EXPECT_EQ(now.loose, 0) << "lines not from card edge to card edge";
        EXPECT_EQ(pageOf(world), page) << "the same world gives the same page";
    }
}

// Each map's cards stand where its edge map puts them, all from one corner;
// a passage to a lone board brings it next to the passage's board.
TEST(AtlasLayout, EdgeMapsKeepTheirShapeAndPassagesPullBoardsClose) {
    testing::TestWorld world;
    world.startBoard = 1;
    // 1-2-3 in a row and 4 below 2 by exits; 5, 6 and 7 alone, joined to 3,
    // to 1 and to 5 by passages.
    world.boards = {testing::board("Title"),         testing::board("West", {0, 0, 0, 2}),
                    testing::board("Middle", {0, 4, 1, 3}), testing::board("East", {0, 0, 2, 0}),
                    testing::board("South", {2, 0, 0, 0}),  testing::board("Far"),
                    testing::board("Farther"),             testing::board("Farthest")};
    testing::addPassage(world.boards[3], 10, 10, 5);
    testing::addPassage(world.boards[5], 10, 10, 3);
    testing::addPassage(world.boards[1], 20, 5, 6);
    testing::addPassage(world.boards[5], 30, 5, 7);
    testing::addPassage(world.boards[6], 40, 5, 6);  // within its own board: no line to draw
    TempFolder folder;
    const JsonValue data = dataBlock(pageOf(folder.add("LINKS.ZZT", world)));
    std::map<long long, std::pair<long long, long long>> at;
    std::map<long long, long long> mapOf;
    for (const JsonValue& b : data["boards"].items) {
        at[b["n"].integer()] = {b["x"].integer(), b["y"].integer()};
        mapOf[b["n"].integer()] = b["map"].integer();
    }
    ASSERT_EQ(mapOf[1], 0);
    EXPECT_EQ(mapOf[2], 0);
    EXPECT_EQ(mapOf[3], 0);
    EXPECT_EQ(mapOf[4], 0);
    EXPECT_EQ(at[2].first - at[1].first, atlas::kZztCards.pitchX);
    EXPECT_EQ(at[3].first - at[2].first, atlas::kZztCards.pitchX);
    EXPECT_EQ(at[4].first, at[2].first);
    EXPECT_EQ(at[4].second - at[2].second, atlas::kZztCards.pitchY);
    EXPECT_EQ(at[1].second, at[3].second);
    // Boards a passage joins stand within two cards' pitch of each other.
    for (const auto& [a, b] : {std::pair{3, 5}, std::pair{1, 6}, std::pair{5, 7}}) {
        const double distance = std::hypot(double(at[a].first - at[b].first), double(at[a].second - at[b].second));
        EXPECT_LT(distance, 2.0 * atlas::kZztCards.pitchX) << a << " and " << b;
    }
    const Figures figures = measure(data);
    EXPECT_EQ(figures.overlaps, 0);
    // One route per pair of boards, its ways as the passages lead; none from a board to itself.
    ASSERT_EQ(data["routes"].size(), 3u);
    const JsonValue& route = data["routes"][0];
    EXPECT_EQ(route["a"].integer(), 1);
    EXPECT_EQ(route["b"].integer(), 6);
    EXPECT_TRUE(route["ab"].boolean);
    EXPECT_FALSE(route["ba"].boolean);
    EXPECT_GE(route["points"].size(), 4u);
    EXPECT_EQ((route["points"].size() - 1) % 3, 0u) << "a start point and three per Bezier piece";
    const JsonValue& both = data["routes"][1];
    EXPECT_EQ(both["a"].integer(), 3);
    EXPECT_TRUE(both["ab"].boolean && both["ba"].boolean) << "3 and 5 lead to each other: one line, two heads";
}

}  // namespace
}  // namespace ba

