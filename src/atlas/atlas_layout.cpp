#include "atlas/atlas_layout.h"

#include <gvc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "atlas/atlas_geometry.h"

namespace ba {

namespace {

// A node's name, a letter and a number ("b12"), built without an operator+
// chain, which g++ 12 misreads as overlapping copies in Release builds.
std::string nodeName(char prefix, long long number) {
    std::string name(1, prefix);
    name += std::to_string(number);
    return name;
}

using namespace atlas;

// Graphviz measures in points and inches; the page in CSS pixels. One point
// is taken as one pixel.
constexpr double kPointsPerInch = 72.0;
// Between the boxes of neighbouring islands: the gap between boards of one
// island, so that a route fits between any two cards.
constexpr int kIslandGap = kGap;

int islandWidth(const CardGeometry& g, const Island& island) { return island.columns * g.pitchX - kGap; }
int islandHeight(const CardGeometry& g, const Island& island) { return kMapLabel + island.rows * g.pitchY - kGap; }

// A card's middle relative to its island's top-left corner.
std::pair<double, double> cellCentre(const CardGeometry& g, const IslandCell& cell) {
    return {cell.column * g.pitchX + g.cardWidth / 2.0, kMapLabel + cell.row * g.pitchY + g.cardHeight / 2.0};
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// A node's position as Graphviz reads it for a layout: in inches, y growing upwards.
std::string inchPos(double x, double y, bool pinned) {
    return number(x / kPointsPerInch) + "," + number(-y / kPointsPerInch) + (pinned ? "!" : "");
}

// Graphviz reports through a global hook; the page has nowhere to show it.
int quiet(char*) { return 0; }

struct Context {
    GVC_t* gvc;
    Context() : gvc(gvContext()) {
        agseterrf(quiet);
        agseterr(AGMAX);
    }
    ~Context() { gvFreeContext(gvc); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
};

// One graph, its layout freed and the graph closed when it goes.
class Graph {
public:
    Graph(GVC_t* gvc, const char* name) : gvc_(gvc), graph_(agopen(const_cast<char*>(name), Agundirected, nullptr)) {
        nodeDefault("shape", "box");
        nodeDefault("fixedsize", "true");
        nodeDefault("label", "");
    }
    ~Graph() {
        if (laidOut_) gvFreeLayout(gvc_, graph_);
        agclose(graph_);
    }
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    void set(void* object, const char* key, const std::string& value) {
        agsafeset(object, const_cast<char*>(key), const_cast<char*>(value.c_str()), const_cast<char*>(""));
    }
    void graphAttribute(const char* key, const std::string& value) { set(graph_, key, value); }
    void nodeDefault(const char* key, const char* value) {
        agattr(graph_, AGNODE, const_cast<char*>(key), const_cast<char*>(value));
    }
    Agnode_t* node(const std::string& name, double width, double height) {
        Agnode_t* n = agnode(graph_, const_cast<char*>(name.c_str()), 1);
        set(n, "width", number(width / kPointsPerInch));
        set(n, "height", number(height / kPointsPerInch));
        return n;
    }
    Agedge_t* edge(Agnode_t* a, Agnode_t* b) { return agedge(graph_, a, b, nullptr, 1); }
    bool layout(const char* engine) {
        laidOut_ = gvLayout(gvc_, graph_, engine) == 0;
        return laidOut_;
    }

private:
    GVC_t* gvc_;
    Agraph_t* graph_;
    bool laidOut_ = false;
};

// One way of starting the layout of the boards.
struct Trial {
    const char* start;
    const char* mode;
    bool holdLargest;  // the largest island's boards pinned where its map puts them
};

// Where each board would like to stand, from a layout of the boards alone:
// the boards of an island held at their distances in the island, the boards
// a passage joins drawn towards a card's pitch apart. Islands then take the
// mean of where their boards landed; their boxes may overlap.
std::vector<std::pair<double, double>> roughCentres(GVC_t* gvc, const CardGeometry& g, const std::vector<Island>& islands,
                                                    const std::vector<std::pair<int, int>>& joined, const Trial& trial) {
    Graph graph(gvc, "boards");
    graph.graphAttribute("start", trial.start);
    graph.graphAttribute("mode", trial.mode);
    graph.graphAttribute("overlap", "true");
    graph.graphAttribute("splines", "false");
    std::map<int, Agnode_t*> nodes;
    std::size_t largest = 0;
    for (std::size_t i = 0; i < islands.size(); ++i)
        if (islands[i].cells.size() > islands[largest].cells.size()) largest = i;
    for (std::size_t i = 0; i < islands.size(); ++i)
        for (const IslandCell& cell : islands[i].cells) {
            Agnode_t* n = graph.node(nodeName('b', cell.board), g.pitchX, g.pitchY);
            if (trial.holdLargest && i == largest) {
                const auto [x, y] = cellCentre(g, cell);
                graph.set(n, "pos", inchPos(x, y, true));
            }
            nodes[cell.board] = n;
        }
    // Every pair of an island's boards keeps its distance; in a large island
    // the pairs near each other suffice to hold its shape.
    constexpr std::size_t kAllPairs = 40;
    for (const Island& island : islands) {
        const auto& cells = island.cells;
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (std::size_t j = i + 1; j < cells.size(); ++j) {
                const int rows = std::abs(cells[i].row - cells[j].row), columns = std::abs(cells[i].column - cells[j].column);
                if (cells.size() > kAllPairs && (rows > 2 || columns > 2)) continue;
                const auto [xi, yi] = cellCentre(g, cells[i]);
                const auto [xj, yj] = cellCentre(g, cells[j]);
                Agedge_t* e = graph.edge(nodes[cells[i].board], nodes[cells[j].board]);
                graph.set(e, "len", number(std::hypot(xi - xj, yi - yj) / kPointsPerInch));
            }
    }
    for (const auto& [a, b] : joined) {
        Agedge_t* e = graph.edge(nodes[a], nodes[b]);
        graph.set(e, "len", number(g.pitchX / kPointsPerInch));
    }

    std::vector<std::pair<double, double>> centres;
    const bool laidOut = graph.layout("neato");
    for (std::size_t i = 0; i < islands.size(); ++i) {
        const Island& island = islands[i];
        double x = 0, y = 0;
        for (const IslandCell& cell : island.cells) {
            const auto [cx, cy] = cellCentre(g, cell);
            const pointf at = laidOut ? ND_coord(nodes[cell.board]) : pointf{0, 0};
            x += at.x - cx;
            y += -at.y - cy;
        }
        const double count = static_cast<double>(std::max<std::size_t>(island.cells.size(), 1));
        // Without a layout the islands start in a row and only the overlap removal spreads them.
        centres.push_back(laidOut ? std::pair{x / count + islandWidth(g, island) / 2.0, y / count + islandHeight(g, island) / 2.0}
                                  : std::pair{static_cast<double>(i) * g.pitchX, 0.0});
    }
    return centres;
}

// The islands as rigid boxes from where their boards wanted them, moved
// apart until none overlaps another, as little as that takes: centres of
// the islands' boxes.
std::vector<std::pair<double, double>> placeIslands(GVC_t* gvc, const CardGeometry& g, const std::vector<Island>& islands,
                                                    const std::vector<std::pair<int, int>>& joined, const Trial& trial) {
    const std::vector<std::pair<double, double>> rough = roughCentres(gvc, g, islands, joined, trial);
    std::vector<std::pair<double, double>> centres = rough;
    Graph graph(gvc, "islands");
    graph.graphAttribute("overlap", "prism");
    graph.graphAttribute("splines", "false");
    std::vector<Agnode_t*> nodes;
    for (std::size_t i = 0; i < islands.size(); ++i) {
        Agnode_t* n = graph.node(nodeName('i', static_cast<long long>(i)), islandWidth(g, islands[i]) + kIslandGap,
                                 islandHeight(g, islands[i]) + kIslandGap);
        graph.set(n, "pos", inchPos(rough[i].first, rough[i].second, false));
        nodes.push_back(n);
    }
    if (graph.layout("nop"))
        for (std::size_t i = 0; i < islands.size(); ++i) centres[i] = {ND_coord(nodes[i]).x, -ND_coord(nodes[i]).y};
    return centres;
}

using Point = std::pair<double, double>;

// Where the segment from a to z enters the box [left, right] x [top,
// bottom], as a share of the way from a (0 when a lies inside it); below 0
// when it misses the box.
double segmentEntry(Point a, Point z, double left, double top, double right, double bottom) {
    if (std::max(a.first, z.first) < left || std::min(a.first, z.first) > right || std::max(a.second, z.second) < top ||
        std::min(a.second, z.second) > bottom)
        return -1;  // the boxes round the segment and the box apart: most cards, quickly
    double t0 = 0, t1 = 1;
    const double dx = z.first - a.first, dy = z.second - a.second;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.first - left, right - a.first, a.second - top, bottom - a.second};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return -1;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return -1;
    }
    return t0;
}

// Does the segment from a to z pass through the box [left, right] x [top, bottom]?
bool segmentMeetsBox(Point a, Point z, double left, double top, double right, double bottom) {
    return segmentEntry(a, z, left, top, right, bottom) >= 0;
}

// What a reader pays for a layout: the length of the passages between the
// cards' middles, a card's width more for each card a passage's straight
// line crosses, and the page's area, in cards, a little. `pairs`: how many
// passages join each pair of boards, either way.
double layoutCost(const CardGeometry& g, const std::vector<Island>& islands, const std::vector<std::pair<double, double>>& centres,
                  const std::map<std::pair<int, int>, int>& pairs) {
    std::array<std::pair<double, double>, kMaxBoards> at{};
    std::vector<int> boards;  // the boards on islands
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    for (std::size_t i = 0; i < islands.size(); ++i) {
        const double x0 = centres[i].first - islandWidth(g, islands[i]) / 2.0, y0 = centres[i].second - islandHeight(g, islands[i]) / 2.0;
        left = std::min(left, x0);
        top = std::min(top, y0);
        right = std::max(right, x0 + islandWidth(g, islands[i]));
        bottom = std::max(bottom, y0 + islandHeight(g, islands[i]));
        for (const IslandCell& cell : islands[i].cells) {
            const auto [cx, cy] = cellCentre(g, cell);
            at[static_cast<std::size_t>(cell.board)] = {x0 + cx, y0 + cy};
            boards.push_back(cell.board);
        }
    }
    double cost = 0;
    for (const auto& [key, count] : pairs) {
        const auto a = at[static_cast<std::size_t>(key.first)], z = at[static_cast<std::size_t>(key.second)];
        const double ways = count;
        cost += ways * std::hypot(a.first - z.first, a.second - z.second);
        for (const int board : boards) {
            if (board == key.first || board == key.second) continue;
            const auto [x, y] = at[static_cast<std::size_t>(board)];
            if (segmentMeetsBox(a, z, x - g.cardWidth / 2.0, y - g.cardHeight / 2.0, x + g.cardWidth / 2.0, y + g.cardHeight / 2.0))
                cost += ways * g.cardWidth;
        }
    }
    const double area = (right - left) * (bottom - top) / (static_cast<double>(g.cardWidth) * g.cardHeight);
    return cost + area * g.cardWidth / static_cast<double>(std::max<std::size_t>(boards.size(), 1));
}

// The islands that island `i` centred at `at` would come nearer than the
// gap between islands: how many, and the first of them.
std::pair<int, std::size_t> crowded(const CardGeometry& g, const std::vector<Island>& islands,
                                    const std::vector<std::pair<double, double>>& centres, std::size_t i, std::pair<double, double> at) {
    constexpr double kSlack = 0.5;  // positions are rounded to whole pixels later
    std::pair<int, std::size_t> found{0, 0};
    for (std::size_t k = 0; k < islands.size(); ++k) {
        if (k == i) continue;
        const double apartX = (islandWidth(g, islands[i]) + islandWidth(g, islands[k])) / 2.0 + kIslandGap - kSlack;
        const double apartY = (islandHeight(g, islands[i]) + islandHeight(g, islands[k])) / 2.0 + kIslandGap - kSlack;
        if (std::abs(at.first - centres[k].first) < apartX && std::abs(at.second - centres[k].second) < apartY) {
            if (found.first++ == 0) found.second = k;
        }
    }
    return found;
}

// Graphviz places each island where its passages pull it on the whole, and
// an island joined to the middle of a large one stays off its corner. Each
// island joined to others is tried beside every board its passages lead
// to: in the neighbouring cells of that board, and against each side of
// that board's island, level with the board or a card or two along. It
// moves to the place that costs least, if that is cheaper than where it
// stands; a place another island stands in is taken when that island,
// moved to the best of its own places, still leaves the page cheaper.
// Rounds go on until no island moves, or until the layouts weighed have
// cost `work` tests of a passage's line against a card (one layout: every
// pair of boards passages join against every card), so that a world of
// many passages is settled only as far as a short wait allows, and always
// as far.
class Settler {
public:
    Settler(const CardGeometry& g, const std::vector<Island>& islands, std::vector<std::pair<double, double>>& centres,
            const std::array<int, kMaxBoards>& islandOf, const std::map<std::pair<int, int>, int>& pairs, long long work)
        : g_(g), islands_(islands), centres_(centres), islandOf_(islandOf), pairs_(pairs), work_(work) {
        std::size_t cards = 0;
        for (const Island& island : islands)
            for (const IslandCell& cell : island.cells) {
                cellOf_[cell.board] = cell;
                ++cards;
            }
        perLayout_ = static_cast<long long>(std::max<std::size_t>(pairs.size() * cards, 1));
    }

