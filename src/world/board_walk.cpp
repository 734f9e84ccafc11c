#include "world/board_walk.h"

#include <array>
#include <optional>
#include <limits>

#include "world/passage_landing.h"

namespace ba {

namespace {

using namespace walk_reason;

constexpr TileEffect kFloor{WalkTile::Floor, 0};
constexpr TileEffect kPort{WalkTile::Port, 0};
constexpr TileEffect kWall{WalkTile::Wall, 0};
constexpr TileEffect gate(WalkReasons reason) { return {WalkTile::Gate, reason}; }

namespace el = element;
namespace se = super_element;

// ZZT's elements. From the element reference: items, forest and fake walls
// are walked over; a bullet or a star is a projectile that hurts but does
// not stop the player; the spinning gun is an indestructible turret, and the
// blink wall itself never opens (its rays come and go).
constexpr std::array<TileEffect, kElementCount> kZztEffects = [] {
    std::array<TileEffect, kElementCount> t{};
    t.fill(kWall);
    for (int e : {el::Empty, el::Player, el::Ammo, el::Torch, el::Gem, el::Key, el::Scroll, el::Energizer, el::Star,
                  el::Bullet, el::Forest, el::FakeWall})
        t[e] = kFloor;
    t[el::Passage] = kPort;
    t[el::BreakableWall] = gate(kBreakable);
    for (int e : {el::Bomb, el::Boulder, el::SliderNorthSouth, el::SliderEastWest}) t[e] = gate(kPush);
    for (int e : {el::Bear, el::Ruffian, el::Slime, el::Shark, el::Lion, el::Tiger, el::Head, el::Segment})
        t[e] = gate(kCreature);
    for (int e : {el::Object, el::Pusher}) t[e] = gate(kObject);
    for (int e : {el::HorizontalRay, el::VerticalRay}) t[e] = gate(kBlink);  // the blink wall's rays
    t[el::Transporter] = gate(kTransporter);
    return t;
}();

// Super ZZT's elements: ZZT's where it kept them (no torch, star, bullet,
// shark, rays at their ZZT numbers; lava where water was), then its own:
// floor, the water currents that carry the player, webs walked over as
// floor, rotons, dragon pups, pairers and spiders fought, the stone of
// power, and its bullet, star and rays at new numbers.
constexpr std::array<TileEffect, kSuperElementCount> kSuperEffects = [] {
    std::array<TileEffect, kSuperElementCount> t{};
    t.fill(kWall);
    for (int e : {el::Empty, el::Player, el::Ammo, el::Gem, el::Key, el::Scroll, el::Energizer, el::Forest, el::FakeWall})
        t[e] = kFloor;
    for (int e : {se::Floor, se::WaterNorth, se::WaterSouth, se::WaterWest, se::WaterEast, se::Web, se::Stone, se::Bullet,
                  se::Star})
        t[e] = kFloor;
    t[el::Passage] = kPort;
    t[el::BreakableWall] = gate(kBreakable);
    for (int e : {el::Bomb, el::Boulder, el::SliderNorthSouth, el::SliderEastWest}) t[e] = gate(kPush);
    for (int e : {el::Bear, el::Ruffian, el::Slime, el::Lion, el::Tiger, el::Head, el::Segment, se::Roton, se::DragonPup,
                  se::Pairer, se::Spider})
        t[e] = gate(kCreature);
    for (int e : {el::Object, el::Pusher}) t[e] = gate(kObject);
    for (int e : {se::HorizontalRay, se::VerticalRay}) t[e] = gate(kBlink);
    t[el::Transporter] = gate(kTransporter);
    return t;
}();

constexpr std::array<std::string_view, 8> kColourNames = {"black", "blue", "green", "cyan", "red", "purple", "yellow", "white"};
constexpr std::array<std::string_view, 8> kDoorNames = {"black door", "blue door",   "green door",  "cyan door",
                                                        "red door",   "purple door", "yellow door", "white door"};

constexpr int kUnreached = std::numeric_limits<int>::max();

}  // namespace

TileEffect tileEffect(WorldFormat format, Tile tile) {
    if (tile.element == element::Door) return gate(door((tile.colour >> 4) & 7));
    if (format == WorldFormat::Super) return tile.element < kSuperEffects.size() ? kSuperEffects[tile.element] : kWall;
    return tile.element < kZztEffects.size() ? kZztEffects[tile.element] : kWall;
}

std::string_view keyColourName(int colourIndex) { return kColourNames[static_cast<std::size_t>(colourIndex & 7)]; }

std::vector<std::string_view> walkReasonNames(WalkReasons reasons) {
    std::vector<std::string_view> names;
    for (int c = 1; c <= 8; ++c)
        if (reasons & door(c)) names.push_back(kDoorNames[static_cast<std::size_t>(c & 7)]);
    if (reasons & kBreakable) names.push_back("breakable");
    if (reasons & kPush) names.push_back("push");
    if (reasons & kCreature) names.push_back("creature");
    if (reasons & kObject) names.push_back("object");
    if (reasons & kBlink) names.push_back("blink");
    if (reasons & kTransporter) names.push_back("transporter");
    return names;
}

std::string walkReasonText(WalkReasons reasons) {
    std::string text;
    for (std::string_view name : walkReasonNames(reasons)) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

std::string_view linkStateName(LinkState state) {
    switch (state) {
        case LinkState::Open: return "open";
        case LinkState::Behind: return "behind";
        case LinkState::WalledOff: return "walled-off";
    }
    return "walled-off";
}

std::string linkStateWords(LinkState state, WalkReasons reasons) {
    switch (state) {
        case LinkState::Open: return "open";
        case LinkState::Behind: return "behind " + walkReasonText(reasons);
        case LinkState::WalledOff: return "walled off";
    }
    return "walled off";
}

std::string_view boardReachName(BoardReach reach) {
    switch (reach) {
        case BoardReach::Walkable: return "walkable";
        case BoardReach::Behind: return "behind";
        case BoardReach::WalledOff: return "walled-off";
        case BoardReach::Unreachable: return "unreachable";
    }
    return "unreachable";
}

BoardWalk walkBoard(const BoardTable& table, const WorldContents& contents, const WorldLinks& links, int board) {
    BoardWalk walk;
    const BoardContents* here = contents.board(board);
    if (here == nullptr) return walk;
    const int width = here->width();
    const int height = here->height();
    const std::size_t tiles = here->tiles.size();
    std::vector<TileEffect> effect(tiles);
    for (std::size_t i = 0; i < tiles; ++i) effect[i] = tileEffect(here->format, here->tiles[i]);

    // Entries, marked on the board.
    std::vector<bool> entry(tiles, false);
    auto enter = [&](int x, int y) {
        if (!here->onBoard(x, y)) return;
        const std::size_t i = here->tileIndex(x, y);
        if (effect[i].kind == WalkTile::Floor || effect[i].kind == WalkTile::Port) entry[i] = true;
    };
    auto enterEdge = [&](LinkVia edge) {
        if (edge == LinkVia::North || edge == LinkVia::South) {
            const int y = edge == LinkVia::North ? 1 : height;
            for (int x = 1; x <= width; ++x) enter(x, y);
        } else {
            const int x = edge == LinkVia::West ? 1 : width;
            for (int y = 1; y <= height; ++y) enter(x, y);
        }
    };
    if (!here->objects.empty()) {
        // The player's own tile is an entry whatever it stands on.
        const BoardObject& player = here->objects.front();
        if (here->onBoard(player.x, player.y)) entry[here->tileIndex(player.x, player.y)] = true;
    }
    // Another board's exit north leads onto this board's bottom row, and so
    // on. An exit to the board itself (a wrap) brings the player round only
    // from where the walk reaches its edge: `wraps`, walked below.
    const int count = table.count();
    std::array<bool, 4> wraps{};
    for (int from = 0; from < count; ++from)
        for (std::size_t d = 0; d < 4; ++d) {
            if (table.boards[static_cast<std::size_t>(from)].exits[d] != board || board == 0) continue;
            if (from == board)
                wraps[d] = true;
            else
                enterEdge(static_cast<LinkVia>(kOpposite[d]));
        }
    // Where another board's passages land; a passage of this board to itself
    // moves the player from its tile to where it lands (`moves`).
    std::optional<std::array<PassageLanding, 256>> landings;  // looked for once, when a passage leads here
    std::vector<std::pair<std::size_t, std::size_t>> moves;   // passage tile, landing tile
    for (const Passage& passage : links.passages) {
        if (passage.to != board) continue;
        const BoardContents* from = contents.board(passage.board);
        if (from == nullptr || !from->onBoard(passage.x, passage.y)) continue;
        if (!landings) landings = passageLandings(*here);
        const PassageLanding& landing = (*landings)[from->tile(passage.x, passage.y).colour];
        if (landing.kind == LandingKind::Nowhere) continue;
        if (passage.board == board)
            moves.push_back({here->tileIndex(passage.x, passage.y), here->tileIndex(landing.x, landing.y)});
        else
            entry[here->tileIndex(landing.x, landing.y)] = true;
    }

    // The fewest gates to each tile (0-1 breadth first), with the reasons met
    // on the way that reached it first. A port is reached but not walked on
    // from, unless the player arrives on it.
    std::vector<int> gates(tiles, kUnreached);
    std::vector<WalkReasons> reasons(tiles, 0);
    // Level by level: `level` holds the tiles reached past `cost` gates still
    // to walk on from, `further` those one gate further.
    std::vector<std::size_t> level, further;
    level.reserve(tiles);
    further.reserve(tiles);
    for (std::size_t i = 0; i < tiles; ++i) {
        if (!entry[i]) continue;
        gates[i] = 0;
        level.push_back(i);
        walk.entries.push_back({static_cast<std::uint8_t>(i % static_cast<std::size_t>(width) + 1),
                                static_cast<std::uint8_t>(i / static_cast<std::size_t>(width) + 1)});
    }
    std::vector<bool> done(tiles, false);
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    // Arriving somewhere within the board, past as many gates as the way there.
    auto arrive = [&](std::size_t i, int cost, WalkReasons why, std::vector<std::size_t>& into) {
        const WalkTile kind = effect[i].kind;
        if ((kind != WalkTile::Floor && kind != WalkTile::Port) || cost >= gates[i]) return;
        gates[i] = cost;
        reasons[i] = why;
        entry[i] = entry[i] || kind == WalkTile::Port;  // the player stands on it and can step off
        into.push_back(i);
    };
    std::array<bool, 4> wrapped{};
    for (int cost = 0; !level.empty(); ++cost) {
        while (!level.empty()) {
            const std::size_t at = level.back();
            level.pop_back();
            if (done[at] || gates[at] != cost) continue;
            done[at] = true;
            const std::size_t x = at % w;
            const std::size_t y = at / w;
            if (effect[at].kind == WalkTile::Port && !entry[at]) {
                // Stepped onto: a passage to the board itself moves the player on.
                for (const auto& [tile, landing] : moves)
                    if (tile == at) arrive(landing, cost, reasons[at], level);
                continue;
            }
            // On an edge that wraps round: onto the opposite edge.
            const std::array<bool, 4> onEdge = {y == 0, y + 1 == h, x == 0, x + 1 == w};
            for (std::size_t d = 0; d < 4; ++d) {
                if (!wraps[d] || !onEdge[d] || wrapped[d]) continue;
                wrapped[d] = true;
                const std::size_t opposite = static_cast<std::size_t>(kOpposite[d]);
                if (opposite < 2) {
                    const std::size_t row = opposite == 0 ? 0 : h - 1;
                    for (std::size_t c = 0; c < w; ++c) arrive(row * w + c, cost, reasons[at], level);
                } else {
                    const std::size_t column = opposite == 2 ? 0 : w - 1;
                    for (std::size_t r = 0; r < h; ++r) arrive(r * w + column, cost, reasons[at], level);
                }
            }
            std::array<std::size_t, 4> around{};
            int n = 0;
            if (at >= w) around[static_cast<std::size_t>(n++)] = at - w;
            if (at + w < tiles) around[static_cast<std::size_t>(n++)] = at + w;
            if (x > 0) around[static_cast<std::size_t>(n++)] = at - 1;
            if (x + 1 < w) around[static_cast<std::size_t>(n++)] = at + 1;
            for (int k = 0; k < n; ++k) {
                const std::size_t next = around[static_cast<std::size_t>(k)];
                const TileEffect& e = effect[next];
                if (e.kind == WalkTile::Wall) continue;
                const bool gate = e.kind == WalkTile::Gate;
                const int reach = cost + (gate ? 1 : 0);
                if (reach >= gates[next]) continue;
                gates[next] = reach;
                reasons[next] = reasons[at] | e.reason;
                (gate ? further : level).push_back(next);
            }
        }
        level.swap(further);
    }

    walk.reach.assign(tiles, TileReach::None);
    for (std::size_t i = 0; i < tiles; ++i)
        if (gates[i] != kUnreached) walk.reach[i] = gates[i] == 0 ? TileReach::Open : TileReach::Behind;

    auto linkFrom = [](LinkVia via, int to, int best, WalkReasons why, std::uint8_t x = 0, std::uint8_t y = 0) {
        WalkLink link{.via = via, .to = to, .x = x, .y = y};
        if (best == kUnreached) return link;
        link.state = best == 0 ? LinkState::Open : LinkState::Behind;
        link.reasons = best == 0 ? 0 : why;
        link.gates = best;
        return link;
    };
    // An exit is taken from a tile on its edge that the player stands on.
    auto standsOn = [&](std::size_t i) { return done[i] && (effect[i].kind != WalkTile::Port || entry[i]); };
    const std::array<std::int16_t, 4>& exits = table.boards[static_cast<std::size_t>(board)].exits;
    for (std::size_t d = 0; d < 4; ++d) {
        if (exits[d] == 0) continue;
        int best = kUnreached;
        WalkReasons why = 0;
        auto consider = [&](int x, int y) {
            const std::size_t i = here->tileIndex(x, y);
            if (standsOn(i) && gates[i] < best) {
                best = gates[i];
                why = reasons[i];
            }
        };
        if (d < 2) {
            for (int x = 1; x <= width; ++x) consider(x, d == 0 ? 1 : height);
        } else {
            for (int y = 1; y <= height; ++y) consider(d == 2 ? 1 : width, y);
        }
        walk.links.push_back(linkFrom(static_cast<LinkVia>(d), exits[d], best, why));
    }
    for (const Passage& passage : links.passages) {
        if (passage.board != board) continue;
        int best = kUnreached;
        WalkReasons why = 0;
        if (here->onBoard(passage.x, passage.y)) {
            const std::size_t i = here->tileIndex(passage.x, passage.y);
            best = gates[i];
            why = reasons[i];
        }
        walk.links.push_back(linkFrom(LinkVia::Passage, passage.to, best, why, passage.x, passage.y));
    }
    return walk;
}

const WalkLink* walkOf(const WorldWalk& walk, int from, LinkVia via, std::uint8_t x, std::uint8_t y) {
    if (from < 0 || static_cast<std::size_t>(from) >= walk.boards.size()) return nullptr;
    for (const WalkLink& link : walk.boards[static_cast<std::size_t>(from)].links)
        if (link.via == via && (via != LinkVia::Passage || (link.x == x && link.y == y))) return &link;
    return nullptr;
}

const KeyPlace* keyFor(const WorldWalk& walk, int colour, int board) {
    const KeyPlace* first = nullptr;
    for (const KeyPlace& key : walk.keys) {
        if (key.colour != colour) continue;
        if (key.board == board) return &key;
        if (first == nullptr) first = &key;
    }
    return first;
}

std::string keyHint(const WorldWalk& walk, WalkReasons reasons, int board) {
    for (int c = 1; c <= 7; ++c) {
        if ((reasons & door(c)) == 0) continue;
        const KeyPlace* key = keyFor(walk, c, board);
        if (key == nullptr) return "no " + std::string(keyColourName(c)) + " key";
        if (key->board == board) return "key at " + std::to_string(key->x) + "," + std::to_string(key->y);
        return "key on board " + std::to_string(key->board);
    }
    return {};
}

WorldWalk walkWorld(const BoardTable& table, const WorldContents& contents, const WorldLinks& links) {
    WorldWalk world;
    const int count = static_cast<int>(contents.boards.size());
    world.boards.reserve(contents.boards.size());
    for (int b = 0; b < count; ++b) world.boards.push_back(walkBoard(table, contents, links, b));
    world.reached.assign(contents.boards.size(), BoardReach::Unreachable);
    world.reachedReasons.assign(contents.boards.size(), 0);

    // Rounds: open links only, then behind ones too, then walled-off ones too;
    // a board keeps the first round that reaches it.
    std::vector<bool> seen(contents.boards.size(), false);
    std::vector<int> frontier;
    if (links.startInWorld && links.startBoard >= 0 && links.startBoard < count) {
        seen[static_cast<std::size_t>(links.startBoard)] = true;
        world.reached[static_cast<std::size_t>(links.startBoard)] = BoardReach::Walkable;
        frontier.push_back(links.startBoard);
    }
    constexpr std::array<BoardReach, 3> kRounds = {BoardReach::Walkable, BoardReach::Behind, BoardReach::WalledOff};
    std::vector<int> all = frontier;
    for (std::size_t round = 0; round < kRounds.size(); ++round) {
        std::vector<int> queue = all;  // every board reached so far walks on with this round's links
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const int from = queue[q];
            for (const WalkLink& link : world.boards[static_cast<std::size_t>(from)].links) {
                if (static_cast<std::size_t>(link.state) > round) continue;
                if (link.to < 0 || link.to >= count || seen[static_cast<std::size_t>(link.to)]) continue;
                seen[static_cast<std::size_t>(link.to)] = true;
                world.reached[static_cast<std::size_t>(link.to)] = kRounds[round];
                world.reachedReasons[static_cast<std::size_t>(link.to)] =
                    round == 0 ? 0 : static_cast<WalkReasons>(world.reachedReasons[static_cast<std::size_t>(from)] | link.reasons);
                queue.push_back(link.to);
                all.push_back(link.to);
            }
        }
    }
    if (count > 0 && !seen[0]) world.reached[0] = BoardReach::Walkable;  // the title screen

    for (int b = 0; b < count; ++b) {
        const BoardContents& board = contents.boards[static_cast<std::size_t>(b)];
        for (int y = 1; y <= board.height(); ++y)
            for (int x = 1; x <= board.width(); ++x) {
                const Tile& tile = board.tile(x, y);
                if (tile.element != element::Key || (tile.colour & 7) == 0) continue;
                world.keys.push_back({tile.colour & 7, b, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
            }
    }
    return world;
}

}  // namespace ba
