#include "outputs/json_fields.h"

namespace ba {

namespace {

// "board", "via", "to", and "x", "y" for a passage, from after the opening
// brace to the closing one.
void appendLinkFields(std::string& out, int board, LinkVia via, int to, int x, int y) {
    appendInt(out, "\"board\":", board);
    out += ",\"via\":\"";
    out += linkViaName(via);
    appendInt(out, "\",\"to\":", to);
    if (via == LinkVia::Passage) {
        appendInt(out, ",\"x\":", x);
        appendInt(out, ",\"y\":", y);
    }
    out += '}';
}

}  // namespace

void appendLinkFaultJson(std::string& out, const LinkFault& fault) {
    out += "{\"kind\":\"";
    out += linkFaultName(fault.kind);
    out += "\",";
    appendLinkFields(out, fault.board, fault.via, fault.to, fault.x, fault.y);
}

void appendLinkWrapJson(std::string& out, const LinkWrap& wrap) {
    out += '{';
    appendLinkFields(out, wrap.board, wrap.via, wrap.to, wrap.x, wrap.y);
}

}  // namespace ba
