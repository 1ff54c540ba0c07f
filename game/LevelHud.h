#pragma once
// The level's line on the HUD: the level number, an arrow turning toward the
// escape point as seen from the camera, and the distance left.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

class LevelHud : public engine::Component {
public:
    void SetLevel(int levelId);
    // bearing: degrees clockwise from straight ahead on screen.
    void SetGoal(float metres, float bearing);
    void SetVisible(bool visible);

    engine::Handle<engine::ui::Text> levelText;
    engine::Handle<engine::ui::Text> distanceText;
    engine::Handle<engine::Node> arrow;
    // The part shown and hidden (the root when unset).
    engine::Handle<engine::Node> content;
};
