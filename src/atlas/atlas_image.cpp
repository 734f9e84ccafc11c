#include "atlas/atlas_image.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/colours.h"
#include "display/board_picture.h"
#include "outputs/output_errors.h"
#include "outputs/png_output.h"
#include "outputs/png_writer.h"
#include "world/world_graph.h"
#include "world/world_links.h"

namespace ba {

namespace {

// "#12": a board's number as the cards and labels write it. Built by
// appending, which g++ 12 does not misread in Release builds as it does
// "#" + std::to_string(n).
std::string boardTag(int board) {
    std::string tag = "#";
    tag += std::to_string(board);
    return tag;
}

using namespace colour;

// The page's colours for each thing drawn, as its style sheet gives them.
constexpr std::uint8_t kTwoWay = LightGrey, kOneWay = Yellow, kApart = LightMagenta, kBad = LightRed,
                       kPassage = LightCyan, kWrap = LightGreen;

struct Canvas {
    ColourImage& image;

    void put(int x, int y, std::uint8_t colour) {
        if (x >= 0 && y >= 0 && x < image.width && y < image.height) image.at(x, y) = colour;
    }
    void fill(int left, int top, int width, int height, std::uint8_t colour) {
        const int x0 = std::max(left, 0), x1 = std::min(left + width, image.width);
        const int y0 = std::max(top, 0), y1 = std::min(top + height, image.height);
        for (int y = y0; y < y1; ++y)
            if (x1 > x0) std::fill_n(&image.at(x0, y), x1 - x0, colour);
    }
    // A dot `width` pixels across, centred on (x, y).
    void dot(double x, double y, int width, std::uint8_t colour) {
        const int left = static_cast<int>(std::lround(x - width / 2.0)), top = static_cast<int>(std::lround(y - width / 2.0));
        fill(left, top, width, width, colour);
    }
    // A line `width` pixels thick; dashed: `dash` pixels on, `gap` off.
    void line(double x0, double y0, double x1, double y1, int width, std::uint8_t colour, int dash = 0, int gap = 0) {
        const double length = std::hypot(x1 - x0, y1 - y0);
        const int steps = std::max(1, static_cast<int>(std::ceil(length)));
        for (int i = 0; i <= steps; ++i) {
            if (dash > 0 && i % (dash + gap) >= dash) continue;
            const double t = static_cast<double>(i) / steps;
            dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width, colour);
        }
    }
    // A filled arrow head with its tip at (x, y), pointing along (dx, dy).
    void head(double x, double y, double dx, double dy, double size, std::uint8_t colour) {
        const double length = std::hypot(dx, dy);
        if (length == 0) return;
        dx /= length;
        dy /= length;
        for (double back = 0; back <= size; back += 0.5) {
            const double half = back / 2, cx = x - dx * back, cy = y - dy * back;
            line(cx - dy * half, cy + dx * half, cx + dy * half, cy - dx * half, 1, colour);
        }
    }
    // A ring of radius `r` around (x, y).
    void ring(double x, double y, double r, int width, std::uint8_t colour) {
        const int steps = static_cast<int>(std::ceil(2 * std::numbers::pi * r * 2));
        for (int i = 0; i < steps; ++i) {
            const double a = 2 * std::numbers::pi * i / steps;
            dot(x + r * std::cos(a), y + r * std::sin(a), width, colour);
        }
    }
};

// Text in the console font at (left, top), code page 437 bytes, each glyph
// `scale` times its size, cut at `right`: where the next character goes.
int drawText(Canvas& canvas, const ConsoleFont& font, int left, int top, std::string_view text, std::uint8_t colour,
             int scale = 1, int right = 1 << 30) {
    int x = left;
    for (const char byte : text) {
        if (x + kCellPixelWidth * scale > right) break;
        const auto& rows = font.glyphs[static_cast<std::uint8_t>(byte)];
        for (int y = 0; y < kCellPixelHeight; ++y)
            for (int c = 0; c < 8; ++c)
                if ((rows[static_cast<std::size_t>(y)] >> (7 - c) & 1) != 0)
                    canvas.fill(x + c * scale, top + y * scale, scale, scale, colour);
        x += kCellPixelWidth * scale;
    }
    return x;
}

// A card's frame: three pixels, a double line (outer and inner, a dark line
// between), or a dashed one.
void drawFrame(Canvas& canvas, int left, int top, int width, int height, std::uint8_t colour, bool dashed) {
    const int border = atlas::kBorder;
    if (dashed) {
        for (int i = 0; i < border; ++i) {
            canvas.line(left, top + i, left + width - 1, top + i, 1, colour, 9, 6);
            canvas.line(left, top + height - 1 - i, left + width - 1, top + height - 1 - i, 1, colour, 9, 6);
            canvas.line(left + i, top, left + i, top + height - 1, 1, colour, 9, 6);
            canvas.line(left + width - 1 - i, top, left + width - 1 - i, top + height - 1, 1, colour, 9, 6);
        }
        return;
    }
    for (const int i : {0, border - 1}) {
        canvas.fill(left + i, top + i, width - 2 * i, 1, colour);
        canvas.fill(left + i, top + height - 1 - i, width - 2 * i, 1, colour);
        canvas.fill(left + i, top + i, 1, height - 2 * i, colour);
        canvas.fill(left + width - 1 - i, top + i, 1, height - 2 * i, colour);
    }
}

void drawCard(Canvas& canvas, const AtlasWorld& world, int board, const CardPosition& card,
              const atlas::CardGeometry& cards) {
    const bool real = world.table.has(board);
    const bool start = board == world.startBoard;
    const bool unreachable = std::binary_search(world.links.unreachable.begin(), world.links.unreachable.end(), board);
    const BoardContents* contents = world.contents.board(board);
    const bool damaged = real && contents != nullptr && contents->damage.has_value();
    const int border = atlas::kBorder;

    canvas.fill(card.x, card.y, cards.cardWidth, cards.cardHeight, Black);
    if (!real) {
        // A missing board: hatched dark red.
        for (int y = atlas::kCaption + border; y < cards.cardHeight; ++y)
            for (int x = 0; x < cards.cardWidth; ++x)
                if ((x + y) % 24 < 4) canvas.put(card.x + x, card.y + y, Red);
    }
    const std::uint8_t frame = !real || unreachable ? LightRed : start ? Yellow : LightGrey;
    drawFrame(canvas, card.x, card.y, cards.cardWidth, cards.cardHeight, frame, !real || unreachable);

    // The caption: number and name, then the tags.
    const std::uint8_t paper = !real ? Black : unreachable ? Red : start ? Yellow : LightGrey;
    const std::uint8_t ink = !real ? LightRed : unreachable ? White : Black;
    const std::uint8_t number = unreachable ? Yellow : !real ? LightRed : Blue;
    const int captionTop = card.y + border, right = card.x + cards.cardWidth - border;
    canvas.fill(card.x + border, captionTop, cards.canvasWidth, atlas::kCaption, paper);
    const int textTop = captionTop + (atlas::kCaption - kCellPixelHeight) / 2;
    int x = drawText(canvas, world.font, card.x + border + 6, textTop, boardTag(board), number, 1, right);
    x += kCellPixelWidth;
    x = drawText(canvas, world.font, x, textTop, real ? std::string_view(world.table.boards[static_cast<std::size_t>(board)].name)
                                                      : std::string_view("no such board"),
                 ink, 1, right);
    const auto tag = [&](std::string_view text, std::uint8_t tagPaper, std::uint8_t tagInk) {
        x += kCellPixelWidth;
        const int width = static_cast<int>(text.size()) * kCellPixelWidth + 6;
        if (x + width > right) return;
        canvas.fill(x, captionTop + 2, width, atlas::kCaption - 4, tagPaper);
        drawText(canvas, world.font, x + 3, textTop, text, tagInk);
        x += width;
    };
    if (start) tag("start", Black, Yellow);
    if (unreachable) tag("unreachable", Yellow, Red);
    if (damaged) tag("damaged", LightRed, White);

    if (real) {
        const ColourImage picture =
            drawPictureImage(contents != nullptr ? drawBoardPicture(*contents) : BoardPicture{}, world.font);
        const int left = card.x + border, top = card.y + border + atlas::kCaption;
        for (int y = 0; y < picture.height && top + y < canvas.image.height; ++y)
            std::copy_n(&picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width)],
                        std::min(picture.width, canvas.image.width - left), &canvas.image.at(left, top + y));
    }
}

