#include "world/world_reader.h"

namespace ba {

// Placeholder until the reader lands: reads nothing.
LoadResult loadWorld(const std::filesystem::path&, BoardTable&, std::int16_t&) { return {}; }

}  // namespace ba
