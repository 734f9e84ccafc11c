// The atlas page in a real browser: headless Chromium loads the page of the
// fixture world and of each classic world; the page's script must finish
// without an error, every board must be in the DOM with its name, and a
// screenshot must show the expected colours where they belong.

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "atlas/atlas_fixture.h"
#include "atlas/html_atlas.h"
#include "console/cp437.h"
#include "support/browser_session.h"
#include "support/headless_browser.h"
#include "support/png_image.h"
#include "display/board_picture.h"
#include "display/element_table.h"
#include "outputs/png_output.h"
#include "world/analysed_world.h"
#include "world/world_reader.h"
#include "support/shared_worlds.h"

namespace ba {
namespace {

using testing::TempFolder;

const std::filesystem::path kClassic = testing::sharedWorlds("classic");

// Where the atlas screenshots stay for a person to look at.
std::filesystem::path screenshotFolder() {
    std::filesystem::path folder = std::filesystem::current_path() / "atlas-screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// A 1280 x 800 screenshot of `url` taken into `folder` (the test's own), with
// a copy kept among the screenshots as `name`, put there whole: suites that
// run at once in one build folder never read or remove each other's pictures.
std::optional<std::filesystem::path> screenshotInto(const std::filesystem::path& chromium, const std::string& url,
                                                    const TempFolder& folder, const std::string& name) {
    const auto png = folder.path() / name;
    if (!testing::screenshot(chromium, url, 1280, 800, png).ok) return std::nullopt;
    const auto partial = screenshotFolder() / (name + "." + std::to_string(::getpid()) + ".part");
    std::error_code ignored;
    std::filesystem::copy_file(png, partial, std::filesystem::copy_options::overwrite_existing, ignored);
    std::filesystem::rename(partial, screenshotFolder() / name, ignored);
    return png;
}

std::filesystem::path writePage(const std::filesystem::path& world, const std::filesystem::path& page) {
    std::ofstream out(page, std::ios::binary);
    std::ostringstream err;
    EXPECT_EQ(writeHtmlAtlas(world, out, err), 0) << err.str();
    return page;
}

// A board name as the browser writes text back out: & < > and no-break spaces as references.
std::string serialisedName(const std::string& bytes) {
    std::string out;
    for (const char ch : bytes) {
        const auto code = static_cast<std::uint8_t>(ch);
        if (ch == '&') out += "&amp;";
        else if (ch == '<') out += "&lt;";
        else if (ch == '>') out += "&gt;";
        else if (code == 0xFF) out += "&nbsp;";
        else out += cp437::toUtf8(code);
    }
    return out;
}

// Checks the DOM of the page of `world` after its script ran.
void expectEveryBoardShown(const std::filesystem::path& chromium, const std::filesystem::path& world,
                           const std::filesystem::path& page) {
    const testing::BrowserRun run = testing::dumpDom(chromium, page);
    ASSERT_TRUE(run.ok) << "chromium did not finish on " << page;
    const std::string& dom = run.output;
    // The frame up ("shown"), or the pictures drawn too ("ready") when the
    // browser got to them before it wrote the DOM out; never "loading" or "error".
    EXPECT_TRUE(dom.find("<html lang=\"en\" data-atlas=\"ready\">") != std::string::npos ||
                dom.find("<html lang=\"en\" data-atlas=\"shown\">") != std::string::npos)
        << "the script did not finish cleanly: " << dom.substr(0, dom.find("<head>"));
    EXPECT_NE(dom.find("<svg id=\"links\""), std::string::npos);

    auto table = std::make_unique<BoardTable>();
    std::int16_t start = 0;
    ASSERT_TRUE(loadWorld(world, *table, start).ok);
    for (int b = 0; b < table->boardCount; ++b) {
        const std::string id = "id=\"b" + std::to_string(b) + "\"";
        const std::size_t card = dom.find(id);
        ASSERT_NE(card, std::string::npos) << "no card for board " << b;
        const std::string caption = "<span class=\"nm\">" + serialisedName(table->boards[static_cast<std::size_t>(b)].name) + "</span>";
        const std::size_t name = dom.find(caption, card);
        EXPECT_TRUE(name != std::string::npos && name < dom.find("</div>", card)) << "board " << b << " lacks " << caption;
    }
}

struct ColourSample {
    int x, y;
    std::uint32_t colour;
    const char* what;
};

// A 1280 x 800 screenshot of `page` focused on board 1 at scale 1 (kept as
// `pngName` among the screenshots), and the colour at each sample's pixel.
void expectColoursFocusedOnBoard1(const std::filesystem::path& chromium, const std::filesystem::path& page,
                                  const char* pngName, std::initializer_list<ColourSample> samples) {
    const TempFolder folder;
    const auto png = screenshotInto(chromium, testing::fileUrl(page) + "#board=1", folder, pngName);
    ASSERT_TRUE(png);
    testing::PngImage image;
    std::string error;
    ASSERT_TRUE(testing::readPng(*png, image, error)) << error;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 800);
    for (const ColourSample& s : samples)
        EXPECT_EQ(image.at(s.x, s.y), s.colour) << s.what << " at (" << s.x << ", " << s.y << ")";
}

TEST(AtlasBrowser, FixtureWorldLoadsCleanlyAndShowsItsColours) {
    const auto chromium = testing::findChromium();
    if (!chromium) GTEST_SKIP() << "no chromium (PATH or BOARDATLAS_CHROMIUM): the atlas is not tried in a browser";
    TempFolder folder;
    const auto world = folder.add("FIXTURE.ZZT", testing::atlasFixtureWorld());
    const auto page = writePage(world, folder.path() / "fixture.html");
    expectEveryBoardShown(*chromium, world, page);

    // Focused on board 1 at scale 1, the board's middle stands in the middle
    // of the map view: the 920 x 800 pixels right of the 360-pixel side panel.
    // The card's canvas lies 11 pixels below the card's middle.
    expectColoursFocusedOnBoard1(*chromium, page, "fixture.png",
                                 {
                                     {820, 411, 0xFF5555, "the light red solid wall in the middle of board 1"},
                                     {760, 360, 0xFF5555, "the same wall, up and left"},
                                     {880, 470, 0xFF5555, "the same wall, down and right"},
                                     {3, 790, 0x0000AA, "the side panel"},
                                     {450, 400, 0x000000, "the black stage left of the start board"},
                                 });
}

// The page draws each board from the console font pixel for pixel, as the
// PNG image of the board has it: line walls joined through the ninth column,
// a blinking tile's glyph (its blink layer lit) on its dark background.
TEST(AtlasBrowser, BoardPicturesAreThePngPixelForPixel) {
    const auto chromium = testing::findChromium();
    if (!chromium) GTEST_SKIP() << "no chromium (PATH or BOARDATLAS_CHROMIUM): the atlas is not tried in a browser";
    testing::TestWorld world = testing::atlasFixtureWorld();
    testing::TestBoard& centre = world.boards[1];
    testing::Playfield field = testing::Playfield::walled(centre.exits, centre.playerX, centre.playerY);
    for (int x = 5; x <= 15; ++x) field.set(x, 3, element::LineWall, 0x0E);
    for (int y = 3; y <= 10; ++y) field.set(50, y, element::LineWall, 0x0B);
    for (int x = 20; x <= 40; ++x) field.set(x, 12, element::SolidWall, 0x0C);
    field.set(45, 20, element::SolidWall, 0x9E);
    field.set(46, 20, element::NormalWall, 0xCA);
    centre.runs = field.runs();
    TempFolder folder;
    const auto path = folder.add("PIXELS.ZZT", world);
    const auto page = writePage(path, folder.path() / "pixels.html");

    testing::BrowserSession browser(*chromium, testing::fileUrl(page), 1280, 800);
    ASSERT_TRUE(browser.ok());
    ASSERT_TRUE(browser.waitFor("document.documentElement.getAttribute('data-atlas') === 'ready'"));
    // Each pixel of board 1's picture as its colour's number, 0-9a-f, the
    // blink layer's lit pixels over the canvas.
    const auto pixels = browser.evaluate(R"((function () {
      var pal = JSON.parse(document.getElementById('atlas-data').textContent).palette, index = {};
      pal.forEach(function (hex, i) { index[parseInt(hex.slice(1), 16)] = i.toString(16); });
      var canvases = document.querySelectorAll('#b1 canvas'), base = canvases[0];
      var d = base.getContext('2d').getImageData(0, 0, base.width, base.height).data;
      var b = canvases.length > 1 ? canvases[1].getContext('2d').getImageData(0, 0, base.width, base.height).data : null;
      var out = [];
      for (var i = 0; i < d.length; i += 4) {
        var src = b && b[i + 3] > 0 ? b : d, rgb = src[i] << 16 | src[i + 1] << 8 | src[i + 2];
        out.push(rgb in index ? index[rgb] : 'x');
      }
      return base.width + 'x' + base.height + ':' + out.join('');
    })())");
    ASSERT_TRUE(pixels.has_value());

