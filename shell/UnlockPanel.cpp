/*
 * Offers the next level for a video by passing the panel's buttons, reward and messages to the
 * shared offer helpers, which also do its showing and hiding.
 */
#include "shell/UnlockPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/BrawnManager.h"
#include "shell/OfferPanel.h"
#include "shell/RewardDisplays.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(UnlockPanel, BasePanel, engine::Field("unLockBtn", &UnlockPanel::unLockBtn),
                                engine::Field("closeBtn", &UnlockPanel::closeBtn));

void UnlockPanel::Init() {
    offer::Wire(
        *this, closeBtn, unLockBtn, [this] { UnLockLevel(); }, Click::Before);
}

void UnlockPanel::UnLockLevel() {
    offer::Reward<UnlockPanel>(
        "unLock",
        [] {
            // The level is advanced before the lock displays are refreshed. Neither call uses the
            // panel, so the grant does not depend on it still existing.
            BrawnManager::Instance().NextLevel();
            RewardDisplays::LevelLocks();
        },
        {"恭喜成功解锁下一关卡!", "Congratulations on successfully unlocking the next level!"},
        {"解锁关卡失败!", "Unlock level failed!"});
}

void UnlockPanel::ShowPanel() {
    offer::Show(*this);
}

void UnlockPanel::HidePanel(Callback cellBack) {
    offer::Hide(*this, std::move(cellBack));
}
