/*
 * Handles one coat that is unlocked by a video. A press sends the item's id to
 * UnlockSkinShopPanel, which uses it as a position in its skinItems, so the two must match. The
 * result comes back through UpdateState, which switches between the two buttons.
 */
#include "shell/UnlockSkinItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/BasePanel.h"
#include "shell/UIManagerQ.h"
#include "shell/UnlockSkinShopPanel.h"

SW_REGISTER_COMPONENT(UnlockSkinItem, engine::Field("id", &UnlockSkinItem::id),
                      engine::Field("state", &UnlockSkinItem::state),
                      engine::Field("unlockBtn", &UnlockSkinItem::unlockBtn),
                      engine::Field("unlockedBtn", &UnlockSkinItem::unlockedBtn));

void UnlockSkinItem::Start() {
    if (engine::ui::Button* b = unlockBtn.Get()) {
        b->onClick.Subscribe(
            [this] {
                // GetPanel makes a hidden shop if none is live, so the press also works for an
                // item outside an open shop.
                if (auto* shop = UIManagerQ::Instance().GetPanel<UnlockSkinShopPanel>()) shop->UnLock(id);
                BasePanel::PlayClick();
            },
            this);
    }
}

void UnlockSkinItem::UpdateState(int newState) {
    state = newState;
    if (newState < 0 || newState > 2) return;
    // States 1 and 2 look the same here, as this item has no separate mark for a worn coat.
    const bool locked = newState == 0;
    if (engine::ui::Button* b = unlockBtn.Get()) b->GetNode().SetActive(locked);
    if (engine::ui::Button* b = unlockedBtn.Get()) b->GetNode().SetActive(!locked);
}
