/*
 * Shows one weapon at a time with its stat bars, price and ownership, and sells it for coins.
 * GetGun is the centre: it selects the weapon, swaps the visible node, restarts the bars and reads
 * ownership from the store; it runs on opening, on a weapon button and after a purchase. SetFiller
 * empties a bar and queues its target in fills, and Update then grows the bars step by step.
 * BuyGun takes the coins, stores the ownership and calls GetGun again, so the view follows the
 * store.
 */
#include "shell/GunShopPanel.h"

#include <algorithm>

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/BrawnManager.h"
#include "shell/RewardDisplays.h"
#include "shell/ShopLinks.h"
#include "shell/ShopPanel.h"
#include "shell/SkinShopPanel.h"
#include "shell/UIManagerQ.h"
#include "shell/UnlockSkinShopPanel.h"

SW_REGISTER_COMPONENT_WITH_BASE(
    GunShopPanel, BasePanel, engine::Field("gunsItems", &GunShopPanel::gunsItems),
    engine::Field("buyBtn", &GunShopPanel::buyBtn), engine::Field("GunName", &GunShopPanel::GunName),
    engine::Field("GunPrice", &GunShopPanel::GunPrice), engine::Field("damageBar", &GunShopPanel::damageBar),
    engine::Field("accuracyBar", &GunShopPanel::accuracyBar),
    engine::Field("fireRateBar", &GunShopPanel::fireRateBar),
    engine::Field("portablityBar", &GunShopPanel::portablityBar),
    engine::Field("bulletsBar", &GunShopPanel::bulletsBar), engine::Field("coins", &GunShopPanel::coins),
    engine::Field("coinsBtn", &GunShopPanel::coinsBtn), engine::Field("closeBtn", &GunShopPanel::closeBtn),
    engine::Field("gunBtns", &GunShopPanel::gunBtns),
    engine::Field("skinShopBtn", &GunShopPanel::skinShopBtn),
    engine::Field("roleShopBtn", &GunShopPanel::roleShopBtn),
    engine::Field("unlockShopBtn", &GunShopPanel::unlockShopBtn));

namespace {

constexpr float FillStep = 0.01f;

}  // namespace

void GunShopPanel::Init() {
    GetGun(0);
    ChangeCoins();
    OnClick(coinsBtn, [] { RewardDisplays::ShowGetCoins(); });
    OnClick(closeBtn, [] { UIManagerQ::Instance().HidePanel<GunShopPanel>(); });
    OnClick(buyBtn, [this] { BuyGun(selectGunId); });
    for (size_t i = 0; i < gunBtns.size(); ++i) {
        // The position in gunBtns is taken as the weapon id, and each click handler keeps its own
        // copy.
        const int id = static_cast<int>(i);
        OnClick(gunBtns[i], [this, id] { GetGun(id); });
    }
    OnClick(skinShopBtn, [] { UIManagerQ::Instance().ShowPanel<SkinShopPanel>(); });
    OnClick(roleShopBtn, [] { UIManagerQ::Instance().ShowPanel<ShopPanel>(); });
    OnClick(unlockShopBtn, [] { UIManagerQ::Instance().ShowPanel<UnlockSkinShopPanel>(); });
}

void GunShopPanel::ShowPanel() {
    BasePanel::ShowPanel();
    // Each opening goes back to weapon 0 and rereads the coins, which may have changed elsewhere.
    GetGun(0);
    ChangeCoins();
    AdShow::AdCom();
}

void GunShopPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

// Searches by the item's own id, so the order of gunsItems does not matter; with duplicate ids the
// first one wins.
GunsItem* GunShopPanel::Find(int id) const {
    for (const auto& h : gunsItems)
        if (GunsItem* g = h.Get(); g && g->id == id) return g;
    return nullptr;
}