    auto analysed = std::make_unique<AnalysedWorld>();
    std::string error;
    ASSERT_TRUE(analyseWorld(path, *analysed, error)) << error;
    ConsoleFont font;
    ASSERT_EQ(readConsoleFont(std::string(kDefaultFontPath), font), "");
    const ColourImage expected = drawPictureImage(drawBoardPicture(*analysed->contents.board(1)), font);
    std::string wanted = std::to_string(expected.width) + "x" + std::to_string(expected.height) + ":";
    for (const std::uint8_t colour : expected.pixels) wanted += "0123456789abcdef"[colour];
    ASSERT_EQ(pixels->text.size(), wanted.size());
    const auto differs = std::mismatch(wanted.begin(), wanted.end(), pixels->text.begin());
    if (differs.first != wanted.end()) {
        const auto at = static_cast<int>(differs.first - wanted.begin()) - static_cast<int>(wanted.find(':')) - 1;
        ADD_FAILURE() << "pixel (" << at % expected.width << ", " << at / expected.width << ") is colour "
                      << *differs.second << ", the PNG's " << *differs.first;
    }
}

TEST(AtlasBrowser, SuperZztWorldShowsItsBoardsWhole) {
    const auto chromium = testing::findChromium();
    if (!chromium) GTEST_SKIP() << "no chromium (PATH or BOARDATLAS_CHROMIUM): the atlas is not tried in a browser";
    TempFolder folder;
    const auto world = folder.add("FIXTURE.SZT", testing::superAtlasFixtureWorld());
    const auto page = writePage(world, folder.path() / "super.html");
    expectEveryBoardShown(*chromium, world, page);

    // Focused on board 1 at scale 1, the card (870 x 1308) stands in the
    // middle of the map view, the canvas's middle (between tiles 48 and 49,
    // 40 and 41) 11 pixels below the view's middle (820, 400); a tile is 9 x
    // 16 pixels, so the canvas's left edge is at 820 - 48 * 9 = 388.
    expectColoursFocusedOnBoard1(*chromium, page, "super.png",
                                 {
                                     {820, 411, 0xFF5555, "the red block in the middle of the board"},
                                     {1103, 723, 0xFF5555, "the block at tile (80, 60), beyond a 60 x 25 board"},
                                     {572, 100, 0xFF5555, "the block at tile (21, 21)"},
                                     {1193, 411, 0x000000, "an empty tile at (90, 40), right of the block"},
                                     {428, 411, 0x000000, "an empty tile at (5, 40), left of the block"},
                                 });
}

