#include "shell/UnlockPanel.h"

#include "channel/AdShow.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/BrawnManager.h"
#include "shell/RewardDisplays.h"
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
    ClientIdeSystem::Control("ADShowVideo", "unLock", true, [](bool watched) {
        if (!watched) {
            AdShow::AdAlert("解锁关卡失败!", "Unlock level failed!");
            return;
        }
        BrawnManager::Instance().NextLevel();
        RewardDisplays::LevelLocks();
        UIManagerQ::Instance().HidePanel<UnlockPanel>();
        AdShow::AdAlert("恭喜成功解锁下一关卡!", "Congratulations on successfully unlocking the next level!");
    });
}

void UnlockPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void UnlockPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}
