#pragma once
// One accessory of the role-and-wear shop: a SkinItem with a bare price whose
// buttons buy and wear accessories.
#include "shell/SkinItem.h"

class WearItem : public SkinItem {
protected:
    std::string PriceLabel() const override;
    void OnBuy() override;
    void OnUse() override;
};
