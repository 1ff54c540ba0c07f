/*
 * Sells and dresses items whose states live in the preference store under a prefix and an id. Buy
 * and Use let the shopitems helpers check the position and change the store, then bring the
 * display up to date. The helpers take the keys as arguments, so another shop can run the same
 * rules on its own keys.
 */
#include "shell/SkinShopPanel.h"

#include "channel/AdShow.h"
#include "characters/CoatSkin.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/BrawnManager.h"
#include "shell/RewardDisplays.h"
#include "shell/ShopLinks.h"
#include "shell/UIManagerQ.h"
#include "shell/WornCoat.h"

SW_REGISTER_COMPONENT_WITH_BASE(SkinShopPanel, BasePanel, engine::Field("coins", &SkinShopPanel::coins),
                                engine::Field("CloseBtn", &SkinShopPanel::CloseBtn),
                                engine::Field("GetCoinsBtn", &SkinShopPanel::GetCoinsBtn),
                                engine::Field("skinItems", &SkinShopPanel::skinItems));

namespace shopitems {

int Stored(const std::string& prefix, int id) {
    return engine::Prefs().GetInt(prefix + std::to_string(id), 0);
}

void Write(const std::string& prefix, int id, int state) {
    engine::Prefs().SetInt(prefix + std::to_string(id), state);
}

// A balance equal to the price is enough: 500 coins buy an item at 500 and leave 0, while 499
// opens the offer and takes nothing.
bool Pay(int price) {
    BrawnManager& wallet = BrawnManager::Instance();
    if (wallet.Coins() < price) {
        RewardDisplays::ShowGetCoins();
        return false;
    }
    wallet.DelCoins(price);
    return true;
}

}  // namespace shopitems

// The two key names must be final before this runs, because FirstOpen reads and writes under them.
// It also draws each item, so no RefItem is needed here.
void SkinShopPanel::Init() {
    ChangeCoins();
    OnClick(CloseBtn, [this] { Close(); });
    OnClick(GetCoinsBtn, [] { RewardDisplays::ShowGetCoins(); });
    shopitems::FirstOpen(skinItems, SaveSkinName, SaveCurrentSkinName);
}

// The panel type is fixed at compile time, so a derived shop has to override this to hide itself.
void SkinShopPanel::Close() {
    UIManagerQ::Instance().HidePanel<SkinShopPanel>();
}

void SkinShopPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void SkinShopPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

// A bought item becomes owned, not worn. A refused purchase ends before any display is touched.
void SkinShopPanel::Buy(int index) {
    PlayClick();
    if (!shopitems::Buy(skinItems, index, SaveSkinName)) return;
    RewardDisplays::HomeCoins();
    ChangeCoins();
    RefItem();
}

void SkinShopPanel::Use(int index) {
    PlayClick();
    // shopitems::Use reports nothing back, so the position is checked here first; otherwise a bad
    // one would still take off the rare coat below.
    if (!shopitems::At(skinItems, index)) return;
    shopitems::Use(skinItems, index, SaveSkinName, SaveCurrentSkinName);
    // The coat shop dresses the predator (the role shop keeps its own key).
    if (SaveCurrentSkinName == CoatSkin::CurrentSkinKey) worncoat::TakeOffRareCoat();
}

void SkinShopPanel::RefItem() {
    shopitems::Refresh(skinItems, SaveSkinName);
}

void SkinShopPanel::ChangeCoins() {
    if (engine::ui::Text* t = coins.Get()) t->SetText(std::to_string(BrawnManager::Instance().Coins()));
}
