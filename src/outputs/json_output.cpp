#include "outputs/json_output.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

#include "world/analysed_world.h"
#include "outputs/json_fields.h"
#include "outputs/output_errors.h"
#include "text/text_escaping.h"
#include "outputs/world_sources.h"
#include "world/little_endian.h"
#include "world/object_program.h"
#include "world/passage_landing.h"
#include "world/world_format.h"
#include "world/world_title.h"

namespace ba {

namespace {

constexpr auto kBoardCountOffset = static_cast<std::size_t>(world_format::kBoardCountOffset);

void appendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

// A byte of the file, or 0 beyond its end, as the viewer reads it.
std::uint8_t byteAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return offset < bytes.size() ? bytes[offset] : 0;
}

std::int16_t int16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return int16FromBytes(byteAt(bytes, offset), byteAt(bytes, offset + 1));
}

std::string_view asChars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void appendIntList(std::string& out, const std::vector<int>& values) {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        appendInt(out, values[i]);
    }
    out += ']';
}

// "named": {"x", "y", "name"} for each object of `board` that has a name.
void appendNamedObjects(std::string& out, const BoardContents& board) {
    out += ",\"named\":[";
    bool first = true;
    for (std::size_t i = 0; i < board.objects.size(); ++i) {
        // A borrower answers to the name of the program it runs.
        const std::string_view name = objectName(programOf(board, i));
        if (name.empty()) continue;
        if (!first) out += ',';
        first = false;
        const BoardObject& object = board.objects[i];
        appendInt(out, "{\"x\":", object.x);
        appendInt(out, ",\"y\":", object.y);
        out += ",\"name\":";
        appendJsonCp437(out, name);
        out += '}';
    }
    out += ']';
}

// "references": {"x", "y", "line", "text", "found"} for each line of each
// object's program that sends to a label, in the order of the records and
// the lines; an object runs and sends from the program it borrows.
void appendReferences(std::string& out, const BoardContents& board) {
    out += ",\"references\":[";
    bool first = true;
    for (std::size_t i = 0; i < board.objects.size(); ++i) {
        const std::string_view program = programOf(board, i);
        const std::vector<ProgramLine> lines = programLines(program);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const std::optional<LabelReference> reference = labelReference(lineText(program, lines[n]));
            if (!reference) continue;
            if (!first) out += ',';
            first = false;
            const BoardObject& object = board.objects[i];
            appendInt(out, "{\"x\":", object.x);
            appendInt(out, ",\"y\":", object.y);
            appendInt(out, ",\"line\":", static_cast<long long>(n + 1));
            out += ",\"text\":";
            appendJsonCp437(out, reference->written);
            out += ",\"found\":";
            appendBool(out, resolveReference(board, i, *reference).status == ReferenceStatus::Found);
            out += '}';
        }
    }
    out += ']';
}

}  // namespace

JsonWorldWriter::JsonWorldWriter() : world_(std::make_unique<AnalysedWorld>()) {}

JsonWorldWriter::~JsonWorldWriter() = default;

void JsonWorldWriter::appendError(std::string& out, std::string_view name, std::string_view error) {
    appendInt(out, "{\"schema\":", kJsonSchemaVersion);
    out += ",\"file\":";
    appendJsonString(out, name);
    out += ",\"error\":";
    appendJsonString(out, error);
    out += "}\n";
}

