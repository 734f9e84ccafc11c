#pragma once
// The look every dialog shares: a raised light-blue frame on blue, captions
// and the list's own text in light cyan.

#include "console/colours.h"
#include "display/box.h"

namespace ba::dialog {

constexpr int kBack = colour::Blue;
constexpr int kCaption = colour::LightCyan;

// The outer frame, lit from the top left.
constexpr BoxColours kRaisedFrame{colour::LightBlue, colour::DarkGrey, colour::Black, kBack};
// The frame inside a list dialog, lit from the bottom right.
constexpr BoxColours kSunkenFrame{colour::Black, colour::DarkGrey, colour::LightBlue, kBack};

}  // namespace ba::dialog
