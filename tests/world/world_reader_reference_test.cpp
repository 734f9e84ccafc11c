// Compares the reader with a plain, unbuffered reading of the same bytes on
// many small damaged files: cut records, zero and huge run counts, sizes that
// point backwards, forwards or off the file.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/world_builder.h"
#include "world/world_reader.h"

namespace ba {
namespace {

struct Reference {
    BoardTable table;
    std::int16_t startBoard = 0;
};

Reference readPlainly(const std::string& bytes) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    auto byteAt = [&](std::int64_t at) -> std::uint8_t {
        return at >= 0 && at < size ? static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(at)]) : 0;
    };
    auto wordAt = [&](std::int64_t at) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(byteAt(at) | (byteAt(at + 1) << 8)));
    };
    Reference result;
    int count = wordAt(2) + 1;
    if (count > kMaxBoards) count = kMaxBoards;
    result.startBoard = wordAt(17);
    std::int64_t record = 512;
    for (int i = 0; i < count; ++i) {
        BoardEntry& board = result.table.boards[static_cast<std::size_t>(i)];
        board.size = wordAt(record);
        const std::int64_t behindSize = record + 2;
        const int nameLength = byteAt(behindSize);
        for (int k = 1; k <= nameLength; ++k) board.name.push_back(static_cast<char>(byteAt(behindSize + k)));
        std::int64_t at = behindSize + 51;
        int cells = 0;
        while (cells < 1500 && at < size) {
            cells += byteAt(at);
            at += 3;
        }
        at += 2;
        for (int d = 0; d < 4; ++d) board.exits[static_cast<std::size_t>(d)] = byteAt(at + d);
        record = behindSize + board.size;
        if (record < 0) record = size;
    }
    result.table.boardCount = static_cast<std::int16_t>(count);
    return result;
}

std::string randomWorld(std::mt19937& random) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::string bytes(static_cast<std::size_t>(pick(0, 2600)), '\0');
    for (char& byte : bytes) {
        // Mostly small run counts and zeros, so that skips end anywhere.
        const int kind = pick(0, 9);
        byte = static_cast<char>(kind < 4 ? 0 : kind < 8 ? pick(1, 40) : pick(0, 255));
    }
    auto putWord = [&](std::size_t at, int value) {
        if (at + 1 < bytes.size()) {
            bytes[at] = static_cast<char>(value & 0xFF);
            bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
        }
    };
    putWord(2, pick(-3, 120));
    putWord(17, pick(-2, 110));
    for (std::size_t record = 512; record + 1 < bytes.size(); record += static_cast<std::size_t>(pick(60, 700))) {
        const int kind = pick(0, 5);
        putWord(record, kind == 0 ? -pick(1, 900) : kind == 1 ? pick(0, 60) : pick(100, 1400));
    }
    return bytes;
}

std::string fileName(int round) {
    std::string name = "W";
    name += std::to_string(round);
    name += ".ZZT";
    return name;
}

TEST(WorldReaderReference, AgreesWithAPlainReadingOnDamagedFiles) {
    std::mt19937 random(20261222);
    testing::TempFolder folder;
    for (int round = 0; round < 400; ++round) {
        const std::string bytes = randomWorld(random);
        const auto path = folder.addBytes(fileName(round), bytes);
        const Reference expected = readPlainly(bytes);

        BoardTable table;
        std::int16_t startBoard = -7;
        ASSERT_TRUE(loadWorld(path, table, startBoard).ok);
        ASSERT_EQ(table.boardCount, expected.table.boardCount) << "round " << round;
        ASSERT_EQ(startBoard, expected.startBoard) << "round " << round;
        for (int i = 0; i < table.boardCount; ++i) {
            const auto b = static_cast<std::size_t>(i);
            ASSERT_EQ(table.boards[b].name, expected.table.boards[b].name) << "round " << round << " board " << i;
            ASSERT_EQ(table.boards[b].size, expected.table.boards[b].size) << "round " << round << " board " << i;
            ASSERT_EQ(table.boards[b].exits, expected.table.boards[b].exits) << "round " << round << " board " << i;
        }
    }
}

}  // namespace
}  // namespace ba
