#include "outputs/output_errors.h"

#include <ostream>

#include "text/text_escaping.h"

namespace ba {

std::string cannotOpenLine(std::string_view path, std::string_view reason) {
    std::string line = "boardatlas: cannot open ";
    line += printableText(path);
    line += ": ";
    line += printableText(reason);
    line += '\n';
    return line;
}

std::string cannotWriteLine() { return "boardatlas: cannot write to standard output\n"; }

int finishOutput(std::ostream& out, std::ostream& err) {
    out.flush();
    if (out) return 0;
    err << cannotWriteLine();
    return 1;
}

}  // namespace ba
