// The words of a board of arbitrary bytes: the programs of its objects split
// into lines, their names and label references read and followed, and a text
// searched for across them. The input is a search text (its length in the
// first byte, at most 15) and then the objects' programs, each ended by a NUL.
// A program's first byte chooses how its object stores it: 0xF0 + n borrows
// object n's program, 0xEF claims more bytes than it holds (as in a file cut
// short), anything else starts a program of its own. Every second object
// stands on a scroll. What is read must stay inside the bytes and the
// board's objects, and every hit must be the text where it says.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/board_contents.h"
#include "world/folder_listing.h"
#include "world/object_program.h"
#include "world/world_search.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// True for an empty part anywhere.
bool inside(std::string_view part, std::string_view whole) {
    if (part.empty()) return true;
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

ba::BoardContents boardOf(std::string_view programs) {
    ba::BoardContents board;
    board.objects.emplace_back();  // the player
    while (!programs.empty() && board.objects.size() < 150) {
        std::size_t end = programs.find('\0');
        if (end == std::string_view::npos) end = programs.size();
        const std::string_view chunk = programs.substr(0, end);
        programs.remove_prefix(end < programs.size() ? end + 1 : end);
        ba::BoardObject object;
        const std::size_t index = board.objects.size();
        object.x = static_cast<std::uint8_t>(1 + index % 60);
        object.y = static_cast<std::uint8_t>(1 + index / 60);
        const unsigned char mode = chunk.empty() ? 0 : static_cast<unsigned char>(chunk.front());
        if (mode >= 0xF0) {
            object.programLength = static_cast<std::int16_t>(-(mode - 0xF0));
        } else {
            object.program = std::string(mode == 0xEF ? chunk.substr(1) : chunk);
            object.programLength = static_cast<std::int16_t>(object.program.size() + (mode == 0xEF ? 10 : 0));
        }
        if (index % 2 == 0) board.tile(object.x, object.y).element = ba::kScrollElement;
        board.objects.push_back(std::move(object));
    }
    return board;
}

void checkProgram(const ba::BoardContents& board, std::size_t index) {
    const std::optional<std::size_t> owner = ba::programOwnerIndex(board, index);
    if (owner && *owner >= board.objects.size()) fail("a program's owner lies outside the objects");
    if ((ba::programOwner(board, index) != nullptr) != owner.has_value()) fail("owner and owner index disagree");
    const std::string_view program = owner ? std::string_view(board.objects[*owner].program) : std::string_view{};
    if (!inside(ba::objectName(program), program)) fail("the name lies outside the program");
    const std::vector<ba::ProgramLine> lines = ba::programLines(program);
    std::size_t expected = 0;
    for (const ba::ProgramLine& line : lines) {
        if (line.offset != expected || line.offset + line.length > program.size()) fail("lines do not follow each other");
        const std::string_view text = ba::lineText(program, line);
        if (text.find('\r') != std::string_view::npos) fail("a line holds a line end");
        expected = line.offset + line.length + 1;
        const std::optional<ba::LabelReference> reference = ba::labelReference(text);
        if (!reference) continue;
        if (!inside(reference->target, text) || !inside(reference->label, text) || reference->label.empty())
            fail("a reference lies outside its line");
        const ba::ResolvedReference resolved = ba::resolveReference(board, index, *reference);
        if (resolved.status != ba::ReferenceStatus::Found) continue;
        const ba::BoardObject* target = ba::programOwner(board, resolved.object);
        if (target == nullptr) fail("a reference leads to an object without a program");
        if (resolved.line >= ba::programLines(target->program).size()) fail("a reference leads past its program");
    }
    if (expected < program.size()) fail("lines end before the program");
}

void checkSearch(const ba::BoardContents& board, std::string_view text) {
    ba::WorldContents world;
    world.boards = {board};
    std::size_t previousObject = 0;
    for (const ba::SearchHit& hit : ba::searchWorld(world, text)) {
        if (hit.board != 0) fail("a hit on a board the world lacks");
        std::string_view where = board.name;
        if (hit.kind != ba::SearchHitKind::BoardName) {
            if (hit.object >= board.objects.size() || hit.object < previousObject) fail("a hit out of order");
            previousObject = hit.object;
            const std::string_view program = board.objects[hit.object].program;
            if (hit.kind == ba::SearchHitKind::ObjectName) {
                where = ba::objectName(program);
            } else {
                const std::vector<ba::ProgramLine> lines = ba::programLines(program);
                if (hit.line >= lines.size()) fail("a hit past the program's lines");
                where = ba::lineText(program, lines[hit.line]);
            }
        }
        if (hit.column > where.size() || where.size() - hit.column < text.size()) fail("a hit runs past its line");
        for (std::size_t i = 0; i < text.size(); ++i)
            if (ba::upperAscii(where[hit.column + i]) != ba::upperAscii(text[i])) fail("a hit is not the text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) return 0;
    const std::size_t textLength = std::min<std::size_t>(static_cast<unsigned char>(bytes[0]) % 16, bytes.size() - 1);
    const std::string_view text = bytes.substr(1, textLength);
    ba::BoardContents board = boardOf(bytes.substr(1 + textLength));
    board.name = std::string(text.substr(0, text.size() / 2)) + "\r" + std::string(text);
    for (std::size_t i = 0; i <= board.objects.size(); ++i) checkProgram(board, i);
    checkSearch(board, text);
    return 0;
}