bool JsonWorldWriter::appendWorld(std::string& out, std::string_view name, std::span<const std::uint8_t> bytes) {
    if (const std::string reason = notAWorldReason(bytes); !reason.empty()) {
        appendError(out, name, reason);
        return false;
    }
    analyseWorld(bytes, *world_);
    const FormatDescription& format = describe(world_->table.format);

    appendInt(out, "{\"schema\":", kJsonSchemaVersion);
    out += ",\"file\":";
    appendJsonString(out, name);
    out += ",\"title\":";
    const std::string_view title = storedTitle(bytes);
    appendJsonCp437(out, title);
    out += ",\"titleHex\":";
    appendJsonHex(out, title);
    out += ",\"marker\":";
    appendJsonHex(out, asChars(bytes.first(2)));
    out += ",\"format\":";
    appendJsonString(out, format.name);
    appendInt(out, ",\"fileSize\":", static_cast<long long>(bytes.size()));
    appendInt(out, ",\"boardCount\":", static_cast<long long>(world_->contents.boards.size()));
    appendInt(out, ",\"storedBoardCount\":", int16At(bytes, kBoardCountOffset) + 1);
    appendInt(out, ",\"startBoard\":", world_->startBoard);

    appendBoards(out);
    appendLayout(out);
    appendLinks(out);
    out += "}\n";
    return true;
}

void JsonWorldWriter::appendBoards(std::string& out) {
    const WorldLinks& links = world_->links;
    // Passages by board, keeping their order within a board.
    passageOrder_.resize(links.passages.size());
    for (std::size_t i = 0; i < passageOrder_.size(); ++i) passageOrder_[i] = i;
    std::stable_sort(passageOrder_.begin(), passageOrder_.end(), [&links](std::size_t a, std::size_t b) {
        return links.passages[a].board < links.passages[b].board;
    });
    std::size_t nextPassage = 0;

    out += ",\"boards\":[";
    for (std::size_t number = 0; number < world_->contents.boards.size(); ++number) {
        const BoardContents& board = world_->contents.boards[number];
        if (number > 0) out += ',';
        appendInt(out, "{\"number\":", static_cast<long long>(number));
        out += ",\"name\":";
        appendJsonCp437(out, board.name);
        out += ",\"nameHex\":";
        appendJsonHex(out, board.name);
        appendInt(out, ",\"size\":", board.size);
        appendInt(out, ",\"offset\":", board.recordOffset);
        // The exits as the map reads them, the reading the layout, the
        // faults, the wraps and the reachable boards come from; on a
        // damaged record the contents' reading of them can differ.
        const BoardEntry& row = world_->table.boards[number];
        out += ",\"exits\":[";
        for (std::size_t k = 0; k < row.exits.size(); ++k) {
            if (k > 0) out += ',';
            appendInt(out, row.exits[k]);
        }
        out += "],\"passages\":[";
        while (nextPassage < passageOrder_.size() &&
               links.passages[passageOrder_[nextPassage]].board < static_cast<int>(number)) {
            ++nextPassage;
        }
        bool first = true;
        while (nextPassage < passageOrder_.size() &&
               links.passages[passageOrder_[nextPassage]].board == static_cast<int>(number)) {
            const Passage& passage = links.passages[passageOrder_[nextPassage++]];
            if (!first) out += ',';
            first = false;
            appendInt(out, "{\"x\":", passage.x);
            appendInt(out, ",\"y\":", passage.y);
            appendInt(out, ",\"to\":", passage.to);
            const PassageLanding landing = passageLanding(world_->contents, passage);
            if (landing.kind == LandingKind::Nowhere) {
                out += ",\"lands\":null}";
            } else {
                appendInt(out, ",\"lands\":{\"x\":", landing.x);
                appendInt(out, ",\"y\":", landing.y);
                out += "}}";
            }
        }
        appendInt(out, "],\"objects\":", static_cast<long long>(board.objects.size()));
        appendNamedObjects(out, board);
        appendReferences(out, board);
        // Super ZZT's boards have no dark flag.
        out += ",\"dark\":";
        if (board.format == WorldFormat::Super)
            out += "null";
        else
            appendBool(out, board.dark);
        out += ",\"damaged\":";
        if (board.damage) {
            appendInt(out, "{\"offset\":", board.damage->offset);
            out += ",\"reason\":";
            appendJsonString(out, board.damage->reason);
            out += '}';
        } else {
            out += "null";
        }
        appendWalk(out, number);
        out += '}';
    }
    out += ']';
}

