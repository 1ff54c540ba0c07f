#include "shell/UnlockSkinShopPanel.h"

#include "channel/AdShow.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "shell/ShopLinks.h"
#include "shell/SkinShopPanel.h"
#include "shell/UIManagerQ.h"
#include "shell/WornCoat.h"

SW_REGISTER_COMPONENT_WITH_BASE(UnlockSkinShopPanel, BasePanel,
                                engine::Field("CloseBtn", &UnlockSkinShopPanel::CloseBtn),
                                engine::Field("skinItems", &UnlockSkinShopPanel::skinItems));

void UnlockSkinShopPanel::Init() {
    OnClick(CloseBtn, [] { UIManagerQ::Instance().HidePanel<UnlockSkinShopPanel>(); });
    shopitems::FirstOpen(skinItems, SaveSkinName, SaveCurrentSkinName);
    // A rare coat shows in use only while the predator wears it: the first one,
    // given at the first opening, joins the wardrobe without taking the coat off.
    const int worn = worncoat::WornRareCoat();
    bool changed = false;
    for (const auto& h : skinItems) {
        UnlockSkinItem* item = h.Get();
        if (!item || item->id == worn || shopitems::Stored(SaveSkinName, item->id) != 2) continue;
        shopitems::Write(SaveSkinName, item->id, 1);
        changed = true;
    }
    if (changed) engine::Prefs().Save();
    RefItem();
}

void UnlockSkinShopPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void UnlockSkinShopPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

// The shell's unlock panel unlocks a level, not a coat, so the coat's video is
// asked for here directly.
void UnlockSkinShopPanel::UnLock(int index) {
    tempId = index;
    UnLockSkin();
}

// The coat is fixed when the video is asked for: the answer grants it even if
// the shop was closed meanwhile.
void UnlockSkinShopPanel::UnLockSkin() {
    UnlockSkinItem* item = shopitems::At(skinItems, tempId);
    if (!item) return;
    const std::string key = SaveSkinName;
    const int id = item->id;
    engine::Handle<UnlockSkinShopPanel> self(this);
    ClientIdeSystem::Control("ADShowVideo", "unlockSkin", true, [self, key, id](bool ok) {
        if (!ok) {
            AdShow::AdAlert("领取皮肤失败!", "Failed to claim skin!");
            return;
        }
        shopitems::Write(key, id, 1);
        engine::Prefs().Save();
        if (UnlockSkinShopPanel* shop = self.Get()) shop->RefItem();
        shoplinks::HideUnlockPanel();
        AdShow::AdAlert("恭喜成功获得新皮肤!", "Congratulations on successfully obtaining a new skin!");
    });
}

void UnlockSkinShopPanel::Use(int index) {
    UnlockSkinItem* item = shopitems::At(skinItems, index);
    if (!item) return;
    shopitems::Use(skinItems, index, SaveSkinName, SaveCurrentSkinName);
    worncoat::PutOnRareCoat(item->id);
}

void UnlockSkinShopPanel::RefItem() {
    shopitems::Refresh(skinItems, SaveSkinName);
}
