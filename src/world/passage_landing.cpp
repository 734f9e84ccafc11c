#include "world/passage_landing.h"

namespace ba {

std::array<PassageLanding, 256> passageLandings(const BoardContents& target) {
    // Without a passage of its colour, where the board keeps the player.
    PassageLanding stay;
    if (!target.objects.empty()) {
        const BoardObject& player = target.objects.front();
        if (target.onBoard(player.x, player.y)) stay = {LandingKind::Player, player.x, player.y};
    }
    std::array<PassageLanding, 256> landings;
    landings.fill(stay);
    // Column by column, each from the top: the last one found stays.
    for (int x = 1; x <= target.width(); ++x)
        for (int y = 1; y <= target.height(); ++y) {
            const Tile& tile = target.tile(x, y);
            if (tile.element == kPassageElement)
                landings[tile.colour] = {LandingKind::Passage, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
        }
    return landings;
}

PassageLanding passageLanding(const BoardContents& target, std::uint8_t colour) {
    return passageLandings(target)[colour];
}

PassageLanding passageLanding(const WorldContents& contents, const Passage& passage) {
    const BoardContents* from = contents.board(passage.board);
    const BoardContents* to = contents.board(passage.to);
    if (from == nullptr || to == nullptr || !from->onBoard(passage.x, passage.y)) return {};
    return passageLanding(*to, from->tile(passage.x, passage.y).colour);
}

}  // namespace ba
