#pragma once
// Text from outside (a path, an option as typed) made safe to print.

#include <string>
#include <string_view>

namespace ba {

// `text` with every byte that could act as a control code on a terminal
// written as \xNN instead: C0 controls, DEL, bytes that are not part of a
// valid UTF-8 sequence and the C1 controls U+0080..U+009F. A backslash becomes
// "\\" so that the result reads back unambiguously. Valid UTF-8 otherwise
// passes through.
std::string printableText(std::string_view text);

}  // namespace ba
