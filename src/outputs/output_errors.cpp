#include "outputs/output_errors.h"

#include <ostream>

#include "outputs/world_sources.h"
#include "text/text_escaping.h"
#include "world/analysed_world.h"
#include "world/world_format.h"

namespace ba {

std::string cannotOpenLine(std::string_view path, std::string_view reason) {
    std::string line = "boardatlas: cannot open ";
    line += printableText(path);
    line += ": ";
    line += printableText(reason);
    line += '\n';
    return line;
}

std::string notAWorldReason(const AnalysedWorld& world) {
    if (world.table.count() == 0 || world.table.has(world.startBoard)) return {};
    return "not a world: its start board " + std::to_string(world.startBoard) + " is none of its boards";
}

std::string readWorldToDraw(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                            AnalysedWorld& world) {
    if (std::string failure = readWorldFile(path.string(), bytes); !failure.empty()) return failure;
    if (std::string failure = notAWorldReason(bytes); !failure.empty()) return failure;
    analyseWorld(bytes, world);
    return notAWorldReason(world);
}

std::string cannotWriteLine() { return "boardatlas: cannot write to standard output\n"; }

int finishOutput(std::ostream& out, std::ostream& err) {
    out.flush();
    if (out) return 0;
    err << cannotWriteLine();
    return 1;
}

}  // namespace ba
