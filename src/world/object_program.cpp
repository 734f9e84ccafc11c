#include "world/object_program.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "world/folder_listing.h"

namespace ba {

namespace {

constexpr char kLineEnd = '\r';

bool isLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A byte of a word as the game reads one (a command, a name, a label, with
// "name:label" read as one word).
bool isWordByte(char ch) { return isLetter(ch) || isDigit(ch) || ch == '_' || ch == ':'; }

// The game takes a label as matched when the byte after it is none of these;
// digits and every other byte end a label's name for this test.
bool continuesLabel(char ch) { return isLetter(ch) || ch == '_'; }

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

// The word at `at` after any spaces, as the game reads it: a run of word
// bytes, none when it starts with a digit. `at` moves behind it.
std::string_view readWord(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
    const std::size_t start = at;
    if (at < text.size() && isDigit(text[at])) return text.substr(start, 0);
    while (at < text.size() && isWordByte(text[at])) ++at;
    return text.substr(start, at - start);
}

void skipNumber(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
    while (at < text.size() && isDigit(text[at])) ++at;
}

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [word](std::string_view w) { return sameLetters(w, word); });
}

// A direction as the game reads one: a word, after any number of the words
// that turn the one after them ("cw", "ccw", "opp", "rndp"). False when the
// word is none, which stops the program with an error.
bool readDirection(std::string_view text, std::size_t& at) {
    std::string_view word = readWord(text, at);
    while (isOneOf(word, {"cw", "ccw", "opp", "rndp"})) word = readWord(text, at);
    return isOneOf(word, {"n", "north", "s", "south", "e", "east", "w", "west", "i", "idle", "seek", "flow", "rnd",
                          "rndns", "rndne"});
}

// A condition of #if: any number of "not", then a flag's name, "alligned",
// "contact", "energized", "blocked" and a direction, or "any" and a kind of
// tile (an element's name, after a colour's). False when it stops the
// program.
bool skipCondition(std::string_view text, std::size_t& at) {
    std::string_view word = readWord(text, at);
    while (sameLetters(word, "not")) word = readWord(text, at);
    if (sameLetters(word, "blocked")) return readDirection(text, at);
    if (sameLetters(word, "any")) {
        if (isOneOf(readWord(text, at), {"blue", "green", "cyan", "red", "purple", "yellow", "white"})) readWord(text, at);
    }
    return true;
}

// The game's commands; "#word" with any other word sends to that label.
constexpr std::array<std::string_view, 27> kCommands{
    "become", "bind", "change", "char", "clear", "cycle", "die", "end", "endgame", "give", "go", "idle", "if", "lock",
    "play", "put", "restart", "restore", "send", "set", "shoot", "take", "throwstar", "try", "unlock", "walk", "zap",
};

bool isCommand(std::string_view word) {
    return std::any_of(kCommands.begin(), kCommands.end(), [word](std::string_view c) { return sameLetters(c, word); });
}

// The label every object answers whatever its program: it starts the
// program again.
constexpr std::string_view kRestartLabel = "restart";

// The game keeps at most this many bytes of a message word ("name:label" is
// one word): what lies beyond is read past and dropped before the object or
// the label is looked up.
constexpr std::size_t kMessageWordLength = 20;

// `word` as the game keeps it, split at its first ':' into the object it is
// meant for and the label.
std::optional<LabelReference> referenceTo(ReferenceKind kind, std::string_view word) {
    const std::string_view kept = word.substr(0, kMessageWordLength);
    LabelReference reference{kind, {}, kept, word};
    const std::size_t colon = kept.find(':');
    if (colon != std::string_view::npos) {
        reference.target = kept.substr(0, colon);
        reference.label = kept.substr(colon + 1);
    }
    if (reference.label.empty()) return std::nullopt;
    return reference;
}

ProgramLineKind kindOf(std::string_view line, bool first) {
    if (line.empty()) return ProgramLineKind::Text;
    switch (line.front()) {
        case '@': return first ? ProgramLineKind::Name : ProgramLineKind::Text;
        case ':': return ProgramLineKind::Label;
        case '\'': return ProgramLineKind::Comment;
        case '#': return ProgramLineKind::Command;
        case '/':
        case '?': return ProgramLineKind::Movement;
        case '$': return ProgramLineKind::Centred;
        case '!': return ProgramLineKind::Choice;
        default: return ProgramLineKind::Text;
    }
}

// The name other objects reach this program by: the word after "@" on the
// first line, as the game reads it ("" when there is none).
std::string_view targetName(std::string_view program) {
    if (program.empty() || program.front() != '@') return {};
    std::size_t at = 1;
    return readWord(program, at);
}

// The offset of the first "\r" + prefix + label in `program` that the game
// takes for that label (letters matched without regard to case, and no
// letter or underscore after it), or npos.
std::size_t findLabel(std::string_view program, char prefix, std::string_view label) {
    const std::size_t need = label.size() + 2;
    for (std::size_t at = program.find(kLineEnd); at != std::string_view::npos && program.size() - at >= need;
         at = program.find(kLineEnd, at + 1)) {
        if (program[at + 1] != prefix || !sameLetters(program.substr(at + 2, label.size()), label)) continue;
        const std::size_t after = at + need;
        if (after < program.size() && continuesLabel(program[after])) continue;
        return at + 1;
    }
    return std::string_view::npos;
}

std::size_t lineAt(std::string_view program, std::size_t offset) {
    return static_cast<std::size_t>(std::count(program.begin(), program.begin() + static_cast<std::ptrdiff_t>(offset), kLineEnd));
}

// The line of the label `reference` names in `program`, if it has it.
std::optional<std::size_t> labelLine(std::string_view program, const LabelReference& reference) {
    const bool sends = reference.kind == ReferenceKind::Send || reference.kind == ReferenceKind::Choice;
    if (sends && sameLetters(reference.label, kRestartLabel) && !program.empty()) return 0;
    std::size_t at = std::string_view::npos;
    if (reference.kind == ReferenceKind::Restore) at = findLabel(program, '\'', reference.label);
    if (at == std::string_view::npos) at = findLabel(program, ':', reference.label);
    if (at == std::string_view::npos) return std::nullopt;
    return lineAt(program, at);
}

}  // namespace

