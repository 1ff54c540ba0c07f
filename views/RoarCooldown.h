#pragma once
// The roar button's cooldown: after a roar the button's ring fills round in amber as the roar
// comes back and its icon stays dim; full, the ring and the icon look as the template made them.
#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace engine::ui {
class Button;
}

class RoarCooldown {
public:
    static constexpr float Seconds = 8.0f;  // of game time

    // The button's "Ring" and "Icon" images; a button without them shows nothing of the wait.
    void Bind(engine::ui::Button* button);
    bool Ready() const { return remaining <= 0.0f; }
    // 0 just after a roar, 1 when it is ready again.
    float Progress() const { return 1.0f - remaining / Seconds; }
    void Start();
    void Tick(float dt);

private:
    void Show();

    engine::Handle<engine::ui::Image> ring;
    engine::Handle<engine::ui::Image> icon;
    engine::ui::ImageType ringType = engine::ui::ImageType::Simple;
    glm::vec4 ringColor{1.0f};
    float ringThickness = 2.0f;
    glm::vec4 iconColor{1.0f};
    float remaining = 0.0f;
};
