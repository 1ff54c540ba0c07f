#pragma once
// Base of every shell panel. A panel template is a full-screen root (with the
// dim or backdrop) whose first child is the content frame: the frame pops in
// when shown and drops out when hidden, and is inset from the left and right
// screen edges by the channel's safe size. Buttons listed in `buttons` pop in
// when the panel starts and then pulse (ButtonAnime).
//
// A panel overrides Init (wire its buttons) and may override ShowPanel and
// HidePanel, calling the base versions for the animations.
//
// A show cancels a drop-out still running (its tweens and its pending end):
// the panel comes back from how it looks at that moment, and the cancelled
// hide never deactivates or destroys it.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Button;
}  // namespace engine::ui

class BasePanel : public engine::Component {
public:
    using Callback = std::function<void()>;

    void OnCreate() override;

    virtual void Init() = 0;
    virtual void ShowPanel();
    // cellBack runs when the drop-out has ended (on game time).
    virtual void HidePanel(Callback cellBack);

    // Which clock the drop-out's fade (and so the panel's end) runs on. Game
    // time waits while the game is paused; a hide that something waits for,
    // such as the next scene of the shell's road, runs on real time.
    enum class HideClock { Game, Real };
    // Taken by the next PanelFadeOut, then back to Game.
    HideClock nextHideClock = HideClock::Game;

    // True while a drop-out runs that no show has cancelled.
    bool IsHiding() const { return hiding; }
    // Stops a running drop-out without its end; true if one was running.
    bool CancelHide();
    // Ends a running drop-out now: deactivation and callback included.
    void FinishHide();
    // After a cancelled drop-out, for panels whose show does not pop in:
    // back to full opacity, taking input, the frame at rest.
    void SettleAfterCancelledHide();
    bool NeedsSettling() const { return resumeFromHide; }

    void PanelFadeIn();
    void PanelFadeOut();
    // The inset from the channel record's safe size.
    void ApplySafeSize(int safeSize);

    // The click of shell panels ("Sounds/Button" on the shell's sound player).
    static void PlayClick();
    // When a button's binding plays the click: after its action, as nearly every
    // button does; before it; or not at all, where the handler plays another
    // sound or none.
    enum class Click { After, Before, None };
    // button->onClick, owned by this panel; null buttons are skipped.
    void OnClick(engine::Handle<engine::ui::Button>& button, std::function<void()> action,
                 Click click = Click::After);

    bool OpenButtnAnime = false;
    float fadeTime = 1.0f;
    engine::Handle<engine::ui::RectTransform> rectTransform;
    engine::Handle<engine::ui::RectTransform> formTransForm;
    std::vector<engine::Handle<engine::Node>> buttons;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::CanvasGroup> panelCanvasGroup;
    int hight = 0;
    int width = 0;
    Callback hideCellBack;

protected:
    void Start() override;
    void ButtonsAnime();

private:
    void KillMotion();

    bool IsPortrait = false;
    // The show's or hide's tweens of the frame and the groups; a new one stops the old.
    std::vector<engine::TweenRef> motion;
    engine::TweenRef hideFade;
    bool hiding = false;
    // A show cancelled a hide: the next pop-in starts from the current look.
    bool resumeFromHide = false;
};
