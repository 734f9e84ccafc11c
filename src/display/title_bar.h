#pragma once

#include "console/text_screen.h"

namespace ba {

// Row 1: the program's name and its keys between shaded blocks.
void drawTitleBar(TextScreen& screen);

}  // namespace ba
