// The PNG images of boards: every pixel of every board of the sample worlds
// against the terminal's own drawing of the board (its playfield cells, each
// glyph's bits from the console font, its colours from the VGA palette), the
// file's form and text chunks, and --all's folder.

#include "outputs/png_output.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "console/vga_palette.h"
#include "display/board_view.h"
#include "display/playfield_window.h"
#include "outputs/console_font.h"
#include "outputs/png_writer.h"
#include "support/png_image.h"
#include "support/pseudo_terminal.h"
#include "support/scripted_device.h"
#include "support/shared_worlds.h"
#include "support/temp_folder.h"
#include "support/tmux_session.h"
#include "support/world_builder.h"
#include "world/analysed_world.h"
#include "world/world_title.h"

namespace ba {
namespace {

std::uint32_t rgbOf(int colour) {
    const Rgb rgb = kVgaPalette[static_cast<std::size_t>(colour)];
    return static_cast<std::uint32_t>(rgb.red) << 16 | static_cast<std::uint32_t>(rgb.green) << 8 | rgb.blue;
}

// The font the images are drawn with; the test's failure says how to get it.
const ConsoleFont& installedFont() {
    static const std::unique_ptr<ConsoleFont> font = [] {
        auto read = std::make_unique<ConsoleFont>();
        const std::string failure = readConsoleFont(kDefaultFontPath, *read);
        EXPECT_EQ(failure, "") << "the images need the console font " << kDefaultFontPath
                               << ": install Debian's console-data package (tools/install-deps check)";
        return read;
    }();
    return *font;
}

// Compares the 9 x 16 pixels of the cell at tile (x, y) of `image` with the
// cell the terminal drew: its glyph's rows from the font, the ninth column
// blank but for the line-drawing codes 192..223, which repeat their eighth;
// colours by the blink rule (bit 7 blinks the glyph, the background stays
// dark). Returns a description of the first pixel that differs, or "".
std::string compareCell(const testing::PngImage& image, int x, int y, std::uint8_t code, std::uint8_t attribute,
                        const ConsoleFont& font) {
    const std::uint32_t foreground = rgbOf(attribute & 15);
    const std::uint32_t background = rgbOf(attribute >> 4 & 7);
    for (int row = 0; row < 16; ++row) {
        const std::uint8_t bits = font.glyphs[code][static_cast<std::size_t>(row)];
        for (int column = 0; column < 9; ++column) {
            const bool lit = column < 8 ? (bits >> (7 - column) & 1) != 0 : code >= 192 && code <= 223 && (bits & 1) != 0;
            const int px = (x - 1) * 9 + column, py = (y - 1) * 16 + row;
            if (image.at(px, py) != (lit ? foreground : background)) {
                std::ostringstream out;
                out << "tile " << x << "," << y << " (code " << int(code) << ", attribute " << int(attribute)
                    << ") pixel " << column << "," << row;
                return out.str();
            }
        }
    }
    return {};
}

struct WorldImages {
    const char* world;
    int boards;  // how many boards it has: each one's image is checked
};

TEST(PngOutput, EveryPixelOfEverySampleBoardIsTheTerminalsDrawing) {
    const ConsoleFont& font = installedFont();
    const WorldImages table[] = {
        {"ATLAS.ZZT", 101}, {"CITY.ZZT", 0}, {"LEGENDS.ZZT", 0}, {"PASSAGES.ZZT", 0}, {"TANGLE.ZZT", 0}, {"WILDS.SZT", 0},
    };
    for (const WorldImages& entry : table) {
        const std::filesystem::path path = testing::examplesFolder() / entry.world;
        auto world = std::make_unique<AnalysedWorld>();
        std::string error;
        ASSERT_TRUE(analyseWorld(path, *world, error)) << entry.world << ": " << error;
        if (entry.boards > 0) {
            EXPECT_EQ(world->table.count(), entry.boards) << entry.world;
        }
        for (int board = 0; board < world->table.count(); ++board) {
            SCOPED_TRACE(std::string(entry.world) + " board " + std::to_string(board));
            std::string png;
            ASSERT_EQ(appendBoardPng(*world, "TITLE", board, font, png), "");
            testing::PngImage image;
            ASSERT_TRUE(testing::decodePng(png, image, error)) << error;
            const BoardContents& contents = *world->contents.board(board);
            ASSERT_EQ(image.width, contents.width() * 9);
            ASSERT_EQ(image.height, contents.height() * 16);
            EXPECT_EQ(image.colourType, 3);
            EXPECT_EQ(image.bitDepth, 4);
            EXPECT_EQ(image.texts["Board"], std::to_string(board) + ": " + world->table.boards[static_cast<std::size_t>(board)].name);

            // The terminal's playfield through windows that cover the whole
            // board (one for ZZT, eight for Super ZZT's 96 x 80).
            const BoardPicture picture = drawBoardPicture(contents);
            std::string firstDifference;
            for (int top = 1;; top = std::min(top + kPlayfieldRows, contents.height() - kPlayfieldRows + 1)) {
                for (int left = 1;; left = std::min(left + kPlayfieldColumns, contents.width() - kPlayfieldColumns + 1)) {
                    testing::ScriptedDevice device;
                    TextScreen screen{device};
                    drawPlayfield(screen, picture, 0, 0, PlayfieldWindow{left, top});
                    for (int row = 1; row <= kPlayfieldRows && firstDifference.empty(); ++row)
                        for (int column = 1; column <= kPlayfieldColumns && firstDifference.empty(); ++column)
                            firstDifference = compareCell(image, left + column - 1, top + row - 1,
                                                          screen.character(row, column), screen.attribute(row, column), font);
                    if (left + kPlayfieldColumns > contents.width()) break;
                }
                if (top + kPlayfieldRows > contents.height()) break;
            }
            EXPECT_EQ(firstDifference, "");
        }
    }
}

// The font's glyphs are the VGA font's shapes where the game's pictures
// depend on them: the blank, the full block, a line across, a line down.
TEST(PngOutput, TheInstalledFontHasTheShapesThePicturesNeed) {
    const ConsoleFont& font = installedFont();
    const struct {
        std::uint8_t code;
        const char* shape;
    } table[] = {{0x00, "blank"}, {0x20, "blank"}, {0xDB, "full block"}, {0xC4, "line across"}, {0xB3, "line down"}};
    for (const auto& entry : table) {
        const auto& rows = font.glyphs[entry.code];
        const std::string shape = entry.shape;
        if (shape == "blank") {
            for (const std::uint8_t row : rows) EXPECT_EQ(row, 0) << int(entry.code);
        } else if (shape == "full block") {
            for (const std::uint8_t row : rows) EXPECT_EQ(row, 0xFF) << int(entry.code);
        } else if (shape == "line across") {
            EXPECT_NE(std::find(rows.begin(), rows.end(), 0xFF), rows.end()) << int(entry.code);
        } else {
            const std::uint8_t column = rows[0];
            EXPECT_NE(column, 0);
            for (const std::uint8_t row : rows) EXPECT_EQ(row, column) << int(entry.code);
        }
    }
    // Letters are drawn, and differ from each other.
    EXPECT_NE(font.glyphs['A'], font.glyphs[' ']);
    EXPECT_NE(font.glyphs['A'], font.glyphs['B']);
}

// Bit 7 of the attribute blinks the glyph: the still image shows the glyph
// lit on the dark background, never the bright one.
TEST(PngOutput, BlinkingCellsShowTheirGlyphOnTheDarkBackground) {
    ConsoleFont font;
    font.glyphs['X'].fill(0xF0);  // left half lit
    const struct {
        std::uint8_t attribute;
        int foreground, background;
    } table[] = {{0x1E, 14, 1}, {0x9E, 14, 1}, {0xF0, 0, 7}, {0x8F, 15, 0}};
    for (const auto& entry : table) {
        ColourImage image(9, 16, 99);
        drawCell(image, 0, 0, 'X', entry.attribute, font);
        EXPECT_EQ(image.at(0, 0), entry.foreground) << int(entry.attribute);
        EXPECT_EQ(image.at(7, 15), entry.background) << int(entry.attribute);
        EXPECT_EQ(image.at(8, 3), entry.background) << int(entry.attribute);
    }
}

// The world's title and the board's name reach the text chunks as Latin-1
// without a control byte: glyphs Latin-1 lacks become "?".
TEST(PngOutput, TitleAndNameAreTextChunksWithoutControlBytes) {
    testing::TestWorld world;
    world.title = "Caf\x82 \x01\x1b[2J";
    world.boards = {testing::board("Title"), testing::board("Line\nend \x9C\x7F")};
    world.startBoard = 1;
    testing::TempFolder folder;
    const std::filesystem::path path = folder.add("TEXT.ZZT", world);
    std::ostringstream out, err;
    ASSERT_EQ(writeBoardPng(path, PngRequest{}, out, err), 0) << err.str();
    testing::PngImage image;
    std::string error;
    ASSERT_TRUE(testing::decodePng(out.str(), image, error)) << error;
    EXPECT_EQ(image.texts["Title"], "Caf\xE9 ??[2J");
    EXPECT_EQ(image.texts["Board"], "1: Line?end \xA3?");
    EXPECT_EQ(pngTextOf("\x10\xE1\xF8"), "?\xDF\xB0");
}

// --all: the folder is made, one image a board named by its number, and
// nothing is written through a link in it.
TEST(PngOutput, AllWritesOneImageABoardInsideTheFolderOnly) {
    testing::TempFolder folder;
    testing::TestWorld world;
    world.boards = {testing::board("Title"), testing::board("One"), testing::board("Two")};
    const std::filesystem::path path = folder.add("ALL.ZZT", world);
    const std::filesystem::path images = folder.path() / "images";
    std::ostringstream err;
    ASSERT_EQ(writeAllBoardPngs(path, images, std::string(kDefaultFontPath), err), 0) << err.str();
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(images)) names.push_back(file.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BOARD-00.png", "BOARD-01.png", "BOARD-02.png"}));
    testing::PngImage image;
    std::string error;
    ASSERT_TRUE(testing::readPng(images / "BOARD-02.png", image, error)) << error;
    EXPECT_EQ(image.texts["Board"], "2: Two");
    EXPECT_EQ(boardImageName(100), "BOARD-100.png");

    // A link under an image's name is not followed: the file it names stays.
    const std::filesystem::path outside = folder.path() / "outside.txt";
    testing::writeFile(outside, "keep");
    std::filesystem::remove(images / "BOARD-01.png");
    std::filesystem::create_symlink(outside, images / "BOARD-01.png");
    std::ostringstream linked;
    EXPECT_EQ(writeAllBoardPngs(path, images, std::string(kDefaultFontPath), linked), 1);
    EXPECT_EQ(linked.str().rfind("boardatlas: cannot write " + (images / "BOARD-01.png").string() + ": ", 0), 0u)
        << linked.str();
    std::ifstream kept(outside);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "keep");