TEST(AtlasBrowser, ClassicWorldsLoadCleanlyWithEveryBoard) {
    const auto chromium = testing::findChromium();
    if (!chromium) GTEST_SKIP() << "no chromium (PATH or BOARDATLAS_CHROMIUM): the atlas is not tried in a browser";
    if (!std::filesystem::is_directory(kClassic))
        GTEST_SKIP() << "no classic worlds at " << kClassic << "; they are kept beside the project, not in it";
    TempFolder folder;
    for (const char* name : {"DEMO30.ZZT", "TIMMY30.ZZT", "TOUR30.ZZT", "TOWN30.ZZT", "playtest.ZZT"}) {
        SCOPED_TRACE(name);
        const auto world = kClassic / name;
        if (!std::filesystem::exists(world)) continue;
        const auto page = writePage(world, folder.path() / (std::string(name) + ".html"));
        expectEveryBoardShown(*chromium, world, page);

        const auto png = screenshotInto(*chromium, testing::fileUrl(page), folder, std::string(name) + ".png");
        ASSERT_TRUE(png);
        testing::PngImage image;
        std::string error;
        ASSERT_TRUE(testing::readPng(*png, image, error)) << error;
        EXPECT_EQ(image.width, 1280);
        EXPECT_EQ(image.height, 800);
        EXPECT_EQ(image.at(3, 790), 0x0000AAu) << "the side panel";
        EXPECT_EQ(image.at(365, 2), 0x000000u) << "the black stage, top left";
        // The whole atlas fits the view: somewhere in the view a board's pixels are not black.
        bool drawn = false;
        for (int y = 0; y < image.height && !drawn; y += 2)
            for (int x = 364; x < image.width && !drawn; x += 2) drawn = image.at(x, y) != 0;
        EXPECT_TRUE(drawn);
    }
}

