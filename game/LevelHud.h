#pragma once
// The level's line on the HUD: the level number (or another title), an arrow turning toward the
// escape point as seen from the camera, and the distance left.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
class World;
namespace ui {
class Text;
}
}  // namespace engine

class LevelHud : public engine::Component {
public:
    void SetLevel(int levelId);
    void SetTitle(const std::string& zh, const std::string& en);
    // bearing: degrees clockwise from straight ahead on screen.
    void SetGoal(float metres, float bearing);
    void SetVisible(bool visible);

    // Degrees clockwise from straight ahead on screen, from `from` to `to` on the ground plane,
    // as the world's "Main Camera" looks; 0 without a camera.
    static float Bearing(engine::World& world, glm::vec3 from, glm::vec3 to);

    engine::Handle<engine::ui::Text> levelText;
    engine::Handle<engine::ui::Text> distanceText;
    engine::Handle<engine::Node> arrow;
    // The part shown and hidden (the root when unset).
    engine::Handle<engine::Node> content;
};
