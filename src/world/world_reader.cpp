#include "world/world_reader.h"

#include "world/byte_reader.h"
#include "world/run_skipper.h"
#include "world/world_header.h"

namespace ba {

namespace {

using world_header::kBoardCountOffset;
using world_header::kFirstRecordOffset;
using world_header::kNameFieldLength;
using world_header::kStartBoardOffset;

constexpr int kBoardCells = 60 * 25;

void readRecord(ByteReader& file, BoardEntry& board, RunSkipper& runs) {
    board.size = file.readInt16();
    const std::int64_t behindSize = file.position();

    const std::uint8_t nameLength = file.readByte();
    for (int k = 0; k < nameLength; ++k) board.name.push_back(static_cast<char>(file.readByte()));

    // The playfield is run-length coded (count, element, colour); only the
    // counts matter, to find where the runs end. A cut-off file ends the
    // skip at its end, since the zeros read beyond it would never get there.
    file.seek(behindSize + kNameFieldLength);
    runs.skip(file, kBoardCells);

    file.skip(2);  // maximum shots, dark flag
    for (std::int16_t& exit : board.exits) exit = file.readByte();

    // The size counts from behind its own field and may be negative; a
    // record start before the file is taken as its end.
    file.seek(behindSize + board.size);
}

// Reads the opened `file` into `table` and `currentBoard`.
void readWorld(ByteReader& file, BoardTable& table, std::int16_t& currentBoard) {
    file.seek(kBoardCountOffset);
    int boardCount = file.readInt16() + 1;
    if (boardCount > kMaxBoards) boardCount = kMaxBoards;
    file.seek(kStartBoardOffset);
    const std::int16_t startBoard = file.readInt16();

    file.seek(kFirstRecordOffset);
    RunSkipper runs(file.end());
    for (int i = 0; i < boardCount; ++i) readRecord(file, table.boards[static_cast<std::size_t>(i)], runs);
    file.close();

    table.boardCount = static_cast<std::int16_t>(boardCount);
    currentBoard = startBoard;
}

}  // namespace

LoadResult loadWorld(const std::filesystem::path& path, BoardTable& table, std::int16_t& currentBoard) {
    ByteReader file;
    const std::string failure = file.open(path);
    if (!failure.empty()) return {false, failure};
    readWorld(file, table, currentBoard);
    return {};
}

void loadWorld(std::span<const std::uint8_t> bytes, BoardTable& table, std::int16_t& currentBoard) {
    ByteReader file;
    file.openBytes(bytes);
    readWorld(file, table, currentBoard);
}

}  // namespace ba