// The middle of a card's edge in direction d (north, south, west, east), and
// the step outward from it.
struct EdgePoint {
    double x, y;
    int dx, dy;
};
EdgePoint edgePoint(const CardPosition& card, int d, const atlas::CardGeometry& cards) {
    const double middle = card.y + atlas::kBorder + atlas::kCaption + cards.canvasHeight / 2.0;
    switch (d) {
        case 0: return {card.x + cards.cardWidth / 2.0, static_cast<double>(card.y), 0, -1};
        case 1: return {card.x + cards.cardWidth / 2.0, static_cast<double>(card.y + cards.cardHeight), 0, 1};
        case 2: return {static_cast<double>(card.x), middle, -1, 0};
        default: return {static_cast<double>(card.x + cards.cardWidth), middle, 1, 0};
    }
}

int directionOf(LinkVia via) {
    switch (via) {
        case LinkVia::North: return 0;
        case LinkVia::South: return 1;
        case LinkVia::West: return 2;
        case LinkVia::East: return 3;
        default: return -1;
    }
}

struct Box {
    int left, top, width, height;
};

// An exit's label, where the page first puts it, and the way it steps when
// it meets another: sideways for the label of an exit off a card's south
// edge, up or down for the others, `step` saying which way.
struct ExitLabel {
    std::string text;
    std::uint8_t colour;
    int left, top, width, height;
    bool sideways;
    int step;
};