double number(const testing::JsonValue& value) { return value.text.empty() ? 0.0 : std::stod(value.text); }

// Every two of the page's labels (exit labels, map labels) that share pixels
// on screen or stand on one line with no space between them (which reads
// "#1#12"), as "text / text" lines; empty when none do.
constexpr const char* kOverlappingLabels = R"js((function () {
  var els = Array.prototype.slice.call(document.querySelectorAll("#links text, .maplabel"));
  var boxes = els.map(function (e) { return e.getBoundingClientRect(); }), out = [];
  for (var i = 0; i < boxes.length; i++)
    for (var j = i + 1; j < boxes.length; j++) {
      var a = boxes[i], b = boxes[j];
      if (a.width && b.width && a.left < b.right + 1 && b.left < a.right + 1 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5)
        out.push(els[i].textContent + " / " + els[j].textContent);
    }
  return out.join("\n");
})())js";

// Every wrap mark that does not lie on its own board's card, or whose line
// starts on the card's caption (its arrow's head would hide the board's
// name), as "board: box" lines; empty when all do.
constexpr const char* kStrayWraps = R"js((function () {
  var stray = Array.prototype.filter.call(document.querySelectorAll("#links text.wrap"), function (t) {
    var w = t.getBoundingClientRect(), c = document.getElementById("b" + t.getAttribute("data-from")).getBoundingClientRect();
    return !(w.left >= c.left && w.right <= c.right && w.top >= c.top && w.bottom <= c.bottom);
  }).map(function (t) { var w = t.getBoundingClientRect(); return t.getAttribute("data-from") + ": " + [w.left, w.top, w.right, w.bottom].join(" "); });
  Array.prototype.forEach.call(document.querySelectorAll(".board"), function (card) {
    var cap = card.querySelector(".cap").getBoundingClientRect(), c = card.getBoundingClientRect();
    Array.prototype.forEach.call(document.querySelectorAll("#links line.wrap"), function (l) {
      var r = l.getBoundingClientRect();
      if (r.left >= c.left && r.right <= c.right && r.top >= c.top && r.bottom <= c.bottom && r.top < cap.bottom)
        stray.push(card.getAttribute("data-b") + ": line from " + r.top + " on the caption to " + cap.bottom);
    });
  });
  return stray.join("\n");
})())js";

