/*
 * Runs two routines on real time that share the remaining time: one spawns falling buttons until
 * it reaches 0, the other counts it down and ends the rain. A button leaves when it is tapped,
 * when its fall completes or when ClearBtn sweeps the rest. The callbacks and the list keep
 * handles instead of node pointers, since another of these ways may already have destroyed the
 * node.
 */
#include "shell/RainAnime.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "shell/FDYPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT(RainAnime, engine::Field("downPostions", &RainAnime::downPostions),
                      engine::Field("italicPostions", &RainAnime::italicPostions),
                      engine::Field("timeText", &RainAnime::timeText),
                      engine::Field("minDownSpeed", &RainAnime::minDownSpeed),
                      engine::Field("maxDownSpeed", &RainAnime::maxDownSpeed),
                      engine::Field("createSpeed", &RainAnime::createSpeed));

void RainAnime::Start() {
    StartRoutine(RainLoop());
    StartRoutine(Countdown());
}

// Returns null when the template is missing or gives no node, and the rain loop then skips that
// drop. On success it also leaves the target of the fall in DownLine, which the loop must read
// before the next spawn overwrites it.
engine::Node* RainAnime::SpawnButton() {
    engine::Engine& e = engine::Engine::Current();
    auto t = e.resources.LoadTemplate(ButtonPath);
    if (!t) {
        engine::Log::Error(std::string("No rain button: the template ") + ButtonPath + " is missing");
        return nullptr;
    }
    engine::Node* button = engine::Instantiate(*t, UIManagerQ::Instance().Canvas());
    if (!button) return nullptr;
    const float s = e.random.Range(0.8f, 1.2f);
    button->transform.SetLocalScale(glm::vec3(s, s, 0.0f));
    // Past the end the index wraps to the first spawn point; with an empty list the second check
    // fails and the button stays where it was instantiated.
    if (index >= static_cast<int>(italicPostions.size())) index = 0;
    if (index < static_cast<int>(italicPostions.size())) {
        if (engine::Node* spawn = italicPostions[index].Get())
            button->transform.SetPosition(spawn->transform.Position());
    }
    if (auto* control = button->GetComponent<engine::ui::Button>()) {
        engine::Handle<engine::Node> self(button);
        engine::Handle<engine::ui::Button> once(control);
        control->onClick.Subscribe(
            [this, self, once] {
                // A second tap before the end of the frame (when the node goes) counts for nothing.
                if (engine::ui::Button* b = once.Get()) b->interactable = false;
                if (tapAction) {
                    tapAction();
                } else if (FDYPanel* panel = UIManagerQ::Instance().GetPanel<FDYPanel>()) {
                    panel->OnBtnClick();
                }
                if (engine::Node* n = self.Get()) n->GetWorld().Destroy(n);
            },
            this);
    }
    const glm::vec3 p = button->transform.Position();
    // The fall is diagonal, the same distance left and down: from (500, 900) with DidLine 1400 the
    // target is (-900, -500).
    DownLine = glm::vec3(p.x - DidLine, p.y - DidLine, 0.0f);
    buttons.emplace_back(button);
    return button;
}

engine::Routine RainAnime::RainLoop() {
    while (time > 0) {
        if (engine::Node* button = SpawnButton()) {
            // The drawn value is the duration of the fall, so a larger one makes a slower button.
            const float d = engine::Engine::Current().random.Range(minDownSpeed, maxDownSpeed);
            engine::Handle<engine::Node> fallen(button);
            engine::Tweens::Move(*button, DownLine, d)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(engine::UpdateType::Unscaled)
                .OnComplete([fallen] {
                    if (engine::Node* n = fallen.Get()) n->GetWorld().Destroy(n);
                });
        }
        ++index;
        co_await engine::Wait::RealSeconds(createSpeed);
    }
}

engine::Routine RainAnime::Countdown() {
    while (time > 0) {
        // Counting before showing makes the first number 19. The last pass shows 0 and still waits
        // a second, so the end comes about 20 seconds after the start.
        --time;
        if (engine::ui::Text* text = timeText.Get())
            engine::ui::UITweens::Counter(*text, time, time, 1.0f).SetUpdate(engine::UpdateType::Unscaled);
        co_await engine::Wait::RealSeconds(1.0f);
    }
    engine::Log::Info("红包雨结束");
    if (endAction) {
        endAction();
    } else {
        UIManagerQ::Instance().HidePanel<FDYPanel>();
    }
    ClearBtn();
}

void RainAnime::ClearBtn() {
    for (auto& b : buttons) {
        if (engine::Node* n = b.Get()) n->GetWorld().Destroy(n);
    }
    buttons.clear();
}
