#include "world/analysed_world.h"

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
    // Opened first, so that a file that cannot be opened leaves `world` as it was.
    ByteReader file;
    if (const std::string failure = file.open(path); !failure.empty()) {
        error = failure;
        return false;
    }
    for (BoardEntry& entry : world.table.boards) entry.name.clear();
    std::int16_t start = 0;
    readWorldAndContents(file, world.table, start, world.contents);
    analyseRead(world, start);
    return true;
}

void loadWorldOver(std::span<const std::uint8_t> bytes, AnalysedWorld& world) {
    ByteReader file(0);  // the bytes are its buffer
    file.openBytes(bytes);
    for (BoardEntry& entry : world.table.boards) entry.name.clear();
    std::int16_t start = 0;
    readWorldAndContents(file, world.table, start, world.contents);
    analyseRead(world, start);
}

}  // namespace ba
