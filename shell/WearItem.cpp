#include "shell/WearItem.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/ShopPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(WearItem, SkinItem);

std::string WearItem::PriceLabel() const {
    return std::to_string(price);
}

void WearItem::OnBuy() {
    if (ShopPanel* shop = UIManagerQ::Instance().GetPanel<ShopPanel>()) shop->BuyWear(id);
}

void WearItem::OnUse() {
    if (ShopPanel* shop = UIManagerQ::Instance().GetPanel<ShopPanel>()) shop->UseWear(id);
}
