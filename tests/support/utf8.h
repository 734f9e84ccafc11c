#pragma once
// Code points written as UTF-8, for the test tools that turn what they read
// back into text.

#include <string>

namespace ba::testing {

// `c` as UTF-8 (up to U+10FFFF).
std::string utf8(char32_t c);

}  // namespace ba::testing
