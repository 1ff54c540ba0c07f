#include "characters/HitFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "characters/DamageNumber.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

SW_REGISTER_COMPONENT(HitFeedback);

namespace {

// The coat at the flash's peak, as a multiple of its colour.
constexpr float FlashPeak = 1.9f;
// The flinch at its peak: back along the body and the head tipped up.
constexpr float FlinchBack = 0.18f;
constexpr float FlinchDegrees = 9.0f;
// The number starts above the animal's bar.
constexpr float NumberLift = 0.8f;

float FrameTime() {
    return engine::Engine::Current().time.DeltaTime();
}

// The visible model: the first child, which the animal's own turning leaves alone.
engine::Node* Model(engine::Node& self) {
    return self.Child(0);
}

}  // namespace

void HitFeedback::Show(float damage, bool heavy) {
    engine::Node& self = GetNode();
    if (engine::Node* model = Model(self); model && flinchLeft <= 0.0f) {
        restPosition = model->transform.LocalPosition();
        restRotation = model->transform.LocalRotation();
    }
    flashLeft = FlashSeconds;
    flinchLeft = FlinchSeconds;
    flinchStrength = heavy ? 1.6f : 1.0f;
    ApplyFlash(FlashPeak);
    // Over the body and over its bar, whichever is higher.
    float top = 0.0f;
    if (const auto* box = self.GetComponent<engine::BoxCollider>()) top = box->center.y + box->size.y * 0.5f;
    if (engine::Node* bar = self.Find("HPCanvas"))
        top = std::max(top, bar->transform.Position().y - self.transform.Position().y);
    SpawnDamageNumber(self.transform.Position() + glm::vec3(0.0f, top + NumberLift, 0.0f), damage, heavy);
}

void HitFeedback::Update() {
    const float dt = FrameTime();
    if (flashLeft > 0.0f) {
        flashLeft = std::max(0.0f, flashLeft - dt);
        ApplyFlash(1.0f + (FlashPeak - 1.0f) * flashLeft / FlashSeconds);
    }
    if (flinchLeft > 0.0f) {
        flinchLeft = std::max(0.0f, flinchLeft - dt);
        // Out fast, back smoothly.
        const float t = 1.0f - flinchLeft / FlinchSeconds;
        ApplyFlinch(flinchLeft > 0.0f ? std::sin(glm::pi<float>() * std::sqrt(t)) * flinchStrength : 0.0f);
    }
}

void HitFeedback::OnDestroy() {
    if (flinchLeft > 0.0f) ApplyFlinch(0.0f);
}

void HitFeedback::ApplyFlash(float factor) {
    const glm::vec4 change(factor / applied, factor / applied, factor / applied, 1.0f);
    for (auto* renderer : GetNode().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->material.color *= change;
    applied = factor;
}

void HitFeedback::ApplyFlinch(float amount) {
    engine::Node* model = Model(GetNode());
    if (!model) return;
    model->transform.SetLocalPosition(restPosition + glm::vec3(0.0f, 0.0f, -FlinchBack * amount));
    model->transform.SetLocalRotation(restRotation *
                                      engine::QuatFromEuler(glm::vec3(-FlinchDegrees * amount, 0.0f, 0.0f)));
}
