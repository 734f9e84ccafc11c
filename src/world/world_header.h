#pragma once
// Where things lie in a world file's header, and where the board records begin.

#include <cstdint>

namespace ba::world_header {

constexpr std::int64_t kBoardCountOffset = 2;   // 16 bits: the number of boards less one
constexpr std::int64_t kStartBoardOffset = 17;  // 16 bits: the board the player starts on
constexpr std::int64_t kTitleOffset = 29;       // length byte, then up to kTitleLength characters
constexpr int kTitleLength = 30;
constexpr std::int64_t kFirstRecordOffset = 512;

}  // namespace ba::world_header