    // `evict`: whether a place another island stands in may be taken.
    void run(bool evict) {
        double cost = layoutCost(g_, islands_, centres_, pairs_);
        constexpr int kRounds = 8;
        for (int round = 0; round < kRounds; ++round) {
            bool moved = false;
            for (std::size_t i = 0; i < islands_.size(); ++i) {
                if (work_ < perLayout_) return;  // the work allowed is spent
                const std::vector<std::pair<double, double>> places = placesFor(i);
                if (places.empty()) continue;
                const std::vector<std::pair<double, double>> before = centres_;
                std::vector<std::pair<double, double>> best = before;
                double bestCost = cost;
                for (const auto& at : places) {
                    const auto [count, other] = crowded(g_, islands_, centres_, i, at);
                    if (count > (evict ? 1 : 0)) continue;
                    centres_[i] = at;
                    if (count == 1) {
                        // The island in the way goes to its cheapest free place, if it has one.
                        double otherCost = std::numeric_limits<double>::max();
                        std::pair<double, double> otherAt = centres_[other];
                        for (const auto& there : placesFor(other)) {
                            if (crowded(g_, islands_, centres_, other, there).first != 0) continue;
                            const std::pair<double, double> was = centres_[other];
                            centres_[other] = there;
                            const double tried = weigh();
                            centres_[other] = was;
                            if (tried < otherCost) {
                                otherCost = tried;
                                otherAt = there;
                            }
                        }
                        if (otherCost < bestCost - 1e-6) {
                            bestCost = otherCost;
                            best = centres_;
                            best[other] = otherAt;
                        }
                    } else {
                        const double tried = weigh();
                        if (tried < bestCost - 1e-6) {
                            bestCost = tried;
                            best = centres_;
                        }
                    }
                    centres_ = before;
                }
                if (best != before) {
                    centres_ = best;
                    cost = bestCost;
                    moved = true;
                }
            }
            if (!moved) break;
        }
    }

private:
    // The cost of the layout as it stands now; past the work allowed, more than any.
    double weigh() {
        if (work_ < perLayout_) return std::numeric_limits<double>::max();
        work_ -= perLayout_;
        return layoutCost(g_, islands_, centres_, pairs_);
    }

