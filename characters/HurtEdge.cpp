/*
 * Paints a red frame inside the screen's edge after a bite. The bite event sets the strength to 1,
 * the frame tick drains it to 0, and the overlay callback turns what is left into opacity. Both
 * callbacks capture this, so enabling registers them and disabling drops them.
 */
#include "characters/HurtEdge.h"

#include <algorithm>

#include "characters/HitFeedback.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Renderer.h"

SW_REGISTER_COMPONENT(HurtEdge);

namespace {

constexpr glm::vec4 Blood{0.78f, 0.08f, 0.06f, 1.0f};
// Bands from the edge inwards, together this share of the shorter side, fading to nothing.
constexpr int Bands = 8;
constexpr float Depth = 0.11f;
constexpr float PeakAlpha = 0.55f;

}  // namespace

void HurtEdge::OnEnable() {
    bittenId = HitEvents::predatorBitten.Subscribe([this](float) { Flash(); }, this);
    renderer = engine::Engine::Current().Find<engine::Renderer>();
    if (renderer) overlayId = renderer->AddOverlayPass([this](engine::Batch2D& b) { Draw(b); }, OverlayOrder);
}

void HurtEdge::OnDisable() {
    HitEvents::predatorBitten.Unsubscribe(bittenId);
    // Looked up again, because the pass may be removed only from the renderer it was added to, and
    // only while that one is still registered.
    if (renderer && overlayId && engine::Engine::Current().Find<engine::Renderer>() == renderer)
        renderer->RemoveOverlayPass(overlayId);
    renderer = nullptr;
    overlayId = 0;
    strength = 0.0f;
}

void HurtEdge::Flash() {
    strength = 1.0f;
}

void HurtEdge::Update() {
    if (strength > 0.0f)
        strength = std::max(0.0f, strength - engine::Engine::Current().time.DeltaTime() / Seconds);
}

void HurtEdge::Draw(engine::Batch2D& batch) const {
    if (strength <= 0.0f) return;
    const engine::Rect2D screen = batch.CurrentClip();
    // On a 1920 by 1080 clip a band is 1080 * 0.11 / 8 = 14.85 thick.
    const float band = std::min(screen.width, screen.height) * Depth / Bands;
    for (int i = 0; i < Bands; ++i) {
        const float inset = band * static_cast<float>(i);
        const float fade = 1.0f - static_cast<float>(i) / Bands;
        glm::vec4 colour = Blood;
        // At full strength the outermost band has 0.55, and band 4 has 0.55 * 0.5 * 0.5 = 0.1375.
        colour.w = PeakAlpha * strength * fade * fade;
        const float x0 = screen.x + inset, y0 = screen.y + inset;
        const float w = screen.width - 2.0f * inset, h = screen.height - 2.0f * inset;
        batch.DrawRect({x0, y0, w, band}, colour);
        batch.DrawRect({x0, y0 + h - band, w, band}, colour);
        // The side strips leave out the corners, where overlapping translucent red would show
        // darker.
        batch.DrawRect({x0, y0 + band, band, h - 2.0f * band}, colour);
        batch.DrawRect({x0 + w - band, y0 + band, band, h - 2.0f * band}, colour);
    }
}
