/*
 * Extends the skin shop with a second list for wear items and tabs to switch between the lists.
 * The constructor gives the inherited shop its own key names, while buying, using and refreshing
 * wear goes through shopitems with the wear keys of this panel. The tab colours follow the list
 * that is active.
 */
#include "shell/ShopPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/RewardDisplays.h"
#include "shell/ShopLinks.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(ShopPanel, SkinShopPanel, engine::Field("RoleBtn", &ShopPanel::RoleBtn),
                                engine::Field("WearBtn", &ShopPanel::WearBtn),
                                engine::Field("RoleForm", &ShopPanel::RoleForm),
                                engine::Field("WearForm", &ShopPanel::WearForm),
                                engine::Field("wearItems", &ShopPanel::wearItems),
                                engine::Field("selectedTabColor", &ShopPanel::selectedTabColor),
                                engine::Field("tabColor", &ShopPanel::tabColor));

ShopPanel::ShopPanel() {
    // Set here so that the names are in place before Init runs the base class's.
    SaveSkinName = "RunItemSkin";
    SaveCurrentSkinName = "CurrentSkinNum";
}

void ShopPanel::Init() {
    SkinShopPanel::Init();
    OnClick(RoleBtn, [this] { ChangeRoleForm(); });
    OnClick(WearBtn, [this] { ChangeWearForm(); });
    RefWearItem();
    // The template decides which list opens first; its tab is the lit one.
    HighlightTab(WearForm && WearForm->ActiveSelf());
}

void ShopPanel::Close() {
    UIManagerQ::Instance().HidePanel<ShopPanel>();
}

void ShopPanel::ChangeRoleForm() {
    // Each handle is checked alone, so a missing list does not stop the other from switching.
    if (engine::Node* n = RoleForm.Get()) n->SetActive(true);
    if (engine::Node* n = WearForm.Get()) n->SetActive(false);
    HighlightTab(false);
}

void ShopPanel::ChangeWearForm() {
    if (engine::Node* n = RoleForm.Get()) n->SetActive(false);
    if (engine::Node* n = WearForm.Get()) n->SetActive(true);
    HighlightTab(true);
}

void ShopPanel::HighlightTab(bool wears) {
    auto tint = [](engine::Handle<engine::ui::Button>& tab, const glm::vec4& color) {
        if (engine::ui::Button* b = tab.Get()) {
            if (auto* image = b->GetNode().GetComponent<engine::ui::Image>()) image->color = color;
        }
    };
    tint(RoleBtn, wears ? tabColor : selectedTabColor);
    tint(WearBtn, wears ? selectedTabColor : tabColor);
}

void ShopPanel::BuyWear(int index) {
    // When Buy returns false nothing is refreshed. After a purchase the coins on the home panel,
    // the coins here and the wear items are brought up to date.
    if (!shopitems::Buy(wearItems, index, SaveWearName)) return;
    RewardDisplays::HomeCoins();
    ChangeCoins();
    RefWearItem();
    // The template decides which list opens first; its tab is the lit one.
    HighlightTab(WearForm && WearForm->ActiveSelf());
}

void ShopPanel::UseWear(int index) {
    // Use gets both keys: the one the wear items are bought under and the one for the current
    // wear.
    shopitems::Use(wearItems, index, SaveWearName, SaveCurrentWearName);
}

void ShopPanel::RefWearItem() {
    shopitems::Refresh(wearItems, SaveWearName);
}