    // A folder whose parent is missing is not made.
    std::ostringstream deep;
    EXPECT_EQ(writeAllBoardPngs(path, folder.path() / "no" / "such", std::string(kDefaultFontPath), deep), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "no"));

    // A file where the folder should be is said to be one, and stays.
    const std::filesystem::path plain = folder.path() / "plain";
    testing::writeFile(plain, "keep");
    std::ostringstream taken;
    EXPECT_EQ(writeAllBoardPngs(path, plain, std::string(kDefaultFontPath), taken), 1);
    EXPECT_EQ(taken.str(), "boardatlas: cannot write " + plain.string() + ": not a folder (it is a regular file)\n");
    EXPECT_EQ(std::filesystem::file_size(plain), 4u);
}

// An image that cannot be written whole is not left behind cut off: with
// files limited to a kilobyte at most, the first image fails, and every file
// left in the folder is a whole PNG.
TEST(PngOutput, AllLeavesNoCutOffImageWhenAWriteFails) {
    testing::TempFolder folder;
    const std::filesystem::path images = folder.path() / "images";
    const std::string errors = (folder.path() / "errors").string();
    const testing::CommandResult run = testing::runCommand(
        "trap '' XFSZ; ulimit -f 1; exec " + testing::shellQuote(BOARDATLAS_BINARY) + " --png --all " +
        testing::shellQuote(images.string()) + " " + testing::shellQuote((testing::examplesFolder() / "CITY.ZZT").string()) +
        " 2> " + testing::shellQuote(errors));
    EXPECT_EQ(run.status, 1);
    std::ifstream in(errors);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.rfind("boardatlas: cannot write " + (images / "BOARD-00.png").string() + ": ", 0), 0u) << line;
    ASSERT_TRUE(std::filesystem::is_directory(images));
    for (const auto& file : std::filesystem::directory_iterator(images)) {
        testing::PngImage image;
        std::string error;
        EXPECT_TRUE(testing::readPng(file.path(), image, error)) << file.path() << ": " << error;
    }
}

// An image is never written onto a terminal: standard output a terminal,
// --png says where to send it and writes nothing there.
TEST(PngOutput, NeverWritesAnImageOntoATerminal) {
    testing::PseudoTerminal terminal;
    testing::TempFolder folder;
    const std::string errors = (folder.path() / "errors").string();
    const testing::CommandResult run = testing::runCommand(
        testing::shellQuote(BOARDATLAS_BINARY) + " --png " + testing::shellQuote((testing::examplesFolder() / "CITY.ZZT").string()) +
        " > " + testing::shellQuote(terminal.terminalName()) + " 2> " + testing::shellQuote(errors));
    EXPECT_EQ(run.status, 2);
    std::ifstream in(errors);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "boardatlas: --png writes an image: send standard output to a file (> FILE.png), or give --all DIR");
    std::string shown;
    EXPECT_LE(terminal.receive(shown, 100), 0);
    EXPECT_EQ(shown, "");
}

}  // namespace
}  // namespace ba
