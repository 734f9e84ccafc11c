#pragma once
// An object's program (or a scroll's text) read as the game reads it: lines
// ended by a carriage return (13), each of one kind by its first byte, the
// object's name from an "@name" first line, and the labels that commands and
// choice lines send the program to, found in this object or in another
// object of the same board.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/board_contents.h"

namespace ba {

enum class ProgramLineKind : std::uint8_t {
    Name,      // "@name", only as the first line
    Label,     // ":label"
    Comment,   // "'text"; a comment that is a label's name is a zapped label
    Command,   // "#command ..."
    Movement,  // "/dir" or "?dir" (and what follows on the line)
    Centred,   // "$text", shown centred
    Choice,    // "!label;text", a line the player can choose
    Text,      // anything else: a message shown to the player
};

// One line: where its bytes lie in the program (without the carriage
// return) and its kind. An empty line is Text.
struct ProgramLine {
    std::size_t offset = 0;
    std::size_t length = 0;
    ProgramLineKind kind = ProgramLineKind::Text;
    bool operator==(const ProgramLine&) const = default;
};

// The program's lines in order; a program ending in a carriage return has no
// empty line after it, an empty program has none.
std::vector<ProgramLine> programLines(std::string_view program);

// The bytes of `line` in `program`.
inline std::string_view lineText(std::string_view program, const ProgramLine& line) {
    return program.substr(line.offset, line.length);
}

// The object's name: the first line's text after "@" up to the line's end,
// as stored; "" when the first line is no name.
std::string_view objectName(std::string_view program);

// Which way a line sends the program to a label.
enum class ReferenceKind : std::uint8_t {
    Send,     // "#send [name:]label", or "#[name:]label" with no command of that name
    Zap,      // "#zap [name:]label"
    Restore,  // "#restore [name:]label"
    Choice,   // "!label;text"
};

// A label a line names, with the object it is meant for ("" for the object
// itself; "all", "others" and "self" as the game takes them). The game keeps
// only the first 20 bytes of a message word ("name:label" counted whole) and
// looks up what it kept: `target` and `label` are those bytes split at the
// first ':', `written` the whole word as the line has it. All views point
// into the line.
struct LabelReference {
    ReferenceKind kind = ReferenceKind::Send;
    std::string_view target;
    std::string_view label;
    std::string_view written;
};

// The label reference of one line of a program, if it has one. The game
// reads on after a movement ("/i#send x", "?n/n#x"), after the condition of
// #if, and after what #try, #give and #take read, running the command there
// when the condition holds or when they cannot do what they say ("#if
// blocked n bump", "#take gems 5 #send poor", "#if contact !yes;Yes"). A
// direction the game does not know stops the program: nothing after it runs.
std::optional<LabelReference> labelReference(std::string_view line);

// The object whose stored program object `index` of `board` runs: itself,
// or the one a negative length borrows from (-n: object n). The game reads
// the records in order and gives a borrower what its lender has by then, so
// a lender that borrows too leads on only when it lies before the borrower
// (each such step goes to an earlier object, so no chain or cycle loops).
// Null when the index or the lender lies outside the board's objects, when
// an object borrows from itself, or from a later object that borrows too.
const BoardObject* programOwner(const BoardContents& board, std::size_t index);

// The program programOwner's object holds: the one object `index` runs,
// empty when it runs none.
std::string_view programOf(const BoardContents& board, std::size_t index);

// The index of programOwner(board, index) among the board's objects.
std::optional<std::size_t> programOwnerIndex(const BoardContents& board, std::size_t index);

enum class ReferenceStatus : std::uint8_t {
    Found,
    NoSuchObject,  // no object of the board has that name
    NoSuchLabel,   // the object (or, for all and others, no object) has no such label
};

// Where a reference from object `from` of `board` leads: the object and the
// line (0-based, among programLines of the program it runs) of the label,
// matched as the game matches them: letters without regard to case, the
// label found as a line's start, so never on the program's first line, and
// taken as matched when no letter or underscore follows it (":touch1" and
// ":touch door" answer "touch", ":touchy" does not). A send or choice goes
// to the first ":label", and "restart" to line 0 of any program not empty;
// a zap goes to ":label"; a restore to the first "'label" (or ":label" when
// none is zapped). The player (object 0) is a target only as "self". A name
// is the word after the "@" of the program's first line (the game keeps 20
// bytes of it, which no target, kept to less with its ':', can tell apart).
struct ResolvedReference {
    ReferenceStatus status = ReferenceStatus::Found;
    std::size_t object = 0;  // valid when Found
    std::size_t line = 0;    // valid when Found
};
ResolvedReference resolveReference(const BoardContents& board, std::size_t from, const LabelReference& reference);

}  // namespace ba
