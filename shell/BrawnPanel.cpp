/*
 * Offers brawns for a rewarded video: the free button sends the request, and success credits the
 * wallet, refreshes the home display, hides the panel and then tells the player. Showing and
 * hiding also switch the channel's ad state after the base animation call.
 */
#include "shell/BrawnPanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/BrawnManager.h"
#include "shell/RewardDisplays.h"
#include "shell/RewardVideo.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(BrawnPanel, BasePanel, engine::Field("noBtn", &BrawnPanel::noBtn),
                                engine::Field("freeBtn", &BrawnPanel::freeBtn));

void BrawnPanel::Init() {
    OnClick(noBtn, [] {
        UIManagerQ::Instance().HidePanel<BrawnPanel>();
        PlayClick();
    });
    OnClick(freeBtn, [this] {
        GetBrawn();
        PlayClick();
    });
}

void BrawnPanel::GetBrawn() {
    RequestRewardVideo(
        "Brawns",
        [] {
            // AddBrawns skips the BrawnsMax test, so 10 held become 20. The callback captures
            // nothing and does not need this panel alive.
            BrawnManager::Instance().AddBrawns(10);
            RewardDisplays::HomeBrawns();
            UIManagerQ::Instance().HidePanel<BrawnPanel>();
            AdShow::AdAlert("恭喜成功领取10体力!", "Congratulations on successfully get 10 brawns!");
        },
        "领取体力失败!", "Failed to collect brawns!");
}

void BrawnPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void BrawnPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}
