/*
 * Gives the offer panels one order of steps: the base class's show or hide first, then the ad
 * card, and for rewards the grant, the hide and the alert.
 */
#include "shell/OfferPanel.h"

#include "channel/AdShow.h"
#include "shell/RewardVideo.h"

namespace offer {

void Show(BasePanel& panel) {
    // The qualified call skips virtual dispatch, so a panel's own ShowPanel override can call this
    // without recursing.
    panel.BasePanel::ShowPanel();
    AdShow::AdCom();
}

void Hide(BasePanel& panel, BasePanel::Callback cellBack) {
    panel.BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

void RequestReward(const char* placement, std::function<void()> grant, std::function<void()> hidePanel,
                   Texts granted, Texts failed) {
    RequestRewardVideo(
        placement,
        [grant = std::move(grant), hidePanel = std::move(hidePanel), granted] {
            grant();
            hidePanel();
            AdShow::AdAlert(granted.zh, granted.en);
        },
        failed.zh, failed.en);
}

}  // namespace offer