    // Where island i's centre could go: beside each board its passages lead to on other islands.
    std::vector<std::pair<double, double>> placesFor(std::size_t i) {
        const double w = islandWidth(g_, islands_[i]), h = islandHeight(g_, islands_[i]);
        std::vector<std::pair<double, double>> places;
        for (const auto& [key, count] : pairs_) {
            for (const auto& [a, b] : {std::pair{key.first, key.second}, std::pair{key.second, key.first}}) {
                if (islandOf_[static_cast<std::size_t>(a)] != static_cast<int>(i)) continue;
                const auto j = static_cast<std::size_t>(islandOf_[static_cast<std::size_t>(b)]);
                if (j == i) continue;
                // Board a's middle from island i's centre; board b's on the page.
                const auto [ax, ay] = cellCentre(g_, cellOf_[a]);
                const double offX = ax - w / 2.0, offY = ay - h / 2.0;
                const double wj = islandWidth(g_, islands_[j]), hj = islandHeight(g_, islands_[j]);
                const double jx = centres_[j].first - wj / 2.0, jy = centres_[j].second - hj / 2.0;
                const auto [bx, by] = cellCentre(g_, cellOf_[b]);
                const double px = jx + bx, py = jy + by;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        if (dx != 0 || dy != 0) places.push_back({px + dx * g_.pitchX - offX, py + dy * g_.pitchY - offY});
                for (int along = -2; along <= 2; ++along) {
                    const double levelY = py - offY + along * g_.pitchY, levelX = px - offX + along * g_.pitchX;
                    places.push_back({jx - kIslandGap - w / 2.0, levelY});
                    places.push_back({jx + wj + kIslandGap + w / 2.0, levelY});
                    places.push_back({levelX, jy - kIslandGap - h / 2.0});
                    places.push_back({levelX, jy + hj + kIslandGap + h / 2.0});
                }
            }
        }
        return places;
    }

