#pragma once
// The role-and-wear shop: two tabs, the predator's roles (coats kept under
// their own keys, with the coat shop's rules) and the accessories it wears.
#include <glm/glm.hpp>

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
    // The tab of the list shown, and the other one.
    glm::vec4 selectedTabColor{0.941f, 0.706f, 0.298f, 1.0f};
    glm::vec4 tabColor{0.227f, 0.275f, 0.314f, 1.0f};

protected:
    void Close() override;

private:
    void HighlightTab(bool wears);
};
