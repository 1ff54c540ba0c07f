#pragma once
// The role-and-wear shop: two tabs, the predator's roles (coats kept under
// their own keys, with the coat shop's rules) and the accessories it wears.
#include "shell/SkinShopPanel.h"
#include "shell/WearItem.h"

class ShopPanel : public SkinShopPanel {
public:
    ShopPanel();
    void Init() override;

    void ChangeRoleForm();
    void ChangeWearForm();
    void BuyWear(int index);
    void UseWear(int index);
    void RefWearItem();

    engine::Handle<engine::ui::Button> RoleBtn;
    engine::Handle<engine::ui::Button> WearBtn;
    engine::Handle<engine::Node> RoleForm;
    engine::Handle<engine::Node> WearForm;
    std::vector<engine::Handle<WearItem>> wearItems;
    std::string SaveWearName = "RunItemWear";
    std::string SaveCurrentWearName = "CurrentWearNum";

protected:
    void Close() override;
};
