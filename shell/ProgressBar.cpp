/*
 * Drives a loading bar through tweens. Reset puts the controls in their starting state; Run waits,
 * shows the slider and then runs the fade of the fill and the two legs of the bar one after the
 * other. A missing fill or slider is replaced by a wait of the same length, so done still comes on
 * time.
 */
#include "shell/ProgressBar.h"

#include "engine/core/NodeAccess.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

void ProgressBar::Reset() const {
    if (engine::ui::Slider* s = slider.Get()) {
        s->SetValueWithoutNotify(0.0f);
        engine::SetNodeActive(s->GetNode(), false);
    }
    if (engine::ui::Image* bg = bgImg.Get()) bg->color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    if (engine::ui::Image* fill = fillImg.Get()) fill->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    if (engine::ui::Text* text = loadText.Get()) text->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
}

void ProgressBar::Run(bool whiteBackground, float loadSpeed, std::function<void()> done,
                      const engine::Object* link) const {
    using engine::Ease;
    using engine::Tweens;
    using engine::UpdateType;
    using engine::ui::UITweens;
    if (whiteBackground) {
        if (engine::ui::Image* bg = bgImg.Get()) bg->color = glm::vec4(1.0f);
    }
    // Copies of the handles, because the struct holds references and the callback runs after Run
    // has returned, when a temporary ProgressBar may be gone.
    engine::Handle<engine::ui::Slider> bar = slider;
    engine::Handle<engine::ui::Image> fill = fillImg;
    engine::Handle<engine::ui::Text> caption = loadText;
    auto fillUp = [bar, fill, caption, loadSpeed, done = std::move(done), link] {
        if (engine::ui::Slider* s = bar.Get()) engine::SetNodeActive(s->GetNode(), true);
        if (engine::ui::Text* text = caption.Get())
            UITweens::Fade(*text, 1.0f, 1.0f).SetEase(Ease::OutCirc).SetLink(link);
        engine::Sequence run = Tweens::NewSequence().SetUpdate(UpdateType::Game).SetLink(link);
        if (engine::ui::Image* f = fill.Get()) {
            run.Append(UITweens::Fade(*f, 1.0f, 1.0f).SetEase(Ease::OutCirc));
        } else {
            run.AppendInterval(1.0f);
        }
        if (engine::ui::Slider* s = bar.Get()) {
            // Each leg lasts loadSpeed seconds, so the last 0.4 moves slower than the first 0.6;
            // with loadSpeed 0.5 the bar takes 1 second in all.
            run.Append(UITweens::Value(*s, 0.6f, loadSpeed));
            run.Append(UITweens::Value(*s, 1.0f, loadSpeed));
        } else {
            run.AppendInterval(2.0f * loadSpeed);
        }
        run.AppendCallback(done);
    };
    Tweens::NewSequence()
        .AppendInterval(0.2f)
        .AppendCallback(fillUp)
        .SetUpdate(UpdateType::Unscaled)
        .SetLink(link);
}
