/*
 * Runs an endless scale pulse on its node, on unscaled time so that it goes on while game time
 * stands still. Pointer events pause and resume it through the shared tween id.
 */
#include "shell/ButtonAnime.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

SW_REGISTER_COMPONENT(ButtonAnime);

void ButtonAnime::Start() {
    // Read before Pulse overwrites the node's scale. With a base of 1 the pulse swings between 1
    // and 1.15.
    BaseScale = GetNode().transform.LocalScale();
    Pulse();
}

void ButtonAnime::Pulse() {
    using engine::Tweens;
    GetNode().transform.SetLocalScale(glm::vec3(1.0f));
    sequence = Tweens::NewSequence()
                   .Append(Tweens::Scale(GetNode(), BaseScale * Rate, btnTime)
                               .SetEase(engine::Ease::Linear)
                               .SetLoops(-1, engine::LoopType::Yoyo))
                   .SetUpdate(engine::UpdateType::Unscaled)
                   .SetId(TweenId);
}

void ButtonAnime::OnPointerEnter(engine::ui::PointerEventData&) {
    engine::Tweens::Pause(TweenId);
}

void ButtonAnime::OnPointerDown(engine::ui::PointerEventData&) {
    engine::Tweens::Pause(TweenId);
    // This tween is given no TweenId, so the pause above does not hold it.
    engine::Tweens::Scale(GetNode(), BaseScale, btnTime)
        .SetEase(engine::Ease::OutBounce)
        .SetUpdate(engine::UpdateType::Unscaled);
}

void ButtonAnime::OnPointerExit(engine::ui::PointerEventData&) {
    engine::Tweens::Resume(TweenId);
}

void ButtonAnime::OnPointerUp(engine::ui::PointerEventData&) {
    engine::Tweens::Resume(TweenId);
}