// Every map title cut short although the room its whole text needs on its
// line, up to the stage's right edge, holds neither a card nor another map's
// title, as "text" lines; empty when none is.
constexpr const char* kTitlesCutWithRoomToSpare = R"js((function () {
  var G = JSON.parse(document.getElementById("atlas-data").textContent).geometry;
  var titles = Array.prototype.slice.call(document.querySelectorAll(".maplabel"));
  var things = titles.concat(Array.prototype.slice.call(document.querySelectorAll(".board")));
  return titles.filter(function (m) {
    if (m.scrollWidth <= m.clientWidth) return false;
    var left = m.offsetLeft, top = m.offsetTop, bottom = top + m.offsetHeight, need = left + m.scrollWidth + G.gap;
    return need <= G.width && !things.some(function (o) {
      return o !== m && o.offsetLeft > left && o.offsetLeft < need && o.offsetTop < bottom && top < o.offsetTop + o.offsetHeight;
    });
  }).map(function (m) { return m.textContent; }).join("\n");
})())js";

// Every tag of a card's caption ("start", "unreachable") shown but not whole
// within its caption, as "board: tag" lines; empty when none is.
constexpr const char* kClippedTags = R"js((function () {
  return Array.prototype.filter.call(document.querySelectorAll(".board .cap .tag"), function (t) {
    var r = t.getBoundingClientRect(), c = t.parentNode.getBoundingClientRect();
    return r.width > 0 && r.right > c.right + 0.5;
  }).map(function (t) { return t.closest(".board").getAttribute("data-b") + ": " + t.textContent; }).join("\n");
})())js";

// A world whose start board has exits on every side to boards the world
// lacks, and whose neighbours lead to boards placed elsewhere: many labels
// close together.
testing::TestWorld labelledWorld() {
    testing::TestWorld world;
    world.startBoard = 1;
    world.boards = {testing::board("Title"), testing::board("Hub", {60, 4, 2, 3}), testing::board("West", {61, 62, 0, 1}),
                    testing::board("East", {63, 64, 1, 0}), testing::board("South", {1, 0, 2, 3})};
    return world;
}

// Two rows of two boards whose lower boards' exits face each other across
// the gap between them, each to a board placed elsewhere: 3 east to 2, 4
// west to 1, their labels in the same gap; 4 wraps around north to south.
testing::TestWorld facingWorld() {
    testing::TestWorld world;
    world.startBoard = 1;
    world.boards = {testing::board("Title"), testing::board("One", {0, 3, 0, 2}), testing::board("Two", {0, 4, 1, 0}),
                    testing::board("Three", {1, 0, 0, 2}), testing::board("Four", {2, 4, 1, 0})};
    return world;
}