void drawExit(Canvas& canvas, const PageLayout& layout, const BoardLink& link, const AtlasWorld& world,
              const atlas::CardGeometry& cards, std::vector<ExitLabel>& labels) {
    const int d = directionOf(link.via);
    const CardPosition& from = layout.cards[static_cast<std::size_t>(link.from)];
    if (d < 0 || from.map < 0) return;
    const EdgePoint p = edgePoint(from, d, cards);
    const bool apart = placedApartOnIslands(world.maps, link);
    if (!apart && (link.mark == LinkMark::TwoWay || link.mark == LinkMark::OneWay) && link.to >= 0 && link.to < kMaxBoards &&
        layout.cards[static_cast<std::size_t>(link.to)].map >= 0) {
        if (link.mark == LinkMark::TwoWay && link.to < link.from) return;  // drawn from the other side
        static constexpr int kOpposite[] = {1, 0, 3, 2};
        const EdgePoint q = edgePoint(layout.cards[static_cast<std::size_t>(link.to)], kOpposite[d], cards);
        if (link.mark == LinkMark::TwoWay) {
            canvas.line(p.x, p.y, q.x, q.y, 6, kTwoWay);
        } else {
            canvas.line(p.x, p.y, q.x - (q.x - p.x) * 0.25, q.y - (q.y - p.y) * 0.25, 5, kOneWay);
            canvas.head(q.x, q.y, q.x - p.x, q.y - p.y, 18, kOneWay);
        }
        return;
    }
    // A short arrow: out into the gap for a board placed elsewhere or missing,
    // into the card for an exit to the board itself, labelled with the target.
    const bool wrap = link.mark == LinkMark::Wrap;
    const std::uint8_t colour = wrap ? kWrap : apart ? kApart : kBad;
    const int out = wrap ? -1 : 1, length = 26;
    const double ox = p.dx * out, oy = p.dy * out;
    const double tip0 = wrap ? 4 : 0;
    const double x0 = p.x + ox * tip0, y0 = p.y + oy * tip0, x1 = p.x + ox * length, y1 = p.y + oy * length;
    canvas.line(x0, y0, x1, y1, 4, colour, 8, 5);
    if (wrap) canvas.head(x0, y0, x0 - x1, y0 - y1, 14, colour);
    else canvas.head(x1, y1, x1 - x0, y1 - y0, 14, colour);
    const std::string label = wrap ? std::string("wrap") : boardTag(link.to);
    const int width = static_cast<int>(label.size()) * kCellPixelWidth;
    int left = 0, top = 0;
    if (p.dx == 0) {  // beside the arrow's end: north labels left of it, south ones right
        left = d == 0 ? static_cast<int>(p.x) - 6 - width : static_cast<int>(p.x) + 6;
        top = static_cast<int>(oy < 0 ? y1 - 6 - kCellPixelHeight + 4 : y1 + 6 - 2);
    } else {  // past the arrow's end, above it (east) or below it (west)
        left = ox < 0 ? static_cast<int>(x1) - 6 - width : static_cast<int>(x1) + 6;
        top = d == 3 ? static_cast<int>(p.y) - 6 - kCellPixelHeight : static_cast<int>(p.y) + 6;
    }
    // Away from its arrow: a wrap's label further into its card.
    const int step = wrap ? (d == 1 || d == 3 ? -1 : 1) : (d == 0 || d == 3 ? -1 : 1);
    labels.push_back({label, colour, left, top, width, kCellPixelHeight, d == 1 && !wrap, step});
}

