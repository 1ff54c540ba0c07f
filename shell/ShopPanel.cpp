/*
 * Adds an accessories tab to the inherited skin shop. The roles run on the base class's code with
 * other save keys, while the accessories go through the shopitems functions with their own list
 * and keys.
 */
#include "shell/ShopPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "shell/RewardDisplays.h"
#include "shell/ShopLinks.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(ShopPanel, SkinShopPanel, engine::Field("RoleBtn", &ShopPanel::RoleBtn),
                                engine::Field("WearBtn", &ShopPanel::WearBtn),
                                engine::Field("RoleForm", &ShopPanel::RoleForm),
                                engine::Field("WearForm", &ShopPanel::WearForm),
                                engine::Field("wearItems", &ShopPanel::wearItems));

// Replaces the inherited keys at construction, before Init can use them, so roles and coats are
// saved apart.
ShopPanel::ShopPanel() {
    SaveSkinName = "RunItemSkin";
    SaveCurrentSkinName = "CurrentSkinNum";
}

void ShopPanel::Init() {
    SkinShopPanel::Init();
    OnClick(RoleBtn, [this] {
        ChangeRoleForm();
        PlayClick();
    });
    OnClick(WearBtn, [this] {
        ChangeWearForm();
        PlayClick();
    });
    RefWearItem();
}

void ShopPanel::Close() {
    // HidePanel picks the panel by its type, so this override has to name ShopPanel.
    UIManagerQ::Instance().HidePanel<ShopPanel>();
}

void ShopPanel::ChangeRoleForm() {
    if (engine::Node* n = RoleForm.Get()) n->SetActive(true);
    if (engine::Node* n = WearForm.Get()) n->SetActive(false);
}

void ShopPanel::ChangeWearForm() {
    if (engine::Node* n = RoleForm.Get()) n->SetActive(false);
    if (engine::Node* n = WearForm.Get()) n->SetActive(true);
}

void ShopPanel::BuyWear(int index) {
    // A refused purchase ends here, with no display touched. After a successful one the home
    // coins, this panel's coins and the item list are redrawn.
    if (!shopitems::Buy(wearItems, index, SaveWearName)) return;
    RewardDisplays::HomeCoins();
    ChangeCoins();
    RefWearItem();
}

void ShopPanel::UseWear(int index) {
    shopitems::Use(wearItems, index, SaveWearName, SaveCurrentWearName);
}

void ShopPanel::RefWearItem() {
    shopitems::Refresh(wearItems, SaveWearName);
}
