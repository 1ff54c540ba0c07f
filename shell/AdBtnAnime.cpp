/*
 * Rocks its node about the z axis without end: fadeTime is 1, so the yoyo loop takes two seconds
 * there and back.
 */
#include "shell/AdBtnAnime.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

SW_REGISTER_COMPONENT(AdBtnAnime);

void AdBtnAnime::Start() {
    using engine::Tweens;
    sequence = Tweens::NewSequence()
                   .Append(Tweens::LocalRotate(GetNode(), glm::vec3(0.0f, 0.0f, 20.0f), fadeTime)
                               .SetEase(engine::Ease::Linear)
                               .SetLoops(-1, engine::LoopType::Yoyo))
                   .SetUpdate(engine::UpdateType::Unscaled);
}