// As a user sees the whole atlas: pointing at a board shows its card inside
// the window, letting go brings the hint back, and no two labels overlap,
// neither at the whole-atlas zoom nor at scale 1.
TEST(AtlasBrowser, HoveredBoardShowsItsCardInTheWindowAndLabelsNeverOverlap) {
    const auto chromium = testing::findChromium();
    if (!chromium) GTEST_SKIP() << "no chromium (PATH or BOARDATLAS_CHROMIUM): the atlas is not tried in a browser";
    TempFolder folder;
    std::vector<std::filesystem::path> worlds = {folder.add("LABELS.ZZT", labelledWorld()), folder.add("FACING.ZZT", facingWorld()),
                                                 BOARDATLAS_SOURCE_DIR "/examples/PASSAGES.ZZT",
                                                 BOARDATLAS_SOURCE_DIR "/examples/WILDS.SZT"};
    for (const char* name : {"TOUR30.ZZT", "TOWN30.ZZT"})
        if (std::filesystem::exists(kClassic / name)) worlds.push_back(kClassic / name);
    for (const auto& world : worlds) {
        SCOPED_TRACE(world.filename().string());
        const auto page = writePage(world, folder.path() / (world.filename().string() + ".html"));
        testing::BrowserSession browser(*chromium, testing::fileUrl(page), 1280, 800);
        ASSERT_TRUE(browser.ok()) << "no DevTools session with chromium";
        ASSERT_TRUE(browser.waitFor("document.documentElement.getAttribute('data-atlas') === 'ready'"));

        const auto overlaps = browser.evaluate(kOverlappingLabels);
        ASSERT_TRUE(overlaps);
        EXPECT_EQ(overlaps->text, "") << "labels overlapping at the whole-atlas zoom";
        const auto clippedTags = browser.evaluate(kClippedTags);
        ASSERT_TRUE(clippedTags);
        EXPECT_EQ(clippedTags->text, "") << "card tags cut short at the whole-atlas zoom";
        const auto cut = browser.evaluate(kTitlesCutWithRoomToSpare);
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->text, "") << "map titles cut at the whole-atlas zoom with room to spare";
        const auto stray = browser.evaluate(kStrayWraps);
        ASSERT_TRUE(stray);
        EXPECT_EQ(stray->text, "") << "wrap marks off their own boards' cards at the whole-atlas zoom";

        // The start board's card in the window, its middle under the pointer.
        const auto where = browser.evaluate(
            "(function () { var r = document.querySelector('.board.start').getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2, +document.querySelector('.board.start').dataset.b]; })()");
        ASSERT_TRUE(where && where->size() == 3);
        const double x = number((*where)[0]), y = number((*where)[1]);
        ASSERT_TRUE(x > 360 && x < 1280 && y > 0 && y < 800) << x << ", " << y;
        ASSERT_TRUE(browser.moveMouse(x, y));
        const std::string board = std::to_string(static_cast<int>(number((*where)[2])));
        EXPECT_TRUE(browser.waitFor("(document.querySelector('#info-body .title') || {}).textContent === undefined ? false :"
                                    " document.querySelector('#info-body .title').textContent.indexOf('#" + board + " ') === 0"))
            << "pointing at board " << board << " does not show its card";
        const auto card = browser.evaluate(
            "(function () { var r = document.getElementById('info').getBoundingClientRect();"
            " return r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth && r.height > 0; })()");
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->boolean) << "the board's card is not inside the window";

        // The pointer on the empty stage: the hint is back.
        const auto empty = browser.evaluate(
            "(function () { for (var y = 2; y < innerHeight; y += 16) for (var x = 362; x < innerWidth; x += 16) {"
            " var e = document.elementFromPoint(x, y); if (e && !e.closest('.board') && !e.closest('.maplabel')) return [x, y]; }"
            " return null; })()");
        ASSERT_TRUE(empty && empty->size() == 2);
        ASSERT_TRUE(browser.moveMouse(number((*empty)[0]), number((*empty)[1])));
        EXPECT_TRUE(browser.waitFor("document.getElementById('info-body').textContent.indexOf('Point at a board') === 0"))
            << "the hint does not come back";

        // At scale 1 on the start board, the labels near it stay apart too.
        // The page before the reload is marked, so that the wait is for the
        // reloaded page's own "ready", not for the old page's, which still
        // says so while the new one is laid out.
        ASSERT_TRUE(browser.evaluate("window.beforeReload = true; location.hash = 'board=" + board +
                                     "'; location.reload(); true"));
        ASSERT_TRUE(browser.waitFor("window.beforeReload === undefined &&"
                                    " document.documentElement.getAttribute('data-atlas') === 'ready'"));
        const auto near = browser.evaluate(kOverlappingLabels);
        ASSERT_TRUE(near);
        EXPECT_EQ(near->text, "") << "labels overlapping at scale 1";
        const auto strayNear = browser.evaluate(kStrayWraps);
        ASSERT_TRUE(strayNear);
        EXPECT_EQ(strayNear->text, "") << "wrap marks off their own boards' cards at scale 1";
    }
}

}  // namespace
}  // namespace ba

