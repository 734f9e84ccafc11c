#pragma once
// The lines every output writes on standard error, worded alike whichever
// output it is: a world that cannot be read, and standard output that cannot
// be written. Each ends with a newline; the path's odd bytes come out as \xNN.
// Also how the outputs that draw a single world (--text, --dot, --html) read
// it, by one rule that tells a world from a file that is none.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace ba {

struct AnalysedWorld;

// "boardatlas: cannot open PATH: REASON".
std::string cannotOpenLine(std::string_view path, std::string_view reason);

// Empty when `world` is one to draw, otherwise why not ("not a world: ...",
// the reason for cannotOpenLine). A world of no boards is one (its output says
// so); boards and a start board that is none of them make no world (a text
// file, say).
std::string notAWorldReason(const AnalysedWorld& world);

// Reads the world file at `path` whole into `bytes` and analyses it into
// `world`, for an output that draws that one world: "" or why not, the reason
// for cannotOpenLine (it cannot be read, is larger than kMaxWorldBytes, its
// bytes cannot be a world by world_format.h's notAWorldReason, or the world
// read is none by the one above).
std::string readWorldToDraw(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                            AnalysedWorld& world);

// "boardatlas: cannot write to standard output".
std::string cannotWriteLine();

// Flushes `out`, the output's standard output: 0 when everything written has
// gone, otherwise the cannotWriteLine on `err` and 1.
int finishOutput(std::ostream& out, std::ostream& err);

}  // namespace ba
