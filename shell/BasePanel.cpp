/*
 * Runs a shell panel from its first layout to its drop-out. OnCreate finds or adds the two canvas
 * groups and hooks up the safe size; Start calls Init, then pops in the listed buttons.
 * PanelFadeIn and PanelFadeOut share motion, hideFade and hiding: each stops the other's tweens
 * first, and the end of the fade-out deactivates the node and runs hideCellBack. CancelHide drops
 * that end, FinishHide brings it forward, and resumeFromHide tells the next show to start from the
 * current look.
 */
#include "shell/BasePanel.h"

#include <algorithm>
#include <string>

#include "audio/BKMusic.h"
#include "channel/ChannelObj.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UITweens.h"
#include "shell/ButtonAnime.h"

SW_REGISTER_COMPONENT(BasePanel, engine::Field("OpenButtnAnime", &BasePanel::OpenButtnAnime),
                      engine::Field("fadeTime", &BasePanel::fadeTime),
                      engine::Field("rectTransform", &BasePanel::rectTransform),
                      engine::Field("formTransForm", &BasePanel::formTransForm),
                      engine::Field("buttons", &BasePanel::buttons));

namespace {

engine::ui::CanvasGroup* GroupOf(engine::Node& node) {
    if (auto* g = node.GetComponent<engine::ui::CanvasGroup>()) return g;
    return node.AddComponent<engine::ui::CanvasGroup>();
}

}  // namespace

void BasePanel::OnCreate() {
    panelCanvasGroup = GroupOf(GetNode());
    if (engine::Node* first = GetNode().Child(0)) canvasGroup = GroupOf(*first);
    if (!rectTransform) rectTransform = GetNode().GetComponent<engine::ui::RectTransform>();
    // The callback holds a handle instead of this, so a channel record that arrives after the
    // panel is gone does nothing.
    engine::Handle<BasePanel> self(this);
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([self](const ChannelObj& channel) {
                                 if (BasePanel* p = self.Get()) p->ApplySafeSize(channel.safeSize);
                             }));
}

void BasePanel::Start() {
    // Init goes first, so entries it adds to buttons still get the pop-in.
    Init();
    ButtonsAnime();
}

void BasePanel::ShowPanel() {
    PanelFadeIn();
}

void BasePanel::HidePanel(Callback cellBack) {
    PanelFadeOut();
    // The fade reads hideCellBack only when it ends, so storing it after the start is in time. A
    // second hide restarts the drop-out, and only the newer callback runs.
    hideCellBack = std::move(cellBack);
}

// Stops the tweens where they stand without completing them, so a killed fade never reaches its
// end. It leaves hiding alone; the callers set that.
void BasePanel::KillMotion() {
    for (const engine::TweenRef& t : motion)
        t.Kill();
    motion.clear();
    hideFade.Kill();
    hideFade = {};
}

bool BasePanel::CancelHide() {
    if (!hiding) return false;
    KillMotion();
    hiding = false;
    hideCellBack = nullptr;
    resumeFromHide = true;
    return true;
}

void BasePanel::FinishHide() {
    if (!hiding) return;
    // Completing the fade runs its end: deactivation, then the callback.
    engine::TweenRef fade = hideFade;
    for (const engine::TweenRef& t : motion)
        t.Kill(true);
    motion.clear();
    if (fade.IsActive()) fade.Kill(true);
}

void BasePanel::SettleAfterCancelledHide() {
    resumeFromHide = false;
    GetNode().SetActive(true);
    if (canvasGroup) canvasGroup->alpha = 1.0f;
    if (panelCanvasGroup) {
        panelCanvasGroup->alpha = 1.0f;
        panelCanvasGroup->blocksRaycasts = true;
    }
    // The cancelled drop-out left the frame partly lowered and shrunk.
    if (engine::ui::RectTransform* form = formTransForm.Get()) {
        form->GetNode().transform.SetLocalPosition(glm::vec3(0.0f));
        form->GetNode().transform.SetLocalScale(glm::vec3(1.0f));
    }
}

