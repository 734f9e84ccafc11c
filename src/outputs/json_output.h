#pragma once
// Folder outputs/: the outputs that need no terminal: JSON Lines over files,
// folders and zip archives (the world sources, reading archives through
// world/), the maps as text, the world's graph in DOT, the boards as PNG
// images (libpng; the console font read through zlib), and the error lines
// every output words alike; world/ opens each world file and says which
// files are no worlds. May use: console, world, display, text.
//
// One JSON object per world, one per line (JSON Lines), in the schema of
// docs/json.md: the header, every board read, the map laid out from the start
// board, the link faults and which boards can be reached.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ba {

struct AnalysedWorld;

constexpr int kJsonSchemaVersion = 1;

struct JsonOptions {
    bool recursive = false;  // folders: also the worlds of their subfolders
};

// Builds the JSON lines; keeps its large tables from world to world.
class JsonWorldWriter {
public:
    JsonWorldWriter();
    ~JsonWorldWriter();
    JsonWorldWriter(const JsonWorldWriter&) = delete;
    JsonWorldWriter& operator=(const JsonWorldWriter&) = delete;

    // Appends the line (with its "\n") of the world `name` whose file holds
    // `bytes`, a ZZT or a Super ZZT world as its marker says, read as far as
    // its bytes go: true. Bytes that cannot be a world (notAWorldReason) give
    // the error object instead: false.
    bool appendWorld(std::string& out, std::string_view name, std::span<const std::uint8_t> bytes);

    // Appends the error object {"schema", "file", "error"} and its "\n".
    void appendError(std::string& out, std::string_view name, std::string_view error);

private:
    void appendBoards(std::string& out);
    void appendLayout(std::string& out);
    void appendLinks(std::string& out);
    void appendWalk(std::string& out, std::size_t number);

    std::unique_ptr<AnalysedWorld> world_;  // filled in place for each world
    std::vector<std::size_t> passageOrder_;
};

// Writes one line for each world under `paths` (files, folders, zip
// archives; see world_sources.h) to `out`. Returns 1 when any world could not
// be read or the output failed (said on `err`), otherwise 0.
int writeJsonLines(const std::vector<std::string>& paths, const JsonOptions& options, std::ostream& out,
                   std::ostream& err);

}  // namespace ba