namespace ba {
namespace {

// In a window of 1000 x 700, a board kept in the side panel (opened on it
// through the page's address) lists the links out of it and into it, a wrap
// is marked on its own board's card, and the report, the legend and the keys
// scroll beneath the board's card without taking it away.
TEST(AtlasBrowser, BoardCardListsLinksBothWaysAndStaysWhileTheReportScrolls) {
    const auto chromium = testing::findChromium();
    if (!chromium) GTEST_SKIP() << "no chromium (PATH or BOARDATLAS_CHROMIUM): the atlas is not tried in a browser";
    TempFolder folder;
    const auto page = writePage(folder.add("FACING.ZZT", facingWorld()), folder.path() / "facing.html");
    testing::BrowserSession browser(*chromium, testing::fileUrl(page) + "#board=1", 1000, 700);
    ASSERT_TRUE(browser.ok()) << "no DevTools session with chromium";
    ASSERT_TRUE(browser.waitFor("document.documentElement.getAttribute('data-atlas') === 'ready'"));

    const auto card = browser.evaluate("document.getElementById('info-body').innerText");
    ASSERT_TRUE(card);
    for (const char* line : {"#1 One", "south\n#3 Three", "east\n#2 Two", "#2 Two: west exit", "#3 Three: north exit",
                             "#4 Four: west exit (placed-apart)"})
        EXPECT_NE(card->text.find(line), std::string::npos) << "the card lacks \"" << line << "\":\n" << card->text;

    // Board 4's exit to itself is marked on its own card, not in the gap by its neighbours.
    const auto wrap = browser.evaluate(
        "(function () { var t = Array.prototype.filter.call(document.querySelectorAll('#links text'),"
        " function (e) { return e.textContent.indexOf('wrap') === 0; });"
        " if (t.length !== 1) return 'wrap marks: ' + t.length;"
        " var w = t[0].getBoundingClientRect(), c = document.getElementById('b4').getBoundingClientRect();"
        " return w.left >= c.left && w.right <= c.right && w.top >= c.top && w.bottom <= c.bottom ? '' :"
        "  [w.left, w.top, w.right, w.bottom, c.left, c.top, c.right, c.bottom].join(' '); })()");
    ASSERT_TRUE(wrap);
    EXPECT_EQ(wrap->text, "") << "the wrap mark is not on its board's card";

    // Board 4's card: its exit to itself wraps around, its passage to itself
    // moves the player within the board, as the report says.
    testing::TestWorld selfWorld = facingWorld();
    testing::addPassage(selfWorld.boards[4], 10, 5, 4);
    const auto selfPage = writePage(folder.add("SELF.ZZT", selfWorld), folder.path() / "self.html");
    testing::BrowserSession selfBrowser(*chromium, testing::fileUrl(selfPage) + "#board=4", 1000, 700);
    ASSERT_TRUE(selfBrowser.ok()) << "no DevTools session with chromium";
    ASSERT_TRUE(selfBrowser.waitFor("document.documentElement.getAttribute('data-atlas') === 'ready'"));
    const auto selfCard = selfBrowser.evaluate("document.getElementById('info-body').innerText");
    ASSERT_TRUE(selfCard);
    for (const char* line : {"south\nthe board itself (wraps around)", "(10, 5) \u2192 the board itself (moves within it)"})
        EXPECT_NE(selfCard->text.find(line), std::string::npos) << "the card lacks \"" << line << "\":\n" << selfCard->text;

    // The end of the keys, the panel's last words, scrolled into view: the card stays where it was.
    const char* infoTop = "document.getElementById('info').getBoundingClientRect().top";
    const auto before = browser.evaluate(infoTop);
    ASSERT_TRUE(browser.evaluate("document.getElementById('side-more').scrollTop = 1e6; true"));
    const auto after = browser.evaluate(infoTop);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(number(*after), number(*before)) << "the card moved as the report scrolled";
    const auto inView = browser.evaluate(
        "(function () { var k = document.getElementById('help').getBoundingClientRect();"
        " var i = document.getElementById('info').getBoundingClientRect();"
        " return k.bottom <= innerHeight + 1 && k.bottom > i.bottom && i.top >= 0 && i.bottom <= innerHeight && i.height > 40; })()");
    ASSERT_TRUE(inView);
    EXPECT_TRUE(inView->boolean) << "the end of the keys and the card are not both in the window";
}

}  // namespace
}  // namespace ba