void GunShopPanel::GetGun(int id) {
    GunsItem* gun = Find(id);
    if (!gun) {
        engine::Log::Warning("GunShopPanel: no weapon with id " + std::to_string(id));
        return;
    }
    // Set only once the weapon is found: after an unknown id the selection and the display still
    // belong to the previous weapon.
    selectGunId = id;
    for (const auto& h : gunsItems)
        if (GunsItem* g = h.Get()) engine::SetNodeActive(g->GetNode(), false);
    engine::SetNodeActive(gun->GetNode(), true);
    if (engine::ui::Text* t = GunName.Get()) t->SetText(AdShow::AdFanYi(gun->nameCh, gun->name));
    SetFiller(damageBar, gun->Damage);
    SetFiller(accuracyBar, gun->Accuracy);
    SetFiller(fireRateBar, gun->FireRate);
    SetFiller(portablityBar, gun->Portablity);
    SetFiller(bulletsBar, gun->Bullets);
    engine::PreferenceStore& prefs = engine::Prefs();
    const std::string key = saveGunName + std::to_string(id);
    gun->state = prefs.GetInt(key, 0);
    // Weapon 0 counts as owned from the start, and its entry is written so that the store agrees
    // with the display.
    if (id == 0) {
        gun->state = 1;
        prefs.SetInt(key, 1);
        prefs.Save();
    }
    const bool owned = gun->state == 1;
    if (engine::ui::Text* t = GunPrice.Get()) {
        t->SetText(owned ? AdShow::AdFanYi("已拥有", "Owned")
                         : std::to_string(gun->price) + AdShow::AdFanYi(" 金币", " Coins"));
    }
    if (engine::ui::Button* b = buyBtn.Get()) engine::SetNodeActive(b->GetNode(), !owned);
}

void GunShopPanel::BuyGun(int id) {
    GunsItem* gun = Find(id);
    if (!gun) return;
    BrawnManager& wallet = BrawnManager::Instance();
    // An exact balance is enough: 500 coins pass the test for a price of 500, 499 do not.
    if (wallet.Coins() < gun->price) {
        RewardDisplays::ShowGetCoins();
        return;
    }
    wallet.DelCoins(gun->price);
    engine::Prefs().SetInt(saveGunName + std::to_string(id), 1);
    engine::Prefs().Save();
    // Must follow the write to the store, since GetGun reads ownership there. It then hides the
    // buy button, which keeps an owned weapon from being bought again.
    GetGun(id);
    ChangeCoins();
    RewardDisplays::HomeCoins();
    shoplinks::ShowMessage(AdShow::AdFanYi("购买商品成功!", "Buy item successful!"));
}

void GunShopPanel::ChangeCoins() {
    if (engine::ui::Text* t = coins.Get()) t->SetText(std::to_string(BrawnManager::Instance().Coins()));
}

void GunShopPanel::SetFiller(engine::Handle<engine::ui::Image> image, float amount) {
    engine::ui::Image* img = image.Get();
    if (!img) return;
    img->fillAmount = 0.0f;
    // A bar shows the weapon on display: its earlier fill, still running for
    // the weapon shown before, would carry it to that weapon's value.
    std::erase_if(fills, [img](const Fill& f) { return f.image.Get() == img; });
    if (img->fillAmount < amount) fills.push_back(Fill{image, amount, 0.0f});
}

void GunShopPanel::Update() {
    if (fills.empty()) return;
    const float dt = engine::Engine::Current().time.DeltaTime();
    for (Fill& f : fills) {
        engine::ui::Image* img = f.image.Get();
        if (!img) continue;
        f.waited += dt;
        // Growth follows elapsed time, not frames: after 0.025 s an empty bar takes two steps to
        // 0.02, and about 0.005 s carries over. A full bar takes about a second, and the last step
        // may pass the target by less than one step.
        while (f.waited >= FillStep && img->fillAmount < f.target) {
            f.waited -= FillStep;
            img->fillAmount += FillStep;
        }
    }
    // Finished bars and dead images are removed after the loop, so the list does not change while
    // it is being walked.
    std::erase_if(fills, [](const Fill& f) {
        const engine::ui::Image* img = f.image.Get();
        return !img || img->fillAmount >= f.target;
    });
}
