#pragma once
// The weapon shop of the home hub: one weapon on display with its price and
// statistic bars, bought with coins; the first weapon is always owned. Its
// tabs lead to the coat, role-and-wear and unlock-coat shops.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "shell/BasePanel.h"
#include "shell/GunsItem.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class GunShopPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    void Update() override;

    void GetGun(int id);
    void BuyGun(int id);
    void ChangeCoins();
    // Fills the bar from 0 by 0.01 every 0.01 s of game time until it reaches the amount.
    void SetFiller(engine::Handle<engine::ui::Image> image, float amount);

    std::vector<engine::Handle<GunsItem>> gunsItems;
    engine::Handle<engine::ui::Button> buyBtn;
    engine::Handle<engine::ui::Text> GunName;
    engine::Handle<engine::ui::Text> GunPrice;
    engine::Handle<engine::ui::Image> damageBar;
    engine::Handle<engine::ui::Image> accuracyBar;
    engine::Handle<engine::ui::Image> fireRateBar;
    engine::Handle<engine::ui::Image> portablityBar;
    engine::Handle<engine::ui::Image> bulletsBar;
    engine::Handle<engine::ui::Text> coins;
    engine::Handle<engine::ui::Button> coinsBtn;
    engine::Handle<engine::ui::Button> closeBtn;
    // Selector buttons, one per weapon, in the order of gunsItems.
    std::vector<engine::Handle<engine::ui::Button>> gunBtns;
    // The tabs to the other shops.
    engine::Handle<engine::ui::Button> skinShopBtn;
    engine::Handle<engine::ui::Button> roleShopBtn;
    engine::Handle<engine::ui::Button> unlockShopBtn;
    std::string saveGunName = "Vantrel";
    int selectGunId = 0;

    struct Fill {
        engine::Handle<engine::ui::Image> image;
        float target = 0.0f;
        float waited = 0.0f;
    };
    // The fills still running, one per bar.
    std::vector<Fill> fills;

private:
    GunsItem* Find(int id) const;
};
