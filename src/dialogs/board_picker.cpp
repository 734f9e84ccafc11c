#include "dialogs/board_picker.h"

namespace ba {

// Placeholder until the board picker lands: cancels at once.
int pickBoard(TextScreen&, const BoardTable&, int fromBoard) { return fromBoard; }

}  // namespace ba
