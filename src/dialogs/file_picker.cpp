#include "dialogs/file_picker.h"

namespace ba {

// Placeholder until the file picker lands: cancels at once.
std::string pickWorldFile(TextScreen&, std::string_view, const std::filesystem::path&) { return ""; }

}  // namespace ba