void BasePanel::PanelFadeIn() {
    using engine::Tweens;
    using engine::UpdateType;
    using engine::ui::UITweens;
    // A show that cancels a drop-out fades in from where the drop-out left the panel.
    const bool fromCurrent = resumeFromHide || hiding;
    CancelHide();
    resumeFromHide = false;
    // Needed even when no hide was running: a second show must stop the tweens of the first.
    KillMotion();
    GetNode().SetActive(true);
    if (canvasGroup && !fromCurrent) canvasGroup->alpha = 0.0f;
    if (panelCanvasGroup) {
        if (!fromCurrent) panelCanvasGroup->alpha = 0.0f;
        panelCanvasGroup->blocksRaycasts = true;
    }
    if (canvasGroup)
        motion.push_back(UITweens::Fade(*canvasGroup, 1.0f, 0.3f).SetUpdate(UpdateType::Unscaled));
    if (panelCanvasGroup)
        motion.push_back(UITweens::Fade(*panelCanvasGroup, 1.0f, 0.3f).SetUpdate(UpdateType::Unscaled));
    engine::ui::RectTransform* form = formTransForm.Get();
    if (!form) return;
    engine::Node& frame = form->GetNode();
    // A resumed panel slides back up from where it is; a fresh one is put in place at once, since
    // a finished drop-out leaves the frame at -1100.
    if (fromCurrent) {
        motion.push_back(Tweens::LocalMoveY(frame, 0.0f, 0.2f).SetUpdate(UpdateType::Unscaled));
    } else {
        frame.transform.SetLocalPosition(glm::vec3(0.0f));
    }
    motion.push_back(Tweens::Scale(frame, 1.5f, 0.2f).SetUpdate(UpdateType::Unscaled));
    motion.push_back(Tweens::Scale(frame, 0.8f, 0.15f).SetUpdate(UpdateType::Unscaled));
    motion.push_back(Tweens::Scale(frame, 1.0f, 0.1f).SetUpdate(UpdateType::Unscaled));
    // The three scale tweens above start together, not in turn. This sequence lasts 0.1 + 0.12 +
    // 0.1 = 0.32 s and so outlasts them, which brings the frame to rest at scale 1.
    motion.push_back(Tweens::NewSequence()
                         .Append(Tweens::Scale(frame, 1.5f, 0.1f))
                         .Append(Tweens::Scale(frame, 0.8f, 0.12f))
                         .Append(Tweens::Scale(frame, 1.0f, 0.1f))
                         .SetUpdate(UpdateType::Unscaled)
                         .SetLink(&frame));
}

void BasePanel::PanelFadeOut() {
    using engine::Ease;
    using engine::Tweens;
    using engine::UpdateType;
    using engine::ui::UITweens;
    // nextHideClock holds for one hide, so a caller sets it just before hiding.
    const UpdateType clock = nextHideClock == HideClock::Real ? UpdateType::Unscaled : UpdateType::Game;
    nextHideClock = HideClock::Game;
    KillMotion();
    hiding = true;
    resumeFromHide = false;
    if (canvasGroup) canvasGroup->alpha = 1.0f;
    // A leaving panel takes no more input, even while a pause holds its fade.
    if (panelCanvasGroup) panelCanvasGroup->blocksRaycasts = false;
    if (engine::ui::RectTransform* form = formTransForm.Get()) {
        engine::Node& frame = form->GetNode();
        frame.transform.SetLocalPosition(glm::vec3(0.0f));
        motion.push_back(Tweens::LocalMoveY(frame, -1100.0f, 0.5f)
                             .SetEase(Ease::OutQuint)
                             .SetUpdate(UpdateType::Unscaled));
        frame.transform.SetLocalScale(glm::vec3(1.0f));
        motion.push_back(Tweens::Scale(frame, glm::vec3(0.0f), 0.3f).SetUpdate(UpdateType::Unscaled));
    }
    engine::Handle<BasePanel> self(this);
    auto ended = [self] {
        BasePanel* p = self.Get();
        // A show since then took the panel back.
        if (!p || !p->hiding) return;
        // The state is settled before the callback runs, so a callback that shows the panel again
        // finds no hide in progress.
        p->hiding = false;
        p->hideFade = {};
        p->GetNode().SetActive(false);
        // The callback may destroy the panel: run a copy.
        if (Callback done = p->hideCellBack) done();
    };
    // On game time by default: the fade, and so the destruction, waits while the game is paused.
    engine::Sequence fade = Tweens::NewSequence().SetUpdate(clock).SetLink(this);
    if (canvasGroup) fade.Append(UITweens::Fade(*canvasGroup, 0.0f, 0.5f));
    if (panelCanvasGroup) {
        auto last = UITweens::Fade(*panelCanvasGroup, 0.0f, 0.5f).OnComplete(ended);
        if (canvasGroup) {
            // Joined, both groups fade side by side and the end comes after 0.5 s, not 1 s.
            fade.Join(last);
        } else {
            fade.Append(last);
        }
    } else {
        // With no root group to carry the end, an interval does. It follows the frame's fade if
        // there is one, making 1 s in all.
        fade.AppendInterval(0.5f).AppendCallback(ended);
    }
    hideFade = fade;
}

