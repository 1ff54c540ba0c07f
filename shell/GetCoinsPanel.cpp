/*
 * Offers coins against a video: the free button starts the request, and the payment sits in its
 * success callback, which also closes the panel.
 */
#include "shell/GetCoinsPanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/BrawnManager.h"
#include "shell/RewardDisplays.h"
#include "shell/RewardVideo.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(GetCoinsPanel, BasePanel, engine::Field("noBtn", &GetCoinsPanel::noBtn),
                                engine::Field("freeBtn", &GetCoinsPanel::freeBtn));

void GetCoinsPanel::Init() {
    OnClick(noBtn, [] {
        UIManagerQ::Instance().HidePanel<GetCoinsPanel>();
        PlayClick();
    });
    OnClick(freeBtn, [this] {
        GetCoins();
        PlayClick();
    });
}

// The success callback captures nothing, so it does not rely on this panel still being there.
void GetCoinsPanel::GetCoins() {
    RequestRewardVideo(
        "Coins",
        [] {
            // The coins are added first, so the display calls below run against the new balance.
            BrawnManager::Instance().AddCoins(2000);
            RewardDisplays::HomeCoins();
            RewardDisplays::ShopCoins();
            UIManagerQ::Instance().HidePanel<GetCoinsPanel>();
            AdShow::AdAlert("恭喜成功领取2000金币!", "Congratulations on successfully get 2000 coins!");
        },
        "领取金币失败!", "Failed to collect coins!");
}

void GetCoinsPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void GetCoinsPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}
