/*
 * Offers the next level in return for a rewarded video. The unlock button asks for the video, and
 * its success callback advances the level, refreshes the lock display, hides this panel and
 * announces the result. Closing the panel unlocks nothing.
 */
#include "shell/UnlockPanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/BrawnManager.h"
#include "shell/RewardDisplays.h"
#include "shell/RewardVideo.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(UnlockPanel, BasePanel, engine::Field("unLockBtn", &UnlockPanel::unLockBtn),
                                engine::Field("closeBtn", &UnlockPanel::closeBtn));

void UnlockPanel::Init() {
    OnClick(closeBtn, [] {
        UIManagerQ::Instance().HidePanel<UnlockPanel>();
        PlayClick();
    });
    OnClick(unLockBtn, [this] {
        PlayClick();
        UnLockLevel();
    });
}

void UnlockPanel::UnLockLevel() {
    // The callback captures nothing and reaches the panel through the manager. It therefore still
    // unlocks the level if the panel was closed meanwhile, when hiding it again does nothing.
    RequestRewardVideo(
        "unLock",
        [] {
            BrawnManager::Instance().NextLevel();
            RewardDisplays::LevelLocks();
            UIManagerQ::Instance().HidePanel<UnlockPanel>();
            AdShow::AdAlert("恭喜成功解锁下一关卡!",
                            "Congratulations on successfully unlocking the next level!");
        },
        "解锁关卡失败!", "Unlock level failed!");
}

void UnlockPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void UnlockPanel::HidePanel(Callback cellBack) {
    // Passed on because the manager destroys the panel in this callback.
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}
