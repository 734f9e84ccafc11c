#pragma once
// The help screen: every key of the map, the lists, the dialogs and the board view.

#include "console/text_screen.h"

namespace ba {

// Shows the keys in a framed box until any key is pressed, then puts the
// drawing page back as it was.
void showHelp(TextScreen& screen);

}  // namespace ba
