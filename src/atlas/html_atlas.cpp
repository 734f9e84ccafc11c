#include "atlas/html_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <vector>

#include "atlas/atlas_geometry.h"
#include "atlas/atlas_layout.h"
#include "atlas/atlas_page_assets.h"
#include "text/html_text.h"
#include "outputs/json_fields.h"
#include "outputs/output_errors.h"
#include "world/passage_landing.h"
#include "world/world_title.h"
#include "display/board_picture.h"
#include "display/element_table.h"
#include "console/vga_palette.h"

namespace ba {

atlas::CardGeometry cardsOf(const AtlasWorld& world) {
    const FormatDescription& format = describe(world.table.format);
    return atlas::cardGeometry(format.boardWidth, format.boardHeight);
}

namespace {

PageLayout placeCards(const std::vector<AtlasMap>& maps, const std::vector<Passage>& passages,
                      const atlas::CardGeometry& cards) {
    using namespace atlas;
    AtlasLayout placed = layoutAtlas(maps, passages, cards);
    PageLayout layout;
    layout.mapOrigin = std::move(placed.islandOrigin);
    layout.routes = std::move(placed.routes);
    layout.width = placed.width;
    layout.height = placed.height;
    for (std::size_t m = 0; m < maps.size(); ++m) {
        const auto [left, top] = layout.mapOrigin[m];
        for (const AtlasCell& cell : maps[m].cells) {
            if (cell.board < 0 || cell.board >= kMaxBoards) continue;
            layout.cards[static_cast<std::size_t>(cell.board)] = {
                static_cast<int>(m), left + cell.column * cards.pitchX, top + kMapLabel + cell.row * cards.pitchY};
        }
    }
    return layout;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// `bytes` in base64, padded with "=" to whole groups of four.
void appendBase64(std::string& out, std::string_view bytes) {
    const auto byteAt = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])); };
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t group = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
        out += kBase64[group >> 18 & 63];
        out += kBase64[group >> 12 & 63];
        out += kBase64[group >> 6 & 63];
        out += kBase64[group & 63];
    }
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const std::uint32_t group = byteAt(i) << 16 | (two ? byteAt(i + 1) << 8 : 0);
        out += kBase64[group >> 18 & 63];
        out += kBase64[group >> 12 & 63];
        out += two ? kBase64[group >> 6 & 63] : '=';
        out += '=';
    }
}

// The picture as base64 of (character, attribute) pairs, row by row.
void appendPictureBase64(std::string& out, const BoardPicture& picture) {
    std::string bytes(picture.cells.size() * 2, '\0');
    for (std::size_t i = 0; i < picture.cells.size(); ++i) {
        bytes[2 * i] = static_cast<char>(picture[i].character);
        bytes[2 * i + 1] = static_cast<char>(picture[i].attribute);
    }
    appendBase64(out, bytes);
}

// `rgb` as a JSON string "#rrggbb".
void appendHexColour(std::string& out, Rgb rgb) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\"#";
    for (const std::uint8_t part : {rgb.red, rgb.green, rgb.blue}) {
        out += kHex[part >> 4];
        out += kHex[part & 15];
    }
    out += '"';
}

std::string_view boardName(const AtlasWorld& world, int board) {
    return world.table.boards[static_cast<std::size_t>(board)].name;
}

// "#7 Name" as HTML, linked to the board's card; a board the world lacks as plain "board 7".
void appendBoardLink(std::string& out, const AtlasWorld& world, int board) {
    if (!world.table.has(board)) {
        appendInt(out, "<span class=\"nob\">board ", board);
        out += "</span>";
        return;
    }
    appendInt(out, "<a class=\"go\" data-go=\"", board);
    appendInt(out, "\"><span class=\"no\">#", board);
    out += "</span> ";
    appendHtmlCp437(out, boardName(world, board));
    out += "</a>";
}

