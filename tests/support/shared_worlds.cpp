#include "support/shared_worlds.h"

namespace ba::testing {

std::filesystem::path sharedWorlds(const std::filesystem::path& sub) {
    const std::filesystem::path worlds = std::filesystem::path(BOARDATLAS_SOURCE_DIR) / ".." / "shared" / "worlds";
    return sub.empty() ? worlds : worlds / sub;
}

std::filesystem::path examplesFolder() { return std::filesystem::path(BOARDATLAS_SOURCE_DIR) / "examples"; }

}  // namespace ba::testing
