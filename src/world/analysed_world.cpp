#include "world/analysed_world.h"

#include <array>
#include <utility>

#include "world/byte_reader.h"
#include "world/contents_reader.h"
#include "world/world_file.h"
#include "world/world_format.h"

namespace ba {

namespace {

// loadWorld wants empty names and the table's initial board count.
void clearTable(BoardTable& table) {
    for (BoardEntry& entry : table.boards) entry = BoardEntry{};
    table.boardCount = BoardTable{}.boardCount;
}

// The links and the map, once the table and the contents are read.
void analyseRead(AnalysedWorld& world, std::int16_t start) {
    world.startBoard = start;
    world.grid.clear();
    world.placement.fill(Placement{});
    ViewPosition view;
    layoutMap(start, world.table, world.grid, world.placement, view);
    world.links = analyseLinks(world.table, world.contents, start, world.placement);
    world.walk = walkWorld(world.table, world.contents, world.links);
}

// The viewer's load: every name cleared, the rest of the table kept.
void readOver(ByteReader& file, AnalysedWorld& world) {
    for (BoardEntry& entry : world.table.boards) entry.name.clear();
    std::int16_t start = 0;
    readWorldAndContents(file, world.table, start, world.contents);
    analyseRead(world, start);
}

}  // namespace

void analyseWorld(std::span<const std::uint8_t> bytes, AnalysedWorld& world) {
    clearTable(world.table);
    std::int16_t start = 0;
    readWorldAndContents(bytes, world.table, start, world.contents);
    analyseRead(world, start);
}

void analyseWorld(ByteReader& file, AnalysedWorld& world) {
    clearTable(world.table);
    std::int16_t start = 0;
    readWorldAndContents(file, world.table, start, world.contents);
    analyseRead(world, start);
}

bool analyseWorld(const std::filesystem::path& path, AnalysedWorld& world, std::string& error) {
    ByteReader file;
    const std::string failure = file.open(path);
    if (!failure.empty()) {
        error = failure;
        return false;
    }
    analyseWorld(file, world);
    return true;
}

std::string notAWorldReason(const AnalysedWorld& world) {
    if (world.table.count() == 0 || world.table.has(world.startBoard)) return {};
    return "not a world: its start board " + std::to_string(world.startBoard) + " is none of its boards";
}

std::string readWorldToDraw(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                            AnalysedWorld& world) {
    if (std::string failure = readWorldFile(path, bytes); !failure.empty()) return failure;
    if (std::string failure = notAWorldReason(bytes); !failure.empty()) return failure;
    analyseWorld(bytes, world);
    return notAWorldReason(world);
}

bool loadWorldOver(const std::filesystem::path& path, AnalysedWorld& world, std::string& error) {
    // Opened first, so that a file that cannot be opened, or cannot be a
    // world, leaves `world` as it was.
    ByteReader file;
    if (const std::string failure = file.open(path); !failure.empty()) {
        error = failure;
        return false;
    }
    std::array<std::uint8_t, 2> head{};
    const std::size_t got = file.readAt(0, head);
    if (std::string reason = notAWorldReason(std::span(head).first(got), static_cast<std::uint64_t>(file.end()));
        !reason.empty()) {
        error = std::move(reason);
        return false;
    }
    readOver(file, world);
    return true;
}

bool loadWorldOver(std::span<const std::uint8_t> bytes, AnalysedWorld& world, std::string& error) {
    if (std::string reason = notAWorldReason(bytes); !reason.empty()) {
        error = std::move(reason);
        return false;
    }
    ByteReader file(0);  // the bytes are its buffer
    file.openBytes(bytes);
    readOver(file, world);
    return true;
}

}  // namespace ba
