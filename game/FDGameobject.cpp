/*
 * Runs one endless sequence on a node: a pulse between scale 1 and baseScale times Rate, joined
 * with a full turn about Z. It uses unscaled time, so it goes on while game time is stopped.
 */
#include "game/FDGameobject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

SW_REGISTER_COMPONENT(FDGameobject, engine::Field("Rate", &FDGameobject::Rate),
                      engine::Field("btnTime", &FDGameobject::btnTime),
                      engine::Field("rotateDuration", &FDGameobject::rotateDuration));

namespace {

// Without an engine or its tween system the component does nothing, both at start and on
// destruction.
bool HasTweens() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e && e->Find<engine::TweenSystem>();
}

}  // namespace

void FDGameobject::Start() {
    // Has to be read before Animation sets the scale to 1. A base of 2 with Rate 1.15 peaks at
    // 2.3.
    baseScale = GetTransform().LocalScale();
    Animation();
}

void FDGameobject::Animation() {
    if (!HasTweens()) return;
    engine::Node& node = GetNode();
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(node, baseScale * Rate, btnTime)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Yoyo))
        .Join(engine::Tweens::RotateBy(node, glm::vec3(0.0f, 0.0f, 360.0f), rotateDuration)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Restart))
        .SetUpdate(engine::UpdateType::Unscaled)
        .SetId(TweenId);
}

void FDGameobject::OnDestroy() {
    // The loops have no end of their own, so they are stopped with the node they act on.
    if (HasTweens()) engine::Tweens::Kill(GetNode());
}
