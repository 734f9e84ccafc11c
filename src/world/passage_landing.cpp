#include "world/passage_landing.h"

namespace ba {

PassageLanding passageLanding(const BoardContents& target, std::uint8_t colour) {
    PassageLanding landing;
    for (int x = 1; x <= target.width(); ++x)
        for (int y = 1; y <= target.height(); ++y) {
            const Tile& tile = target.tile(x, y);
            if (tile.element == kPassageElement && tile.colour == colour)
                landing = {LandingKind::Passage, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
        }
    if (landing.kind == LandingKind::Passage) return landing;
    if (!target.objects.empty()) {
        const BoardObject& player = target.objects.front();
        if (target.onBoard(player.x, player.y)) return {LandingKind::Player, player.x, player.y};
    }
    return {};
}

PassageLanding passageLanding(const WorldContents& contents, const Passage& passage) {
    const BoardContents* from = contents.board(passage.board);
    const BoardContents* to = contents.board(passage.to);
    if (from == nullptr || to == nullptr || !from->onBoard(passage.x, passage.y)) return {};
    return passageLanding(*to, from->tile(passage.x, passage.y).colour);
}

}  // namespace ba