// Moves each exit label, in the order the exits come, out of the way of the
// maps' labels and of the exit labels placed before it, as the page's script
// does: a step is the label's width and a space for one that moves sideways,
// its height and two pixels for the others; at most 60 steps.
void spreadLabels(std::vector<ExitLabel>& labels, std::vector<Box> placed) {
    constexpr int kSpace = 6;  // so that "#1" and "#12" never read as "#1#12"
    for (ExitLabel& label : labels) {
        const auto hits = [&](const Box& o) {
            return label.left - kSpace < o.left + o.width && o.left < label.left + label.width + kSpace &&
                   label.top < o.top + o.height && o.top < label.top + label.height;
        };
        for (int tries = 0; tries < 60 && std::any_of(placed.begin(), placed.end(), hits); ++tries) {
            if (label.sideways) label.left += label.step * (label.width + kSpace);
            else label.top += label.step * (label.height + 2);
        }
        placed.push_back({label.left, label.top, label.width, label.height});
    }
}

// A passage line along its route (a cubic Bezier spline), with a head at
// each end a passage leads to.
void drawRoute(Canvas& canvas, const PassageRoute& route) {
    const auto& points = route.points;
    if (points.size() < 4) return;
    std::vector<std::pair<double, double>> path;
    for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
        const auto p0 = points[i - 1], p1 = points[i], p2 = points[i + 1], p3 = points[i + 2];
        const double length = std::hypot(p1.first - p0.first, p1.second - p0.second) +
                              std::hypot(p2.first - p1.first, p2.second - p1.second) +
                              std::hypot(p3.first - p2.first, p3.second - p2.second);
        const int steps = std::max(2, static_cast<int>(length / 8));
        for (int s = i == 1 ? 0 : 1; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps, u = 1 - t;
            path.emplace_back(u * u * u * p0.first + 3 * u * u * t * p1.first + 3 * u * t * t * p2.first + t * t * t * p3.first,
                              u * u * u * p0.second + 3 * u * u * t * p1.second + 3 * u * t * t * p2.second + t * t * t * p3.second);
        }
    }
    for (std::size_t i = 1; i < path.size(); ++i)
        canvas.line(path[i - 1].first, path[i - 1].second, path[i].first, path[i].second, 3, kPassage);
    // The heads point along the line's last few pixels.
    const auto along = [&](std::size_t tip, int direction) {
        std::size_t from = tip;
        while (from + direction < path.size() && std::hypot(path[from].first - path[tip].first, path[from].second - path[tip].second) < 12)
            from += static_cast<std::size_t>(direction);
        canvas.head(path[tip].first, path[tip].second, path[tip].first - path[from].first, path[tip].second - path[from].second,
                    14, kPassage);
    };
    if (route.ab) along(path.size() - 1, -1);
    if (route.ba) along(0, 1);
}

}  // namespace

