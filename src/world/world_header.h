#pragma once
// Where things lie in a world file's header, where the board records begin,
// and the name field each record opens with.

#include <cstdint>

namespace ba::world_header {

constexpr std::int64_t kBoardCountOffset = 2;   // 16 bits: the number of boards less one
constexpr std::int64_t kStartBoardOffset = 17;  // 16 bits: the board the player starts on
constexpr std::int64_t kTitleOffset = 29;       // length byte, then up to kTitleLength characters
constexpr int kTitleLength = 30;
constexpr std::int64_t kFirstRecordOffset = 512;
// Behind a record's size field: the board's name, a length byte and room for 50.
constexpr std::int64_t kNameFieldLength = 51;

}  // namespace ba::world_header