// Where the player can walk on board `number`: each exit and passage with
// its state, and how the board is reached from the start board.
void JsonWorldWriter::appendWalk(std::string& out, std::size_t number) {
    const WorldWalk& walk = world_->walk;
    out += ",\"walk\":[";
    if (number < walk.boards.size()) {
        bool first = true;
        for (const WalkLink& link : walk.boards[number].links) {
            if (!first) out += ',';
            first = false;
            out += "{\"via\":\"";
            out += linkViaName(link.via);
            out += '"';
            if (link.via == LinkVia::Passage) {
                appendInt(out, ",\"x\":", link.x);
                appendInt(out, ",\"y\":", link.y);
            }
            appendInt(out, ",\"to\":", link.to);
            out += ",\"state\":\"";
            out += linkStateName(link.state);
            out += "\",\"reasons\":[";
            bool firstReason = true;
            for (std::string_view reason : walkReasonNames(link.reasons)) {
                if (!firstReason) out += ',';
                firstReason = false;
                out += '"';
                out += reason;
                out += '"';
            }
            out += "]}";
        }
    }
    out += "],\"reached\":\"";
    out += boardReachName(number < walk.reached.size() ? walk.reached[number] : BoardReach::Unreachable);
    out += '"';
}

void JsonWorldWriter::appendLayout(std::string& out) {
    const BoardPlacement& placement = world_->placement;
    appendInt(out, ",\"layout\":{\"start\":", world_->startBoard);
    out += ",\"placed\":[";
    bool first = true;
    for (std::size_t board = 0; board < placement.size(); ++board) {
        const Placement& place = placement[board];
        if (place.status == PlacementStatus::Unplaced) continue;
        if (!first) out += ',';
        first = false;
        appendInt(out, "{\"board\":", static_cast<long long>(board));
        appendInt(out, ",\"row\":", place.row - kGridCentre);
        appendInt(out, ",\"column\":", place.column - kGridCentre);
        out += '}';
    }
    out += "]}";
}

void JsonWorldWriter::appendLinks(std::string& out) {
    const WorldLinks& links = world_->links;
    out += ",\"faults\":[";
    for (std::size_t i = 0; i < links.faults.size(); ++i) {
        const LinkFault& fault = links.faults[i];
        if (i > 0) out += ',';
        appendLinkFaultJson(out, fault);
    }
    out += "],\"wraps\":[";
    for (std::size_t i = 0; i < links.wraps.size(); ++i) {
        if (i > 0) out += ',';
        appendLinkWrapJson(out, links.wraps[i]);
    }
    out += "],\"reachable\":";
    appendIntList(out, links.reachable);
    out += ",\"unreachable\":";
    appendIntList(out, links.unreachable);
    out += ",\"keys\":[";
    const std::vector<KeyPlace>& keys = world_->walk.keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"colour\":\"";
        out += keyColourName(keys[i].colour);
        appendInt(out, "\",\"board\":", keys[i].board);
        appendInt(out, ",\"x\":", keys[i].x);
        appendInt(out, ",\"y\":", keys[i].y);
        out += '}';
    }
    out += ']';
}

int writeJsonLines(const std::vector<std::string>& paths, const JsonOptions& options, std::ostream& out,
                   std::ostream& err) {
    WorldSources sources(WorldSourceOptions{options.recursive, kMaxWorldBytes});
    JsonWorldWriter writer;
    std::string line;
    bool anyFailed = false;
    sources.forEach(paths, [&](const WorldInput& input) {
        line.clear();
        if (!input.error.empty()) {
            writer.appendError(line, input.name, input.error);
            anyFailed = true;
        } else if (!writer.appendWorld(line, input.name, input.bytes)) {
            anyFailed = true;
        }
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    });
    if (finishOutput(out, err) != 0) return 1;
    return anyFailed ? 1 : 0;
}

}  // namespace ba
