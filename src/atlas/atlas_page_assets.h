#pragma once
// The style sheet and the script of the atlas page, written into it inline.
// Their text is atlas_page.css and atlas_page.js, made into these functions
// when the program is built (cmake/embed_text.cmake).

#include <string_view>

namespace ba {

// CSS: the DOS look (black stage, VGA colours, monospace), board cards, the side panel.
std::string_view atlasPageStyle();

// JavaScript: the links over the maps, the board info, zoom and pan, and each
// board's tiles from the page's data drawn into its canvas once the frame is
// up; marks the <html> element data-atlas="shown" when the frame is up,
// "ready" when every picture is drawn too, or "error" with data-error.
std::string_view atlasPageScript();

}  // namespace ba