// ": 3 boards", ": 1 board".
void appendBoardCount(std::string& out, std::size_t count) {
    appendInt(out, ": ", static_cast<long long>(count));
    out += count == 1 ? " board" : " boards";
}

// Where a link leaves its board: "passage at (x, y)" or "north exit".
void appendLinkPlace(std::string& out, LinkVia via, int x, int y) {
    if (via == LinkVia::Passage) {
        appendInt(out, "passage at (", x);
        appendInt(out, ", ", y);
        out += ")";
    } else {
        out += linkViaName(via);
        out += " exit";
    }
}

void appendFault(std::string& out, const AtlasWorld& world, const LinkFault& fault) {
    out += "<li class=\"fault k-";
    out += linkFaultName(fault.kind);
    appendInt(out, "\" data-go=\"", fault.board);
    out += "\"><span class=\"kind\">";
    out += linkFaultName(fault.kind);
    out += "</span> ";
    appendBoardLink(out, world, fault.board);
    out += ": ";
    appendLinkPlace(out, fault.via, fault.x, fault.y);
    out += " to ";
    switch (fault.kind) {
        case LinkFaultKind::OneWay:
            appendBoardLink(out, world, fault.to);
            out += ", which does not lead back";
            break;
        case LinkFaultKind::MissingBoard:
            appendInt(out, "board ", fault.to);
            out += ", which the world lacks";
            break;
        case LinkFaultKind::PlacedApart:
            appendBoardLink(out, world, fault.to);
            out += ", which the map places elsewhere";
            break;
    }
    out += "</li>";
}

// A link to its own board, which is no fault: what it does.
void appendWrap(std::string& out, const AtlasWorld& world, const LinkWrap& wrap) {
    appendInt(out, "<li class=\"wrap\" data-go=\"", wrap.board);
    out += "\">";
    appendBoardLink(out, world, wrap.board);
    out += ": ";
    appendLinkPlace(out, wrap.via, wrap.x, wrap.y);
    out += wrap.via == LinkVia::Passage ? " to the board itself: the player moves within it"
                                        : " to the board itself: the board wraps around";
    out += "</li>";
}

void appendReport(std::string& out, const AtlasWorld& world) {
    const int count = world.table.count();
    appendInt(out, "<section id=\"report\"><h2>World report</h2><p class=\"reach\">Reachable <b>", static_cast<long long>(world.links.reachable.size()));
    appendInt(out, "</b> of <b>", count);
    out += "</b> boards from the start board ";
    if (world.table.has(world.startBoard)) {
        appendBoardLink(out, world, world.startBoard);
    } else {
        appendInt(out, "<span class=\"nob\">", world.startBoard);
        out += " (not a board of the world)</span>";
    }
    out += "</p>";

    appendInt(out, "<h3>Unreachable boards <span class=\"count\">", static_cast<long long>(world.links.unreachable.size()));
    out += "</span></h3><ul id=\"unreachable\">";
    for (const int board : world.links.unreachable) {
        appendInt(out, "<li data-go=\"", board);
        out += "\">";
        appendBoardLink(out, world, board);
        out += "</li>";
    }
    if (world.links.unreachable.empty()) out += "<li class=\"none\">none</li>";
    out += "</ul>";

    appendInt(out, "<h3>Link faults <span class=\"count\">", static_cast<long long>(world.links.faults.size()));
    out += "</span></h3><ul id=\"faults\">";
    for (const LinkFault& fault : world.links.faults) appendFault(out, world, fault);
    if (world.links.faults.empty()) out += "<li class=\"none\">none</li>";
    out += "</ul>";

    // Links to their own board are the author's intent, apart from the faults.
    if (!world.links.wraps.empty()) {
        appendInt(out, "<h3>Links to their own board <span class=\"count\">",
                  static_cast<long long>(world.links.wraps.size()));
        out += "</span></h3><ul id=\"wraps\">";
        for (const LinkWrap& wrap : world.links.wraps) appendWrap(out, world, wrap);
        out += "</ul>";
    }

    int damaged = 0;
    std::string damageList;
    for (std::size_t b = 0; b < world.contents.boards.size() && static_cast<int>(b) < count; ++b) {
        const auto& damage = world.contents.boards[b].damage;
        if (!damage) continue;
        ++damaged;
        appendInt(damageList, "<li class=\"damaged\" data-go=\"", static_cast<long long>(b));
        damageList += "\">";
        appendBoardLink(damageList, world, static_cast<int>(b));
        appendInt(damageList, ": at offset ", damage->offset);
        damageList += ", ";
        appendHtmlCp437(damageList, damage->reason);
        damageList += "</li>";
    }
    appendInt(out, "<h3>Damaged boards <span class=\"count\">", damaged);
    out += "</span></h3><ul id=\"damaged\">";
    out += damaged == 0 ? "<li class=\"none\">none</li>" : damageList;
    out += "</ul>";

    appendInt(out, "<h3>Maps <span class=\"count\">", static_cast<long long>(world.maps.size()));
    out += "</span></h3><ul id=\"maps\">";
    for (std::size_t m = 0; m < world.maps.size(); ++m) {
        const AtlasMap& map = world.maps[m];
        appendInt(out, "<li data-go=\"", map.start);
        appendInt(out, "\">Map ", static_cast<long long>(m + 1));
        appendBoardCount(out, map.cells.size());
        const auto missing = std::count_if(map.cells.begin(), map.cells.end(),
                                           [&](const AtlasCell& cell) { return !world.table.has(cell.board); });
        if (missing > 0) {
            appendInt(out, ", ", static_cast<long long>(missing));
            out += " missing";
        }
        out += " from ";
        appendBoardLink(out, world, map.start);
        out += "</li>";
    }
    out += "</ul></section>";
}

