#pragma once
// What the program and search dialogs call an object that has no name: a
// scroll or an object, by where it stands.

#include <string>

#include "world/board_contents.h"

namespace ba {

// "Scroll 12,5" or "Object 12,5"; with `at`, "Scroll at 12,5".
inline std::string unnamedObject(const BoardContents& board, const BoardObject& object, bool at = false) {
    return std::string(onScroll(board, object) ? "Scroll " : "Object ") + (at ? "at " : "") +
           std::to_string(object.x) + "," + std::to_string(object.y);
}

}  // namespace ba
