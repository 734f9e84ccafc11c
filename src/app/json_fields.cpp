#include "app/json_fields.h"

#include <charconv>

namespace ba {

void appendInt(std::string& out, long long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void appendInt(std::string& out, std::string_view text, long long value) {
    out += text;
    appendInt(out, value);
}

void appendLinkFaultJson(std::string& out, const LinkFault& fault) {
    out += "{\"kind\":\"";
    out += linkFaultName(fault.kind);
    appendInt(out, "\",\"board\":", fault.board);
    out += ",\"via\":\"";
    out += linkViaName(fault.via);
    appendInt(out, "\",\"to\":", fault.to);
    if (fault.via == LinkVia::Passage) {
        appendInt(out, ",\"x\":", fault.x);
        appendInt(out, ",\"y\":", fault.y);
    }
    out += '}';
}

}  // namespace ba
