#include "world/world_search.h"

#include <array>
#include <cstring>

#include "world/folder_listing.h"
#include "world/object_program.h"

namespace ba {

namespace {

constexpr char kLineEnd = '\r';

// Every byte folded as upperAscii folds it, looked up rather than called in
// the inner loop.
using FoldTable = std::array<unsigned char, 256>;

FoldTable foldTable() {
    FoldTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<unsigned char>(upperAscii(static_cast<char>(static_cast<unsigned char>(i))));
    return table;
}

class Matcher {
public:
    explicit Matcher(std::string_view text) : fold_(foldTable()) {
        needle_.reserve(text.size());
        for (char ch : text) needle_.push_back(static_cast<char>(fold_[static_cast<unsigned char>(ch)]));
        // The bytes the scan stops at: a line's end, and every byte that
        // folds to the text's first.
        stop_[static_cast<unsigned char>(kLineEnd)] = true;
        if (!needle_.empty())
            for (std::size_t i = 0; i < fold_.size(); ++i)
                if (fold_[i] == static_cast<unsigned char>(needle_.front())) stop_[i] = true;
    }

    // A text that holds a line's end can match no line.
    bool searchable() const { return !needle_.empty() && needle_.find(kLineEnd) == std::string::npos; }

    // Calls found(line, column, offset) for the first match in each line of
    // `text` (lines counted from `firstLine`), in order; `offset` counts from
    // the start of `text`.
    template <typename Found>
    void eachLine(std::string_view text, std::size_t firstLine, Found&& found) const {
        const std::size_t n = needle_.size();
        const unsigned char* const begin = reinterpret_cast<const unsigned char*>(text.data());
        const unsigned char* const end = begin + text.size();
        const unsigned char* lineStart = begin;
        std::size_t line = firstLine;
        const unsigned char* at = begin;
        if (text.size() < n) return;
        const unsigned char* const lastStart = end - n;
        while (at <= lastStart) {
            while (at < lastStart && !stop_[*at]) ++at;
            if (*at == kLineEnd) {
                ++line;
                lineStart = ++at;
                continue;
            }
            if (stop_[*at] && matchesAt(at)) {
                found(line, static_cast<std::size_t>(at - lineStart), static_cast<std::size_t>(at - begin));
                const void* next = std::memchr(at, kLineEnd, static_cast<std::size_t>(end - at));
                if (next == nullptr) return;
                at = static_cast<const unsigned char*>(next);
                continue;
            }
            ++at;
        }
    }

private:
    // The needle holds no line end, so a match never runs across one.
    bool matchesAt(const unsigned char* at) const {
        for (std::size_t i = 1; i < needle_.size(); ++i)
            if (fold_[at[i]] != static_cast<unsigned char>(needle_[i])) return false;
        return true;
    }

    FoldTable fold_;
    std::string needle_;
    std::array<bool, 256> stop_{};
};

}  // namespace

std::vector<SearchHit> searchWorld(const WorldContents& world, std::string_view text) {
    std::vector<SearchHit> hits;
    const Matcher matcher(text);
    if (!matcher.searchable()) return hits;
    for (std::size_t b = 0; b < world.boards.size(); ++b) {
        const BoardContents& board = world.boards[b];
        const int boardNumber = static_cast<int>(b);
        // A name holds a line end only in a damaged file; its first match
        // is the one hit.
        bool nameFound = false;
        matcher.eachLine(board.name, 0, [&](std::size_t, std::size_t, std::size_t offset) {
            if (!nameFound) hits.push_back({boardNumber, SearchHitKind::BoardName, 0, 0, 0, 0, offset});
            nameFound = true;
        });
        for (std::size_t i = 0; i < board.objects.size(); ++i) {
            const BoardObject& object = board.objects[i];
            // A borrowed program is searched with the object it belongs to.
            if (object.programLength <= 0 || object.program.empty()) continue;
            const std::string_view program = object.program;
            const SearchHitKind kind = onScroll(board, object) ? SearchHitKind::ScrollLine : SearchHitKind::ProgramLine;
            std::size_t bodyStart = 0;
            std::size_t bodyLine = 0;
            const std::string_view name = objectName(program);
            if (program.front() == '@') {
                matcher.eachLine(name, 0, [&](std::size_t, std::size_t column, std::size_t) {
                    hits.push_back({boardNumber, SearchHitKind::ObjectName, i, object.x, object.y, 0, column});
                });
                bodyStart = 1 + name.size() + 1;
                bodyLine = 1;
            }
            if (bodyStart >= program.size()) continue;
            matcher.eachLine(program.substr(bodyStart), bodyLine, [&](std::size_t line, std::size_t column, std::size_t) {
                hits.push_back({boardNumber, kind, i, object.x, object.y, line, column});
            });
        }
    }
    return hits;
}

}  // namespace ba
