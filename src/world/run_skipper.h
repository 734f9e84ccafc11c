#pragma once
// Steps over a board's run-length coded playfield: adds up the run counts,
// every third byte, until they cover the board's cells or the file ends.
//
// A damaged file can send many records over the same long stretch of the
// file (records that point back into it, runs of zero cells), so that each of
// 101 boards would read most of a large file again. The skipper therefore
// keeps, for a fixed number of equal blocks of the file, the sum of each
// block's bytes by position mod 3, and steps over whole blocks whose sum
// cannot complete the board. Each block is read for its sums at most once,
// and the index has the same size whatever the file's.

#include <array>
#include <cstdint>
#include <vector>

#include "world/byte_reader.h"

namespace ba {

class RunSkipper {
public:
    // `minimumBlock` is the smallest block the file is cut into.
    explicit RunSkipper(std::int64_t fileSize, std::int64_t minimumBlock = 64 * 1024);

    // From the reader's position: reads one count every three bytes while the
    // total is below `cells` and the position is within the file; leaves the
    // position behind the last count taken, as a plain reading would.
    void skip(ByteReader& file, int cells);

private:
    static constexpr std::int64_t kBlocks = 4096;

    struct Block {
        bool known = false;
        std::array<std::uint16_t, 3> sums{};  // capped; only sums below a board's cells matter
    };

    const Block& block(ByteReader& file, std::int64_t number);

    std::int64_t blockSize_;
    std::vector<Block> blocks_;
};

}  // namespace ba
