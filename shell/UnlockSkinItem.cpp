/*
 * Shows one shop coat by switching four buttons according to its state, and passes clicks to the
 * shop panel. It changes no state on a click: the shop does the work, and UpdateState sets what
 * the card shows.
 */
#include "shell/UnlockSkinItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/Button.h"
#include "shell/BasePanel.h"
#include "shell/UIManagerQ.h"
#include "shell/UnlockSkinShopPanel.h"

SW_REGISTER_COMPONENT(UnlockSkinItem, engine::Field("id", &UnlockSkinItem::id),
                      engine::Field("state", &UnlockSkinItem::state),
                      engine::Field("unlockBtn", &UnlockSkinItem::unlockBtn),
                      engine::Field("unlockedBtn", &UnlockSkinItem::unlockedBtn),
                      engine::Field("UseBtn", &UnlockSkinItem::UseBtn),
                      engine::Field("UsedBtn", &UnlockSkinItem::UsedBtn));

namespace {

void Show(engine::Handle<engine::ui::Button>& part, bool shown) {
    if (engine::ui::Button* b = part.Get()) engine::SetNodeActive(b->GetNode(), shown);
}

}  // namespace

void UnlockSkinItem::Start() {
    if (engine::ui::Button* b = unlockBtn.Get()) {
        b->onClick.Subscribe(
            [this] {
                // The id is read at the click, not when subscribing, and the shop uses it to look
                // up the card in its list. GetPanel makes a hidden shop if none is live.
                if (auto* shop = UIManagerQ::Instance().GetPanel<UnlockSkinShopPanel>()) shop->UnLock(id);
                BasePanel::PlayClick();
            },
            this);
    }
    if (engine::ui::Button* b = UseBtn.Get()) {
        b->onClick.Subscribe(
            [this] {
                if (auto* shop = UIManagerQ::Instance().GetPanel<UnlockSkinShopPanel>()) shop->Use(id);
                BasePanel::PlayClick();
            },
            this);
    }
}

void UnlockSkinItem::UpdateState(int newState) {
    state = newState;
    if (newState < 0 || newState > 2) return;
    // State 1, for example, hides unlockBtn and UsedBtn and shows unlockedBtn with UseBtn; state 2
    // swaps UseBtn for UsedBtn.
    Show(unlockBtn, newState == 0);
    Show(unlockedBtn, newState != 0);
    Show(UseBtn, newState == 1);
    Show(UsedBtn, newState == 2);
}