std::vector<ProgramLine> programLines(std::string_view program) {
    std::vector<ProgramLine> lines;
    std::size_t start = 0;
    while (start < program.size()) {
        std::size_t end = program.find(kLineEnd, start);
        if (end == std::string_view::npos) end = program.size();
        const std::string_view text = program.substr(start, end - start);
        lines.push_back({start, text.size(), kindOf(text, lines.empty())});
        start = end + 1;
    }
    return lines;
}

std::string_view objectName(std::string_view program) {
    if (program.empty() || program.front() != '@') return {};
    const std::size_t end = program.find(kLineEnd);
    return program.substr(1, (end == std::string_view::npos ? program.size() : end) - 1);
}

std::optional<LabelReference> labelReference(std::string_view line) {
    // `at` is where the game reads its next instruction: a choice, a command
    // after "#", or a movement ("/" or "?" and a direction), after which it
    // goes on reading the same line.
    std::size_t at = 0;
    while (at < line.size()) {
        const char first = line[at];
        if (first == '!') {
            // "!label;text"; "!-file;text" opens a help file instead.
            const std::string_view rest = line.substr(at + 1);
            const std::string_view label = rest.substr(0, rest.find(';'));
            if (label.empty() || label.front() == '-') return std::nullopt;
            return referenceTo(ReferenceKind::Choice, label);
        }
        if (first == '/' || first == '?') {
            ++at;
            if (!readDirection(line, at)) return std::nullopt;
            continue;
        }
        if (first != '#') return std::nullopt;
        ++at;
        // Each pass reads one command; #if, #try, #give and #take pass on to
        // what follows what they read: a command with or without its "#", or
        // (no word) an instruction read again from its first byte.
        for (;;) {
            std::string_view word = readWord(line, at);
            if (sameLetters(word, "then")) word = readWord(line, at);
            if (word.empty()) break;
            if (sameLetters(word, "send")) return referenceTo(ReferenceKind::Send, readWord(line, at));
            if (sameLetters(word, "zap")) return referenceTo(ReferenceKind::Zap, readWord(line, at));
            if (sameLetters(word, "restore")) return referenceTo(ReferenceKind::Restore, readWord(line, at));
            if (sameLetters(word, "if")) {
                if (!skipCondition(line, at)) return std::nullopt;
            } else if (sameLetters(word, "try")) {
                if (!readDirection(line, at)) return std::nullopt;
            } else if (sameLetters(word, "give") || sameLetters(word, "take")) {
                readWord(line, at);  // the counter
                skipNumber(line, at);
            } else if (isCommand(word)) {
                return std::nullopt;
            } else {
                return referenceTo(ReferenceKind::Send, word);
            }
        }
    }
    return std::nullopt;
}

std::string_view programOf(const BoardContents& board, std::size_t index) {
    const BoardObject* owner = programOwner(board, index);
    return owner != nullptr ? std::string_view(owner->program) : std::string_view{};
}

const BoardObject* programOwner(const BoardContents& board, std::size_t index) {
    const std::optional<std::size_t> owner = programOwnerIndex(board, index);
    return owner ? &board.objects[*owner] : nullptr;
}

std::optional<std::size_t> programOwnerIndex(const BoardContents& board, std::size_t index) {
    const std::size_t count = board.objects.size();
    if (index >= count) return std::nullopt;
    // The game reads the records in order and gives a borrower the program
    // its lender has by then: the lender's own, or for a lender that borrows
    // too and was read before, what that one was given. A borrow from itself,
    // from a later borrower or from outside the objects finds nothing. Each
    // step to another borrower goes to an earlier object, which ends the walk.
    std::size_t at = index;
    while (board.objects[at].programLength < 0) {
        const std::size_t lender = static_cast<std::size_t>(-static_cast<int>(board.objects[at].programLength));
        if (lender >= count || lender == at) return std::nullopt;
        if (lender > at && board.objects[lender].programLength < 0) return std::nullopt;
        at = lender;
    }
    return at;
}

ResolvedReference resolveReference(const BoardContents& board, std::size_t from, const LabelReference& reference) {
    const std::size_t count = board.objects.size();
    const std::string_view target = reference.target;
    const bool self = target.empty() || sameLetters(target, "self");
    const bool all = sameLetters(target, "all");
    const bool others = sameLetters(target, "others");
    bool named = false;
    // Object 0, the player, is never one of the game's targets but for itself.
    for (std::size_t i = self ? from : 1; i < count; ++i) {
        if (self && i != from) break;
        if (others && i == from) continue;
        const std::string_view program = programOf(board, i);
        if (!self && !all && !others) {
            if (!sameLetters(targetName(program), target)) continue;
            named = true;
        }
        if (const std::optional<std::size_t> line = labelLine(program, reference)) return {ReferenceStatus::Found, i, *line};
        if (self) break;
    }
    if (!self && !all && !others && !named) return {ReferenceStatus::NoSuchObject, 0, 0};
    return {ReferenceStatus::NoSuchLabel, 0, 0};
}

}  // namespace ba