void BasePanel::ButtonsAnime() {
    if (buttons.empty() || !OpenButtnAnime) return;
    // Shrinks the whole list before the first tween starts.
    for (auto& handle : buttons) {
        if (engine::Node* b = handle.Get()) b->transform.SetLocalScale(glm::vec3(0.0f));
    }
    for (auto& handle : buttons) {
        engine::Node* b = handle.Get();
        if (!b) continue;
        engine::Handle<engine::Node> button(b);
        // Real time, so that buttons of a panel opened during a pause still appear.
        engine::Tweens::Scale(*b, 1.0f, fadeTime)
            .SetEase(engine::Ease::OutBounce)
            .SetUpdate(engine::UpdateType::Unscaled)
            .OnComplete([button] {
                // The button may have gone during the bounce, so it is looked up again.
                // ButtonAnime is added only after the pop-in, and not twice.
                engine::Node* n = button.Get();
                if (n && !n->GetComponent<ButtonAnime>()) n->AddComponent<ButtonAnime>();
            });
    }
}

void BasePanel::ApplySafeSize(int safeSize) {
    width = safeSize;
    engine::ui::RectTransform* form = formTransForm.Get();
    if (!form) return;
    // The channel's inset is in canvas units; the game's HUD and minimap keep out of the same
    // strips (they follow the safe area). Where the platform reports a larger cutout the frame
    // keeps out of that too; without one the frame is inset by safeSize at the left and right.
    const float s = static_cast<float>(safeSize);
    const engine::ui::Canvas* canvas = form->RootCanvas();
    // A missing canvas or a zero factor counts as 1, which keeps the divisions below defined.
    const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    engine::ui::SafeArea::SetSideInset(s * scale);
    const engine::Rect2D area = engine::ui::SafeArea::Get();
    const glm::vec2 screen(engine::Screen::Size());
    // Screen pixels become canvas units before the larger inset wins. With safeSize 40 and scale
    // 2, an area starting at 100 pixels gives 100 / 2 = 50, so left is 50; one starting at 80
    // gives 40.
    const float left = std::max(s, area.x / scale), right = std::max(s, (screen.x - area.Right()) / scale);
    const float top = area.y / scale, bottom = (screen.y - area.Bottom()) / scale;
    form->SetOffsetMax(glm::vec2(-right, -top));
    form->SetOffsetMin(glm::vec2(left, bottom));
}

void BasePanel::PlayClick() {
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

void BasePanel::OnClick(engine::Handle<engine::ui::Button>& button, std::function<void()> action,
                        Click click) {
    engine::ui::Button* b = button.Get();
    if (!b) return;
    switch (click) {
        case Click::After:
            b->onClick.Subscribe(
                [action = std::move(action)] {
                    action();
                    // PlayClick is static and needs no panel, so it can follow an action that
                    // closes this one.
                    PlayClick();
                },
                this);
            break;
        case Click::Before:
            b->onClick.Subscribe(
                [action = std::move(action)] {
                    PlayClick();
                    action();
                },
                this);
            break;
        case Click::None:
            b->onClick.Subscribe(std::move(action), this);
            break;
    }
}
