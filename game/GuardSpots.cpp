#include "game/GuardSpots.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace {

// A pack stands close enough that its members come at the predator together, yet apart enough
// that their bodies do not overlap. The ring starts ahead on the way: a pair stands one behind
// the other and reaches the predator one just after the other, not shoulder to shoulder.
constexpr float PackRing = 3.5f;

}  // namespace

std::vector<GuardSpot> GuardSpots(const LevelData& level) {
    const glm::vec2 way = level.escape - level.start;
    const float length = glm::length(way);
    const glm::vec2 along = length > 0.0f ? way / length : glm::vec2(0.0f, 1.0f);
    const glm::vec2 side{along.y, -along.x};
    int spread = 0;
    for (const auto& g : level.guards)
        spread += g.at ? 0 : g.count;
    std::vector<GuardSpot> spots;
    int index = 0;
    for (const auto& g : level.guards) {
        if (g.at) {
            const glm::vec2 centre = level.start + way * *g.at;
            for (int i = 0; i < g.count; ++i) {
                const float turn = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(g.count);
                const glm::vec2 ring = g.count > 1
                                           ? PackRing * (std::cos(turn) * along + std::sin(turn) * side)
                                           : glm::vec2(0.0f);
                spots.push_back({g.animal, centre + ring});
            }
            continue;
        }
        for (int i = 0; i < g.count; ++i, ++index) {
            const float t = 0.35f + 0.55f * (static_cast<float>(index) + 0.5f) / static_cast<float>(spread);
            const float offset =
                (index % 2 == 0 ? 1.0f : -1.0f) * (6.0f + 3.0f * static_cast<float>(index % 3));
            spots.push_back({g.animal, level.start + way * t + side * offset});
        }
    }
    return spots;
}