ColourImage drawAtlasImage(const AtlasWorld& world) {
    const atlas::CardGeometry cards = cardsOf(world);
    const PageLayout layout = layoutAtlasPage(world);
    ColourImage image(std::max(layout.width, 1), std::max(layout.height, 1), Black);
    Canvas canvas{image};

    // The maps' labels: "Map 1 · from the start board #1 Name", twice the font's size.
    std::vector<Box> mapLabels;
    for (std::size_t m = 0; m < world.maps.size() && m < layout.mapOrigin.size(); ++m) {
        const auto [left, top] = layout.mapOrigin[m];
        std::string heading = "Map " + std::to_string(m + 1);
        heading += m == 0 && world.maps[m].start == world.startBoard ? " \xFA from the start board " : " \xFA from ";
        const int x = drawText(canvas, world.font, left, top, heading, LightCyan, 2);
        const int board = world.maps[m].start;
        std::string name = boardTag(board);
        if (world.table.has(board)) name += " " + world.table.boards[static_cast<std::size_t>(board)].name;
        const int right = drawText(canvas, world.font, x, top, name, White, 2);
        mapLabels.push_back({left, top, right - left, 2 * kCellPixelHeight});
    }
    for (int b = 0; b < kMaxBoards; ++b) {
        const CardPosition& card = layout.cards[static_cast<std::size_t>(b)];
        if (card.map >= 0) drawCard(canvas, world, b, card, cards);
    }
    // The links over the cards, as the page's lines lie over them: the
    // exits and their labels, then the passages' rings and routes.
    std::vector<ExitLabel> labels;
    for (int b = 0; b < world.table.count(); ++b)
        for (const BoardLink& link : outgoingLinks(world.table, world.links, b))
            if (link.via != LinkVia::Passage) drawExit(canvas, layout, link, world, cards, labels);
    spreadLabels(labels, std::move(mapLabels));
    for (const ExitLabel& label : labels) drawText(canvas, world.font, label.left, label.top, label.text, label.colour);
    for (int b = 0; b < world.table.count(); ++b)
        for (const BoardLink& link : outgoingLinks(world.table, world.links, b)) {
            if (link.via != LinkVia::Passage) continue;
            const CardPosition& from = layout.cards[static_cast<std::size_t>(link.from)];
            if (from.map < 0) continue;
            canvas.ring(from.x + atlas::kBorder + (link.x - 0.5) * kCellPixelWidth,
                        from.y + atlas::kBorder + atlas::kCaption + (link.y - 0.5) * kCellPixelHeight, 9, 2,
                        link.mark == LinkMark::Missing ? kBad : kPassage);
        }
    for (const PassageRoute& route : layout.routes) drawRoute(canvas, route);
    return image;
}

int writeAtlasPng(const std::filesystem::path& path, const std::string& fontPath, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::unique_ptr<AtlasWorld> world = readAtlasWorld(path, error, fontPath);
    if (!world) {
        err << error;
        return 1;
    }
    std::string png;
    if (const std::string failure = appendPng(drawAtlasImage(*world), {{"Title", world->title}}, png); !failure.empty()) {
        err << "boardatlas: cannot make the image: " << failure << '\n';
        return 1;
    }
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    return finishOutput(out, err);
}

}  // namespace ba
