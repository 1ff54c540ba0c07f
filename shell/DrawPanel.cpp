/*
 * Manages the chances of the ring draw and hands out the prize of a given box. The count lives in
 * the store, so AddDrawCount writes there first and InitDrawCount then brings the buttons and the
 * text into line with it. GetRewardDraw lets GrantDraw pay and afterwards shows the matching
 * notice. Boxes 0 to 3 pay currency, boxes 4 to 7 give an item.
 */
#include "shell/DrawPanel.h"

#include <array>

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/BrawnManager.h"
#include "shell/LotteryLinks.h"
#include "shell/RewardDisplays.h"
#include "shell/UIManagerQ.h"
#include "shell/goLuckyDraw.h"

SW_REGISTER_COMPONENT_WITH_BASE(DrawPanel, BasePanel, engine::Field("closeBtn", &DrawPanel::closeBtn),
                                engine::Field("drawBtn", &DrawPanel::drawBtn),
                                engine::Field("getCountBtn", &DrawPanel::getCountBtn),
                                engine::Field("goLuckyDraw", &DrawPanel::goLuckyDraw),
                                engine::Field("numTxt", &DrawPanel::numTxt),
                                engine::Field("itemSprite", &DrawPanel::itemSprite));

// The table starts at box 4, so box 5 reads entry 1, the bone collar. Other ids give empty
// strings, which callers detect by the empty key.
DrawPanel::Item DrawPanel::ItemOf(int id) {
    static constexpr std::array<Item, 4> Items{{{"ItemTrailer3", "獠牙护符", "Fang charm"},
                                                {"ItemTruck3", "骨饰项圈", "Bone collar"},
                                                {"ItemTrailer4", "吼声图腾", "Roar totem"},
                                                {"ItemTrailer5", "星辰护身符", "Star amulet"}}};
    if (id < 4 || id > 7) return {"", "", ""};
    return Items[id - 4];
}

void DrawPanel::Init() {
    OnClick(closeBtn, [] { UIManagerQ::Instance().HidePanel<DrawPanel>(); });
    OnClick(drawBtn, [this] {
        // The member hides the class of the same name, hence the leading ::. Without a live runner
        // the click does nothing.
        if (::goLuckyDraw* runner = goLuckyDraw.Get()) runner->StartLuckyDraw();
    });
    OnClick(getCountBtn, [this] { AddDrawCount(); });
    InitDrawCount();
}

int DrawPanel::GetDrawCount() const {
    return lottery::StoredInt(drawCountPPName);
}

void DrawPanel::InitDrawCount() {
    // The two buttons take turns: at 0 the video button shows and drawing is disabled, at 3 it is
    // the reverse, with the text X3.
    const int n = GetDrawCount();
    if (engine::ui::Button* get = getCountBtn.Get()) engine::SetNodeActive(get->GetNode(), n <= 0);
    if (engine::ui::Button* draw = drawBtn.Get()) draw->SetEnabled(n > 0);
    if (engine::ui::Text* text = numTxt.Get()) text->SetText("X" + std::to_string(n));
}

void DrawPanel::AddDrawCount() {
    // The answer may come after the panel is gone, so the callback holds a handle and its own copy
    // of the key instead of this.
    engine::Handle<DrawPanel> self(this);
    const std::string key = drawCountPPName;
    // The count is read when the answer comes, not at the click: 2 chances left at that moment
    // become 7.
    lottery::RequestVideo("GetDrawCount", [self, key](bool watched) {
        if (!watched) {
            AdShow::AdAlert("获得抽奖次数失败!", "Failed to get draw count!");
            return;
        }
        // Stored first: the chances are the player's even if the panel closed meanwhile.
        lottery::StoreInt(key, lottery::StoredInt(key) + 5);
        if (DrawPanel* panel = self.Get()) panel->InitDrawCount();
        AdShow::AdAlert("成功获得5次抽奖机会!", "Successfully obtained 5 chances of winning the lottery!");
    });
}

// Pays without a notice. Box 2 adds 20 brawns and returns {2, 20}; an item box stores 1 under its
// key, so drawing the same item again leaves the same value.
DrawPanel::Grant DrawPanel::GrantDraw(int id) {
    BrawnManager& wallet = BrawnManager::Instance();
    switch (id) {
        case 0:
            wallet.AddBrawns(10);
            return {2, 10};
        case 1:
            wallet.AddCoins(600);
            return {1, 600};
        case 2:
            wallet.AddBrawns(20);
            return {2, 20};
        case 3:
            wallet.AddCoins(1000);
            return {1, 1000};
        default:
            break;
    }
    const Item item = ItemOf(id);
    if (*item.key) lottery::StoreInt(item.key, 1);
    return {0, 0};
}

void DrawPanel::GetRewardDraw(int id) {
    const Grant grant = GrantDraw(id);
    if (grant.kind != 0) {
        lottery::ShowReward(grant.kind, grant.amount, [] {
            RewardDisplays::HomeBrawns();
            RewardDisplays::HomeCoins();
        });
        return;
    }
    const Item item = ItemOf(id);
    if (!*item.key) return;
    // Pictures follow the item order, so box 6 uses itemSprite[2]; a list that is too short yields
    // null instead of a read past its end.
    const size_t picture = static_cast<size_t>(id - 4);
    lottery::ShowItemReward(AdShow::AdFanYi(item.ch, item.en),
                            picture < itemSprite.size() ? itemSprite[picture] : nullptr);
}

void DrawPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

void DrawPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}