namespace ba {
namespace {

// By walking: One's exit east to Two (one-way) has its gap walled up, and its
// passage to Two stands in a ring of blue doors. The exit's arrow is faded and
// dashed, the passage's ring carries a mark in the doors' blue, and the card
// names both states.
TEST(AtlasBrowser, WalledOffLinksAreFadedAndLinksBehindADoorMarkedInItsColour) {
    const auto chromium = testing::findChromium();
    if (!chromium) GTEST_SKIP() << "no chromium (PATH or BOARDATLAS_CHROMIUM): the atlas is not tried in a browser";
    testing::TestBoard one = testing::board("One", {0, 0, 0, 2});
    for (int y = 11; y <= 15; ++y) one.tiles.push_back({60, y, testing::element::NormalWall, 0x0E});
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) one.tiles.push_back({10 + dx, 5 + dy, 9, 0x1F});
    testing::addPassage(one, 10, 5, 2, 0x4F);
    testing::TestWorld world;
    world.startBoard = 1;
    world.boards = {testing::board("Title"), one, testing::board("Two")};
    TempFolder folder;
    const auto page = writePage(folder.add("WALK.ZZT", world), folder.path() / "walk.html");
    testing::BrowserSession browser(*chromium, testing::fileUrl(page) + "#board=1", 1000, 700);
    ASSERT_TRUE(browser.ok()) << "no DevTools session with chromium";
    ASSERT_TRUE(browser.waitFor("document.documentElement.getAttribute('data-atlas') === 'ready'"));
    const auto walled = browser.evaluate(
        "(function () { var e = document.querySelector('#links .walled'); return e ? e.tagName + ' ' +"
        " getComputedStyle(e).opacity + ' ' + getComputedStyle(e).strokeDasharray : 'none'; })()");
    ASSERT_TRUE(walled);
    EXPECT_EQ(walled->text, "line 0.35 3px, 4px");
    const auto mark = browser.evaluate(
        "(function () { var m = document.querySelectorAll('#links rect.behind'); return m.length + ' ' +"
        " (m[0] ? getComputedStyle(m[0]).fill : ''); })()");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->text, "1 rgb(0, 0, 170)");
    const auto card = browser.evaluate("document.getElementById('info-body').innerText");
    ASSERT_TRUE(card);
    for (const char* line : {"east\n#2 Two (one-way): walled off", "(10, 5) \xE2\x86\x92 #2 Two: behind blue door",
                             "objects may open or close ways"})
        EXPECT_NE(card->text.find(line), std::string::npos) << "the card lacks \"" << line << "\":\n" << card->text;
    const auto legend = browser.evaluate("document.getElementById('help').innerText");
    ASSERT_TRUE(legend);
    EXPECT_NE(legend->text.find("walled off: no walk reaches the link"), std::string::npos) << legend->text;

    // Each card says how the walk gets to its board: One is the start, Two is
    // reached only through the blue doors (its exit being walled off).
    EXPECT_NE(card->text.find("walkable from the start board"), std::string::npos) << card->text;
    const auto two = browser.evaluate(
        "(function () { document.dispatchEvent(new KeyboardEvent('keydown', {key: 'Escape'}));"
        " document.querySelector('.board[data-b=\"2\"]').dispatchEvent(new PointerEvent('pointermove', {bubbles: true}));"
        " return document.getElementById('info-body').innerText; })()");
    ASSERT_TRUE(two);
    EXPECT_NE(two->text.find("reached only behind blue door;"), std::string::npos) << two->text;
}

}  // namespace
}  // namespace ba
