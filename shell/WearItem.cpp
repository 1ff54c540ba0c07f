#include "shell/WearItem.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/BasePanel.h"
#include "shell/ShopPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(WearItem, SkinItem);

std::string WearItem::PriceLabel() const {
    return std::to_string(price);
}

// The shop's wear operations are silent; the card's buttons click like every other.
void WearItem::OnBuy() {
    BasePanel::PlayClick();
    if (ShopPanel* shop = UIManagerQ::Instance().GetPanel<ShopPanel>()) shop->BuyWear(id);
}

void WearItem::OnUse() {
    BasePanel::PlayClick();
    if (ShopPanel* shop = UIManagerQ::Instance().GetPanel<ShopPanel>()) shop->UseWear(id);
}