void appendCard(std::string& out, const AtlasWorld& world, int board, const CardPosition& card) {
    const bool real = world.table.has(board);
    const bool unreachable = std::binary_search(world.links.unreachable.begin(), world.links.unreachable.end(), board);
    const BoardContents* read = world.contents.board(board);
    const bool damaged = real && read != nullptr && read->damage.has_value();
    out += "<div class=\"board";
    if (!real) out += " ghost";
    if (unreachable) out += " unreachable";
    if (damaged) out += " damaged";
    if (board == world.startBoard) out += " start";
    appendInt(out, "\" id=\"b", board);
    appendInt(out, "\" data-b=\"", board);
    appendInt(out, "\" style=\"left:", card.x);
    appendInt(out, "px;top:", card.y);
    appendInt(out, "px\"><div class=\"cap\"><span class=\"no\">", board);
    out += "</span><span class=\"nm\">";
    if (real) appendHtmlCp437(out, boardName(world, board));
    else out += "no such board";
    out += "</span>";
    if (board == world.startBoard) out += "<span class=\"tag t-start\">start</span>";
    if (unreachable) out += "<span class=\"tag t-unr\">unreachable</span>";
    if (damaged) out += "<span class=\"tag t-dmg\">damaged</span>";
    out += "</div>";
    if (real) {
        appendInt(out, "<canvas width=\"", cardsOf(world).canvasWidth);
        appendInt(out, "\" height=\"", cardsOf(world).canvasHeight);
        out += "\"></canvas>";
    }
    out += "</div>";
}

// The VGA colour of the first door among `reasons` (a door's key colour, the
// black door's in dark grey), or -1 without a door.
int doorColour(WalkReasons reasons) {
    for (int c = 1; c <= 8; ++c)
        if (reasons & walk_reason::door(c)) return c == 8 ? 8 : c;
    return -1;
}

