#pragma once
// The lines every output writes on standard error, worded alike whichever
// output it is: a world that cannot be read, and standard output that cannot
// be written. Each ends with a newline; the path's odd bytes come out as \xNN.
// The outputs that draw a single world (--text, --dot, --html) read it with
// world/'s readWorldToDraw, whose reason goes into cannotOpenLine.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace ba {

// "boardatlas: cannot open PATH: REASON".
std::string cannotOpenLine(std::string_view path, std::string_view reason);

// "boardatlas: cannot write to standard output".
std::string cannotWriteLine();

// Flushes `out`, the output's standard output: 0 when everything written has
// gone, otherwise the cannotWriteLine on `err` and 1.
int finishOutput(std::ostream& out, std::ostream& err);

}  // namespace ba
