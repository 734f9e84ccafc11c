#pragma once
// The real world files kept beside the project, never in it: the folder
// ../shared/worlds from the source tree's root. The tests that read them skip
// when it is not there. The sample worlds in the project are always there.

#include <filesystem>

namespace ba::testing {

// ../shared/worlds, and `sub` inside it when given ("classic", "robustness").
std::filesystem::path sharedWorlds(const std::filesystem::path& sub = {});

// The project's own sample worlds (examples/), there in every clone.
std::filesystem::path examplesFolder();

}  // namespace ba::testing
