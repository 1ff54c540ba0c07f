#pragma once
// The shape the offer panels share (brawns, coins, unlock, exit, log-out): a
// decline button that hides the panel and an accept button, both with the
// click; the common ad card while shown and the home card once hidden. The
// rewarded ones grant after a watched video, then hide and tell the player.
#include <functional>
#include <utility>

#include "engine/core/Handle.h"
#include "shell/BasePanel.h"
#include "shell/UIManagerQ.h"

namespace offer {

struct Texts {
    const char* zh;
    const char* en;
};

template <class Panel>
void Wire(Panel& panel, engine::Handle<engine::ui::Button>& decline,
          engine::Handle<engine::ui::Button>& accept, std::function<void()> onAccept,
          BasePanel::Click acceptClick = BasePanel::Click::After) {
    panel.OnClick(decline, [] { UIManagerQ::Instance().HidePanel<Panel>(); });
    panel.OnClick(accept, std::move(onAccept), acceptClick);
}

// The panel's own animations, then the ad card of the offer's state.
void Show(BasePanel& panel);
void Hide(BasePanel& panel, BasePanel::Callback cellBack);

// Without the panel's type: the video's answer may come after the panel is gone.
void RequestReward(const char* placement, std::function<void()> grant, std::function<void()> hidePanel,
                   Texts granted, Texts failed);

// A watched video grants, hides the panel and says so; a failed one says that and the panel stays.
template <class Panel>
void Reward(const char* placement, std::function<void()> grant, Texts granted, Texts failed) {
    RequestReward(
        placement, std::move(grant), [] { UIManagerQ::Instance().HidePanel<Panel>(); }, granted, failed);
}

}  // namespace offer