// Whether the player can walk to `link` (walkWorld's): "state", "reasons"
// and "door" for its mark; for a two-way exit also "pairState" and
// "pairDoor", what the one line of the pair shows: the better of its two
// halves.
void appendWalkOfLink(std::string& out, const AtlasWorld& world, const BoardLink& link) {
    const WalkLink* walk = walkOf(world.walk, link.from, link.via, link.x, link.y);
    if (walk == nullptr) return;
    out += ",\"state\":\"";
    out += linkStateName(walk->state);
    out += "\",\"reasons\":[";
    bool first = true;
    for (std::string_view reason : walkReasonNames(walk->reasons)) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += reason;
        out += '"';
    }
    appendInt(out, "],\"door\":", doorColour(walk->reasons));
    if (link.mark != LinkMark::TwoWay) return;
    const WalkLink* back = walkOf(world.walk, link.to, static_cast<LinkVia>(kOpposite[static_cast<std::size_t>(link.via)]));
    const WalkLink* better = back != nullptr && back->state < walk->state ? back : walk;
    out += ",\"pairState\":\"";
    out += linkStateName(better->state);
    appendInt(out, "\",\"pairDoor\":", doorColour(better->reasons));
}

void appendData(std::string& out, const AtlasWorld& world, const PageLayout& layout) {
    using namespace atlas;
    const int count = world.table.count();
    appendInt(out, "{\"geometry\":{\"cellWidth\":", kCellWidth);
    appendInt(out, ",\"cellHeight\":", kCellHeight);
    appendInt(out, ",\"cardWidth\":", cardsOf(world).cardWidth);
    appendInt(out, ",\"cardHeight\":", cardsOf(world).cardHeight);
    appendInt(out, ",\"border\":", kBorder);
    appendInt(out, ",\"caption\":", kCaption);
    appendInt(out, ",\"gap\":", kGap);
    appendInt(out, ",\"width\":", layout.width);
    appendInt(out, ",\"height\":", layout.height);
    out += "},\"palette\":[";
    for (std::size_t colour = 0; colour < kVgaPalette.size(); ++colour) {
        if (colour > 0) out += ',';
        appendHexColour(out, kVgaPalette[colour]);
    }
    // The console font's glyphs, 16 rows of a byte each, in code page 437
    // order: the page draws every cell from them, as the PNG images do.
    out += "],\"font\":\"";
    std::string glyphRows;
    glyphRows.reserve(world.font.glyphs.size() * ConsoleFont::kHeight);
    for (const auto& glyph : world.font.glyphs) glyphRows.append(glyph.begin(), glyph.end());
    appendBase64(out, glyphRows);
    appendInt(out, "\",\"lineCodes\":[", kFirstLineCode);
    appendInt(out, ",", kLastLineCode);
    appendInt(out, "],\"start\":", world.startBoard);
    appendInt(out, ",\"boardCount\":", count);
    out += ",\"boards\":[";
    for (int b = 0; b < count; ++b) {
        const BoardEntry& entry = world.table.boards[static_cast<std::size_t>(b)];
        const BoardContents* contents = world.contents.board(b);
        const CardPosition& card = layout.cards[static_cast<std::size_t>(b)];
        if (b > 0) out += ',';
        appendInt(out, "\n{\"n\":", b);
        out += ",\"name\":\"";
        appendScriptJsonCp437(out, entry.name);
        appendInt(out, "\",\"size\":", entry.size);
        out += ",\"exits\":[";
        for (std::size_t d = 0; d < 4; ++d) {
            if (d > 0) out += ',';
            appendInt(out, entry.exits[d]);
        }
        appendInt(out, "],\"objects\":", contents ? static_cast<long long>(contents->objects.size()) : 0);
        out += ",\"dark\":";
        out += contents && contents->dark ? "true" : "false";
        out += ",\"damage\":";
        if (contents && contents->damage) {
            appendInt(out, "{\"offset\":", contents->damage->offset);
            out += ",\"reason\":\"";
            appendScriptJsonCp437(out, contents->damage->reason);
            out += "\"}";
        } else {
            out += "null";
        }
        out += ",\"reachable\":";
        out += std::binary_search(world.links.reachable.begin(), world.links.reachable.end(), b) ? "true" : "false";
        // How the player gets here from the start board, by walking.
        const auto at = static_cast<std::size_t>(b);
        out += ",\"reached\":\"";
        out += boardReachName(at < world.walk.reached.size() ? world.walk.reached[at] : BoardReach::Unreachable);
        out += "\",\"reachedReasons\":[";
        if (at < world.walk.reachedReasons.size()) {
            bool firstReason = true;
            for (std::string_view reason : walkReasonNames(world.walk.reachedReasons[at])) {
                if (!firstReason) out += ',';
                firstReason = false;
                out += '"';
                out += reason;
                out += '"';
            }
        }
        out += ']';
        appendInt(out, ",\"map\":", card.map);
        appendInt(out, ",\"x\":", card.x);
        appendInt(out, ",\"y\":", card.y);
        out += ",\"picture\":\"";
        appendPictureBase64(out, contents ? drawBoardPicture(*contents) : BoardPicture{});
        out += "\"}";
    }
    out += "],\"ghosts\":[";
    bool first = true;
    for (int b = count; b < kMaxBoards; ++b) {
        const CardPosition& card = layout.cards[static_cast<std::size_t>(b)];
        if (card.map < 0) continue;
        if (!first) out += ',';
        first = false;
        appendInt(out, "{\"n\":", b);
        appendInt(out, ",\"map\":", card.map);
        appendInt(out, ",\"x\":", card.x);
        appendInt(out, ",\"y\":", card.y);
        out += '}';
    }
    out += "],\"passages\":[";
    for (std::size_t p = 0; p < world.links.passages.size(); ++p) {
        const Passage& passage = world.links.passages[p];
        const PassageLanding landing = passageLanding(world.contents, passage);
        if (p > 0) out += ',';
        appendInt(out, "\n{\"board\":", passage.board);
        appendInt(out, ",\"x\":", passage.x);
        appendInt(out, ",\"y\":", passage.y);
        appendInt(out, ",\"to\":", passage.to);
        appendInt(out, ",\"landX\":", landing.x);
        appendInt(out, ",\"landY\":", landing.y);
        out += '}';
    }
    // Every exit and passage with its kind as the maps draw it: the script
    // draws these and decides nothing about them.
    out += "],\"links\":[";
    bool firstLink = true;
    for (int b = 0; b < count; ++b)
        for (const BoardLink& link : outgoingLinks(world.table, world.links, b)) {
            if (!firstLink) out += ',';
            firstLink = false;
            appendInt(out, "\n{\"from\":", link.from);
            appendInt(out, ",\"to\":", link.to);
            out += ",\"via\":\"";
            out += linkViaName(link.via);
            out += "\",\"kind\":\"";
            out += placedApartOnIslands(world.maps, link) ? std::string_view("placed-apart") : linkMarkName(link.mark);
            out += '"';
            if (link.via == LinkVia::Passage) {
                appendInt(out, ",\"x\":", link.x);
                appendInt(out, ",\"y\":", link.y);
            }
            appendWalkOfLink(out, world, link);
            out += '}';
        }
    out += "],\"routes\":[";
    for (std::size_t r = 0; r < layout.routes.size(); ++r) {
        const PassageRoute& route = layout.routes[r];
        if (r > 0) out += ',';
        appendInt(out, "\n{\"a\":", route.a);
        appendInt(out, ",\"b\":", route.b);
        out += ",\"ab\":";
        out += route.ab ? "true" : "false";
        out += ",\"ba\":";
        out += route.ba ? "true" : "false";
        out += ",\"points\":[";
        for (std::size_t k = 0; k < route.points.size(); ++k) {
            if (k > 0) out += ',';
            appendInt(out, "[", std::lround(route.points[k].first));
            appendInt(out, ",", std::lround(route.points[k].second));
            out += ']';
        }
        out += "]}";
    }
    out += "],\"faults\":[";
    for (std::size_t f = 0; f < world.links.faults.size(); ++f) {
        const LinkFault& fault = world.links.faults[f];
        if (f > 0) out += ',';
        out += '\n';
        appendLinkFaultJson(out, fault);
    }
    out += "]}";
}

}  // namespace

