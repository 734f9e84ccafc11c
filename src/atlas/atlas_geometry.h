#pragma once
// Where things stand on the atlas page, in CSS pixels of the unzoomed stage.
// The page's style sheet and script use the same numbers (they are written
// into the page from these).

#include "outputs/cell_image.h"

namespace ba::atlas {

// One tile, as VGA text mode and the PNG images draw a cell: 9 x 16 pixels.
constexpr int kCellWidth = kCellPixelWidth;
constexpr int kCellHeight = kCellPixelHeight;
constexpr int kBorder = 3;
constexpr int kCaption = 22;
constexpr int kGap = 64;  // between neighbouring boards, where the edge links are drawn

// A board's card, drawn at the board's real size: 60 x 25 tiles for ZZT,
// 96 x 80 for Super ZZT. The page carries its cards' sizes (custom
// properties on the stage for the style sheet, the data block's geometry
// for the script).
struct CardGeometry {
    int canvasWidth;
    int canvasHeight;
    int cardWidth;
    int cardHeight;
    int pitchX;  // from one card's left edge to its eastern neighbour's
    int pitchY;
};

constexpr CardGeometry cardGeometry(int columns, int rows) {
    const int canvasWidth = columns * kCellWidth;
    const int canvasHeight = rows * kCellHeight;
    const int cardWidth = canvasWidth + 2 * kBorder;
    const int cardHeight = canvasHeight + kCaption + 2 * kBorder;
    return {canvasWidth, canvasHeight, cardWidth, cardHeight, cardWidth + kGap, cardHeight + kGap};
}

constexpr CardGeometry kZztCards = cardGeometry(60, 25);
constexpr int kMapGap = 320;  // between maps side by side
constexpr int kMargin = 80;
constexpr int kMapLabel = 56;  // room above each map for its label

}  // namespace ba::atlas
