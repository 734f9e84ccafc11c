#pragma once
// A one-line notice over the screen, in the style of the dialogs.

#include <string_view>

#include "console/text_screen.h"

namespace ba {

// Shows `message` in a small framed box until any key is pressed, then puts
// the drawing page back as it was. A message too long for one line of the
// screen is broken into lines at its spaces, at most four; the rest is cut.
void showMessage(TextScreen& screen, std::string_view message);

}  // namespace ba