    const CardGeometry& g_;
    const std::vector<Island>& islands_;
    std::vector<std::pair<double, double>>& centres_;
    const std::array<int, kMaxBoards>& islandOf_;
    const std::map<std::pair<int, int>, int>& pairs_;
    long long work_;
    long long perLayout_;
    std::map<int, IslandCell> cellOf_;
};

// The starts tried, the layout that costs least kept: stress majorization
// and Kamada-Kawai, each from a regular start and from fixed random seeds,
// so that the same world always gives the same page.
constexpr Trial kTrials[] = {{"regular", "major", false}, {"regular", "KK", false}, {"random1", "major", false},
                             {"random1", "KK", false},     {"random2", "major", false}, {"random2", "KK", false},
                             {"random3", "major", false},  {"random3", "KK", false},    {"random1", "major", true},
                             {"random1", "KK", true},      {"random2", "major", true},  {"random2", "KK", true}};

// Each start is a Graphviz layout of every board, whose cost grows with the
// square of the boards: the starts are tried in the order above until they
// have cost this many pairs of boards, so that a world of few boards tries
// them all and one of 101 the first five.
constexpr long long kTrialWork = 52'000;

// The work allowed to settle each start, and the cheapest once more with
// islands making way (Settler), a few milliseconds each.
constexpr long long kSettleWork = 100'000;
constexpr long long kSettleAsideWork = 1'000'000;

// A card where it stands on the page.
struct CardBox {
    double left, top, right, bottom;
    Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

double distance(Point a, Point z) { return std::hypot(a.first - z.first, a.second - z.second); }

// Where the way from a card's middle towards `to` leaves the card.
Point leaveCard(const CardBox& box, Point to) {
    const Point from = box.centre();
    const double dx = to.first - from.first, dy = to.second - from.second;
    double t = 1;
    if (dx > 0) t = std::min(t, (box.right - from.first) / dx);
    if (dx < 0) t = std::min(t, (box.left - from.first) / dx);
    if (dy > 0) t = std::min(t, (box.bottom - from.second) / dy);
    if (dy < 0) t = std::min(t, (box.top - from.second) / dy);
    return {from.first + t * dx, from.second + t * dy};
}

// The line between the cards `from` and `to` of `boxes`, as cubic Bezier
// pieces (a start point, then three points a piece) from the edge of one
// card to the edge of the other. It starts straight from middle to middle;
// each card in its way (the first met, along the line) bends it at the
// corner of the gap round that card that keeps the way shortest, the gap
// being half the one between neighbouring cards, so that bends stand in the
// lanes between cards. At most a few bends: past them the line crosses what
// it still meets. The pieces run smoothly through the bends. Every card is
// tried against every piece of the line: a world has at most 101 cards, and
// the bends make a handful of pieces, so even the 5 050 pairs of boards a
// world can join take a few million tests.
std::vector<Point> routeBetween(const std::vector<CardBox>& boxes, std::size_t from, std::size_t to) {
    constexpr int kBends = 8;
    constexpr double kClearance = kGap / 2.0;
    std::vector<Point> way = {boxes[from].centre(), boxes[to].centre()};
    const auto meets = [&](Point a, Point z, std::size_t k, double inset) {
        const CardBox& b = boxes[k];
        return segmentEntry(a, z, b.left + inset, b.top + inset, b.right - inset, b.bottom - inset) >= 0;
    };
    for (int bend = 0; bend < kBends; ++bend) {
        // The first card in the way of the first piece that meets one.
        std::size_t piece = 0, card = boxes.size();
        for (; piece + 1 < way.size() && card == boxes.size(); ++piece) {
            double first = 2;
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                if (k == from || k == to) continue;
                const CardBox& b = boxes[k];
                const double t = segmentEntry(way[piece], way[piece + 1], b.left, b.top, b.right, b.bottom);
                if (t >= 0 && t < first) {
                    first = t;
                    card = k;
                }
            }
        }
        if (card == boxes.size()) break;
        --piece;
        const Point a = way[piece], z = way[piece + 1];
        const CardBox& b = boxes[card];
        Point best{};
        double bestCost = std::numeric_limits<double>::max();
        for (const Point& corner : {Point{b.left - kClearance, b.top - kClearance}, Point{b.right + kClearance, b.top - kClearance},
                                   Point{b.left - kClearance, b.bottom + kClearance},
                                   Point{b.right + kClearance, b.bottom + kClearance}}) {
            // A corner seen past the card itself costs more than any way round it.
            const double blocked = (meets(a, corner, card, 1) ? 1 : 0) + (meets(corner, z, card, 1) ? 1 : 0);
            const double cost = distance(a, corner) + distance(corner, z) + blocked * 1e7;
            if (cost < bestCost) {
                bestCost = cost;
                best = corner;
            }
        }
        way.insert(way.begin() + static_cast<std::ptrdiff_t>(piece) + 1, best);
    }
    way.front() = leaveCard(boxes[from], way[1]);
    way.back() = leaveCard(boxes[to], way[way.size() - 2]);