PageLayout layoutAtlasPage(const AtlasWorld& world) {
    return placeCards(world.maps, world.links.passages, cardsOf(world));
}

std::unique_ptr<AtlasWorld> readAtlasWorld(const std::filesystem::path& path, std::string& error,
                                           const std::string& fontPath) {
    std::vector<std::uint8_t> bytes;
    auto world = std::make_unique<AtlasWorld>();
    if (const std::string failure = readWorldToDraw(path, bytes, *world); !failure.empty()) {
        error = cannotOpenLine(path.string(), failure);
        return nullptr;
    }
    if (const std::string failure = readConsoleFont(fontPath, world->font); !failure.empty()) {
        error = cannotReadFontLine(fontPath, failure);
        return nullptr;
    }
    world->fileName = path.filename().string();
    world->title = std::string(storedTitle(bytes));
    while (!world->title.empty() && world->title.back() == ' ') world->title.pop_back();
    world->maps = layoutAtlasMaps(world->table, world->startBoard);
    return world;
}

void appendAtlasPage(const AtlasWorld& world, std::string& out, const AtlasAssets& assets) {
    const atlas::CardGeometry cards = cardsOf(world);
    const PageLayout layout = layoutAtlasPage(world);
    out.reserve(out.size() + 64 * 1024 + static_cast<std::size_t>(world.table.count()) * 4600);

    out += "<!DOCTYPE html>\n<html lang=\"en\" data-atlas=\"loading\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>";
    appendHtmlFileName(out, world.fileName);
    out += " \xE2\x80\x94 board atlas</title>";
    // The sixteen VGA colours, which the style sheet names as --vga-0 to --vga-15.
    out += "<style>:root{";
    for (std::size_t colour = 0; colour < kVgaPalette.size(); ++colour) {
        appendInt(out, "--vga-", static_cast<long long>(colour));
        out += ':';
        std::string hex;
        appendHexColour(hex, kVgaPalette[colour]);
        out += std::string_view(hex).substr(1, 7);
        out += ';';
    }
    out += "}</style>";
    if (assets.styleUrl.empty()) {
        out += "<style>\n";
        out += atlasPageStyle();
        out += "</style>";
    } else {
        out += "<link rel=\"stylesheet\" href=\"";
        appendHtmlFileName(out, assets.styleUrl);
        out += "\">";
    }
    out += "</head><body>\n<aside id=\"side\"><header><h1>";
    appendHtmlCp437(out, world.title);
    out += "</h1><div class=\"file\">";
    appendHtmlFileName(out, world.fileName);
    appendInt(out, " \xC2\xB7 ", world.table.count());
    out += world.table.count() == 1 ? " board</div></header>" : " boards</div></header>";
    // The board's card keeps its place while the rest of the panel scrolls.
    out += "<section id=\"info\"><h2>Board</h2><div id=\"info-body\"><p class=\"none\">Point at a board, or click it to keep it here.</p></div></section>"
           "<div id=\"side-more\">";
    appendReport(out, world);
    out += ""
           "<section id=\"help\"><h2>Keys</h2><p><kbd>wheel</kbd> <kbd>+</kbd> <kbd>-</kbd> zoom \xC2\xB7 <kbd>drag</kbd> "
           "<kbd>\xE2\x86\x90\xE2\x86\x91\xE2\x86\x92\xE2\x86\x93</kbd> pan \xC2\xB7 <kbd>0</kbd> whole atlas \xC2\xB7 "
           "<kbd>Esc</kbd> let go of a board</p><p class=\"legend\"><span class=\"l-two\">\xE2\x94\x80</span> two-way exit "
           "<span class=\"l-one\">\xE2\x86\x92</span> one-way exit <span class=\"l-apart\">\xE2\x87\xA2</span> exit to a board placed elsewhere "
           "<span class=\"l-bad\">\xE2\x87\xA2</span> exit to a missing board (red) "
           "<span class=\"l-wrap\">\xE2\x87\xA0</span> wrap: exit to the board itself, inside its card (green) "
           "<span class=\"l-pass\">\xE2\x86\x92</span> passage, a head where it leads, a ring on its tile "
           "<span class=\"l-pass\">\xE2\x86\x94</span> passages both ways</p><p class=\"legend\">"
           "<span class=\"l-walled\">\xE2\x94\x84</span> walled off: no walk reaches the link (faded, dashed) "
           "<span class=\"l-behind\"></span> behind something: a mark on the link, in the colour of its door when a door "
           "stands in the way; the card names what (by walking: objects may open or close ways)</p><p class=\"legend\">"
           "<span class=\"l-box l-start\"></span> start board "
           "<span class=\"l-box l-unr\"></span> unreachable board (red, dashed) "
           "<span class=\"l-box l-ghost\"></span> missing board: an exit leads to it, the world lacks it (hatched)</p>"
           "<p class=\"legend\" id=\"blink-rule\">Boards are drawn as the game shows them, in the console font at 9 x 16 pixels "
           "a tile; a blinking tile's glyph blinks on its background's dark colour, as in the game with blinking on.</p>"
           "</section></div></aside>\n"
           "<main id=\"view\" tabindex=\"0\"><div id=\"stage\" style=\"width:";
    appendInt(out, layout.width);
    appendInt(out, "px;height:", layout.height);
    // The cards' sizes, for the style sheet: the same numbers as the data block's geometry.
    appendInt(out, "px;--card-width:", cards.cardWidth);
    appendInt(out, "px;--card-height:", cards.cardHeight);
    appendInt(out, "px;--canvas-width:", cards.canvasWidth);
    appendInt(out, "px;--canvas-height:", cards.canvasHeight);
    appendInt(out, "px;--caption:", atlas::kCaption);
    appendInt(out, "px;--border:", atlas::kBorder);
    out += "px\">";
    for (std::size_t m = 0; m < world.maps.size(); ++m) {
        appendInt(out, "<div class=\"maplabel\" style=\"left:", layout.mapOrigin[m].first);
        appendInt(out, "px;top:", layout.mapOrigin[m].second);
        appendInt(out, "px;max-width:", world.maps[m].columns * cards.pitchX - atlas::kGap);
        appendInt(out, "px\">Map ", static_cast<long long>(m + 1));
        out += m == 0 && world.maps[m].start == world.startBoard ? " \xC2\xB7 from the start board " : " \xC2\xB7 from ";
        appendBoardLink(out, world, world.maps[m].start);
        out += "</div>\n";
    }
    for (int b = 0; b < kMaxBoards; ++b) {
        const CardPosition& card = layout.cards[static_cast<std::size_t>(b)];
        if (card.map < 0) continue;
        appendCard(out, world, b, card);
        out += '\n';
    }
    out += "</div></main>\n<script type=\"application/json\" id=\"atlas-data\">";
    appendData(out, world, layout);
    if (assets.scriptUrl.empty()) {
        out += "</script>\n<script>\n";
        out += atlasPageScript();
        out += "</script></body></html>\n";
    } else {
        out += "</script>\n<script src=\"";
        appendHtmlFileName(out, assets.scriptUrl);
        out += "\"></script></body></html>\n";
    }
}

int writeHtmlAtlas(const std::filesystem::path& world, std::ostream& out, std::ostream& err,
                   const std::string& fontPath) {
    std::string error;
    const std::unique_ptr<AtlasWorld> read = readAtlasWorld(world, error, fontPath);
    if (!read) {
        err << error;
        return 1;
    }
    std::string page;
    appendAtlasPage(*read, page);
    out.write(page.data(), static_cast<std::streamsize>(page.size()));
    return finishOutput(out, err);
}

}  // namespace ba
