// The atlas as one image: the page's layout at scale 1, each card's picture
// the board's own PNG pixels, the cards framed and captioned as the page
// marks them, and --png --atlas through the program.

#include "atlas/atlas_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "console/colours.h"
#include "display/board_picture.h"
#include "outputs/png_output.h"
#include "support/png_image.h"
#include "support/shared_worlds.h"
#include "support/temp_folder.h"
#include "support/world_builder.h"
#include "support/tmux_session.h"

namespace ba {
namespace {

TEST(AtlasImage, CardsStandWhereThePageHasThemWithTheBoardsOwnPixels) {
    // Worlds whose links all lie outside the cards (no passage rings or
    // wrap arrows over the pictures).
    for (const char* name : {"CITY.ZZT", "LEGENDS.ZZT"}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto world = readAtlasWorld(testing::examplesFolder() / name, error);
        ASSERT_TRUE(world) << error;
        const ColourImage image = drawAtlasImage(*world);
        const PageLayout layout = layoutAtlasPage(*world);
        ASSERT_EQ(image.width, layout.width);
        ASSERT_EQ(image.height, layout.height);
        const atlas::CardGeometry cards = cardsOf(*world);
        int checked = 0;
        for (int b = 0; b < world->table.count(); ++b) {
            const CardPosition& card = layout.cards[static_cast<std::size_t>(b)];
            if (card.map < 0) continue;
            const ColourImage picture = drawPictureImage(drawBoardPicture(*world->contents.board(b)), world->font);
            const int left = card.x + atlas::kBorder, top = card.y + atlas::kBorder + atlas::kCaption;
            int differing = 0;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) differing += image.at(left + x, top + y) != picture.at(x, y);
            EXPECT_EQ(differing, 0) << "board " << b;
            // The frame's outer line and the caption's paper: yellow for the
            // start board, light grey for the others.
            const int frame = b == world->startBoard ? colour::Yellow : colour::LightGrey;
            EXPECT_EQ(image.at(card.x, card.y + cards.cardHeight / 2), frame) << "board " << b;
            EXPECT_EQ(image.at(card.x + atlas::kBorder + 1, card.y + atlas::kBorder + 1), frame) << "board " << b;
            ++checked;
        }
        EXPECT_EQ(checked, world->table.count());
    }
}

// Each kind of exit in the colour the page draws it in: a two-way pair grey
// between the cards, a one-way exit yellow, one to a missing board red out
// into the gap.
TEST(AtlasImage, ExitsAreDrawnInTheirKindsColours) {
    testing::TestWorld made;
    made.startBoard = 1;
    made.boards = {testing::board("Title"), testing::board("Centre", {2, 0, 9, 3}), testing::board("North"),
                   testing::board("East", {0, 0, 1, 0})};
    testing::TempFolder folder;
    std::string error;
    const auto world = readAtlasWorld(folder.add("EXITS.ZZT", made), error);
    ASSERT_TRUE(world) << error;
    const ColourImage image = drawAtlasImage(*world);
    const PageLayout layout = layoutAtlasPage(*world);
    const atlas::CardGeometry cards = cardsOf(*world);
    const CardPosition& centre = layout.cards[1];
    ASSERT_GE(centre.map, 0);
    const int middleY = centre.y + atlas::kBorder + atlas::kCaption + cards.canvasHeight / 2;
    const struct {
        const char* what;
        int x, y;
        int colour;
    } table[] = {
        {"one-way north exit, in the gap", centre.x + cards.cardWidth / 2, centre.y - atlas::kGap / 3, colour::Yellow},
        {"two-way east pair, in the gap", centre.x + cards.cardWidth + atlas::kGap / 2, middleY, colour::LightGrey},
        {"west exit to a missing board", centre.x - 3, middleY, colour::LightRed},
        {"nothing south", centre.x + cards.cardWidth / 2, centre.y + cards.cardHeight + atlas::kGap / 2, colour::Black},
    };
    for (const auto& entry : table) EXPECT_EQ(image.at(entry.x, entry.y), entry.colour) << entry.what;
}

// An exit label never prints over a map's label or an earlier exit label:
// the label of a north exit off a map's first card to a board on another
// map, first put across the map's label, steps up above it, as the page's
// script moves it.
TEST(AtlasImage, ExitLabelsStepOutOfTheMapsLabel) {
    testing::TestWorld made;
    made.startBoard = 1;
    made.boards = {testing::board("Title"), testing::board("Centre", {0, 0, 0, 2}), testing::board("East", {0, 0, 1, 0}),
                   testing::board("Away", {2, 0, 0, 0})};
    testing::TempFolder folder;
    std::string error;
    const auto world = readAtlasWorld(folder.add("LABELS.ZZT", made), error);
    ASSERT_TRUE(world) << error;
    const ColourImage image = drawAtlasImage(*world);
    const PageLayout layout = layoutAtlasPage(*world);
    const atlas::CardGeometry cards = cardsOf(*world);
    const CardPosition& away = layout.cards[3];
    ASSERT_GE(away.map, 0);
    ASSERT_NE(away.map, layout.cards[2].map);
    const int headingTop = layout.mapOrigin[static_cast<std::size_t>(away.map)].second;
    const int headingBottom = headingTop + 2 * kCellPixelHeight;
    // Where the page first puts "#2": left of the arrow's end, across the
    // map's label.
    const int middle = away.x + cards.cardWidth / 2, width = 2 * kCellPixelWidth;
    const int firstTop = away.y - 26 - 6 - kCellPixelHeight + 4;
    ASSERT_LT(firstTop, headingBottom);
    ASSERT_GT(firstTop + kCellPixelHeight, headingTop);
    // The label's magenta pixels, clear of the arrow's head.
    int top = image.height, bottom = -1;
    for (int y = 0; y < away.y; ++y)
        for (int x = middle - 6 - width; x < middle - 8; ++x)
            if (image.at(x, y) == colour::LightMagenta) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(bottom, 0) << "no label";
    EXPECT_LT(bottom, headingTop) << "the label still lies across the map's label";
    // Whole steps up, each the label's height and two pixels.
    EXPECT_GT(top, firstTop - 60 * (kCellPixelHeight + 2));
    EXPECT_LT(top, firstTop - (kCellPixelHeight + 2) + kCellPixelHeight);
}

TEST(AtlasImage, PngAtlasWritesTheImageWithTheTitle) {
    const std::string world = (testing::examplesFolder() / "PASSAGES.ZZT").string();
    testing::TempFolder folder;
    const std::string file = (folder.path() / "atlas.png").string();
    const testing::CommandResult run = testing::runCommand(testing::shellQuote(BOARDATLAS_BINARY) + " --png --atlas " +
                                                           testing::shellQuote(world) + " > " + testing::shellQuote(file) + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    testing::PngImage image;
    std::string error;
    ASSERT_TRUE(testing::readPng(file, image, error)) << error;
    std::string readError;
    const auto read = readAtlasWorld(world, readError);
    ASSERT_TRUE(read) << readError;
    const PageLayout layout = layoutAtlasPage(*read);
    EXPECT_EQ(image.width, layout.width);
    EXPECT_EQ(image.height, layout.height);
    EXPECT_EQ(image.bitDepth, 4);
    EXPECT_EQ(image.texts["Title"], read->title);
    // A passage's tile has its ring in light cyan round it.
    bool ring = false;
    for (const Passage& passage : read->links.passages) {
        const CardPosition& card = layout.cards[static_cast<std::size_t>(passage.board)];
        if (card.map < 0 || passage.to >= read->table.count()) continue;
        const int x = card.x + atlas::kBorder + (passage.x - 1) * 9 + 4, y = card.y + atlas::kBorder + atlas::kCaption + (passage.y - 1) * 16 + 8;
        ring = image.at(x + 9, y) == 0x55FFFF && image.at(x - 9, y) == 0x55FFFF;
        break;
    }
    EXPECT_TRUE(ring);
}

}  // namespace
}  // namespace ba