    // Through each bend the line runs on in the direction from the point
    // before it to the point after it, for a short way only, so that it
    // rounds the bend and stays in the lane.
    constexpr double kRound = 24;
    const auto toward = [](Point start, Point end, double length) {
        const double d = distance(start, end);
        return d > 0 ? Point{(end.first - start.first) / d * length, (end.second - start.second) / d * length} : Point{0, 0};
    };
    std::vector<Point> points = {way.front()};
    for (std::size_t i = 0; i + 1 < way.size(); ++i) {
        const Point before = way[i == 0 ? 0 : i - 1], p = way[i], q = way[i + 1], after = way[std::min(i + 2, way.size() - 1)];
        const double reach = std::min(kRound, distance(p, q) / 3);
        const Point out = toward(before, q, reach), in = toward(p, after, reach);
        points.push_back({p.first + out.first, p.second + out.second});
        points.push_back({q.first - in.first, q.second - in.second});
        points.push_back(q);
    }
    return points;
}

}  // namespace

AtlasLayout layoutAtlas(const std::vector<Island>& islands, const std::vector<Passage>& passages,
                        const atlas::CardGeometry& g) {
    AtlasLayout result;
    if (islands.empty()) {
        result.width = result.height = 2 * kMargin;
        return result;
    }
    std::array<int, kMaxBoards> islandOf{};
    islandOf.fill(-1);
    for (std::size_t i = 0; i < islands.size(); ++i)
        for (const IslandCell& cell : islands[i].cells)
            if (cell.board >= 0 && cell.board < kMaxBoards) islandOf[static_cast<std::size_t>(cell.board)] = static_cast<int>(i);
    const auto placed = [&](int board) { return board >= 0 && board < kMaxBoards && islandOf[static_cast<std::size_t>(board)] >= 0; };

    // One route for each pair of boards that passages join, either way.
    std::map<std::pair<int, int>, PassageRoute> pairs;
    std::map<std::pair<int, int>, int> passageCount;
    for (const Passage& passage : passages) {
        if (passage.board == passage.to || !placed(passage.board) || !placed(passage.to)) continue;
        const int a = std::min(passage.board, passage.to), b = std::max(passage.board, passage.to);
        PassageRoute& route = pairs[{a, b}];
        route.a = a;
        route.b = b;
        (passage.board == a ? route.ab : route.ba) = true;
        ++passageCount[{a, b}];
    }
    std::vector<std::pair<int, int>> joined;
    for (const auto& [key, route] : pairs)
        if (islandOf[static_cast<std::size_t>(key.first)] != islandOf[static_cast<std::size_t>(key.second)]) joined.push_back(key);

    Context context;
    std::vector<std::pair<double, double>> centres;
    double best = std::numeric_limits<double>::max();
    std::size_t boards = 0;
    for (const Island& island : islands) boards += island.cells.size();
    const long long trialCost = static_cast<long long>(boards * boards);
    long long trialWork = kTrialWork;
    for (const Trial& trial : kTrials) {
        if (trialWork < trialCost && trialWork < kTrialWork) break;  // the first start is always tried
        trialWork -= trialCost;
        std::vector<std::pair<double, double>> tried = placeIslands(context.gvc, g, islands, joined, trial);
        Settler(g, islands, tried, islandOf, passageCount, kSettleWork).run(false);
        const double cost = layoutCost(g, islands, tried, passageCount);
        if (cost < best) {
            best = cost;
            centres = std::move(tried);
        }
        if (joined.empty()) break;  // nothing to choose between
    }
    // The cheapest start settled once more, islands now making way for each other.
    if (!joined.empty()) Settler(g, islands, centres, islandOf, passageCount, kSettleAsideWork).run(true);

    // The page: every island inside the margin, the top-left one at the margin.
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    for (std::size_t i = 0; i < islands.size(); ++i) {
        left = std::min(left, centres[i].first - islandWidth(g, islands[i]) / 2.0);
        top = std::min(top, centres[i].second - islandHeight(g, islands[i]) / 2.0);
        right = std::max(right, centres[i].first + islandWidth(g, islands[i]) / 2.0);
        bottom = std::max(bottom, centres[i].second + islandHeight(g, islands[i]) / 2.0);
    }
    for (std::size_t i = 0; i < islands.size(); ++i)
        result.islandOrigin.push_back({static_cast<int>(std::lround(centres[i].first - islandWidth(g, islands[i]) / 2.0 - left)) + kMargin,
                                       static_cast<int>(std::lround(centres[i].second - islandHeight(g, islands[i]) / 2.0 - top)) + kMargin});
    result.width = static_cast<int>(std::lround(right - left)) + 2 * kMargin;
    result.height = static_cast<int>(std::lround(bottom - top)) + 2 * kMargin;

    // The routes: each pair of boards one line, bent around the cards in its way.
    std::vector<CardBox> boxes;
    std::array<int, kMaxBoards> boxOf{};
    for (std::size_t i = 0; i < islands.size(); ++i)
        for (const IslandCell& cell : islands[i].cells) {
            const auto [cx, cy] = cellCentre(g, cell);
            const double x = result.islandOrigin[i].first + cx, y = result.islandOrigin[i].second + cy;
            boxOf[static_cast<std::size_t>(cell.board)] = static_cast<int>(boxes.size());
            boxes.push_back({x - g.cardWidth / 2.0, y - g.cardHeight / 2.0, x + g.cardWidth / 2.0, y + g.cardHeight / 2.0});
        }
    for (auto& [key, route] : pairs) {
        route.points = routeBetween(boxes, static_cast<std::size_t>(boxOf[static_cast<std::size_t>(key.first)]),
                                    static_cast<std::size_t>(boxOf[static_cast<std::size_t>(key.second)]));
        result.routes.push_back(std::move(route));
    }
    return result;
}

}  // namespace ba
