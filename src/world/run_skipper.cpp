#include "world/run_skipper.h"

#include <algorithm>

namespace ba {

RunSkipper::RunSkipper(std::int64_t fileSize, std::int64_t minimumBlock)
    : blockSize_(std::max(minimumBlock, (fileSize + kBlocks - 1) / kBlocks)),
      blocks_(static_cast<std::size_t>(std::min(kBlocks, fileSize / std::max<std::int64_t>(blockSize_, 1) + 1))) {}

const RunSkipper::Block& RunSkipper::block(ByteReader& file, std::int64_t number) {
    Block& entry = blocks_[static_cast<std::size_t>(number)];
    if (!entry.known) {
        std::array<std::int64_t, 3> sums{};
        const std::int64_t start = number * blockSize_;
        file.sumByPhase(start, start + blockSize_, sums);
        for (std::size_t phase = 0; phase < 3; ++phase)
            entry.sums[phase] = static_cast<std::uint16_t>(std::min<std::int64_t>(sums[phase], 0xFFFF));
        entry.known = true;
    }
    return entry;
}

void RunSkipper::skip(ByteReader& file, int cells) {
    int total = 0;
    std::int64_t position = file.position();
    while (total < cells && position < file.end()) {
        const std::int64_t number = position / blockSize_;
        const std::int64_t blockStart = number * blockSize_;
        const std::int64_t blockEnd = std::min(blockStart + blockSize_, file.end());
        if (position - blockStart < 3 && number < static_cast<std::int64_t>(blocks_.size())) {
            // The count positions of this phase from here to the block's end
            // are all of the block's bytes of this phase.
            const int sum = block(file, number).sums[static_cast<std::size_t>(position % 3)];
            if (total + sum < cells) {
                total += sum;
                position += (blockEnd - position + 2) / 3 * 3;
                continue;
            }
        }
        file.seek(position);
        file.addUpStrided(total, cells, 3, blockEnd);
        position = file.position();
    }
    file.seek(position);
}

}  // namespace ba
