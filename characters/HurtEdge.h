#pragma once
// A red edge round the screen when an animal's bite lands on the predator, fading in half a
// second; a bite while it shows lights it again. Drawn under the HUD.
#include "engine/core/Component.h"

namespace engine {
class Batch2D;
class Renderer;
}  // namespace engine

class HurtEdge : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Flash();
    // 1 just after a bite, 0 when the edge is gone.
    float Strength() const { return strength; }

    static constexpr float Seconds = 0.5f;
    static constexpr int OverlayOrder = 50;

private:
    void Draw(engine::Batch2D& batch) const;

    float strength = 0.0f;
    engine::Renderer* renderer = nullptr;
    int overlayId = 0;
    int bittenId = 0;
};
