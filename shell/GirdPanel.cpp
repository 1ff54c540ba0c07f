/*
 * Opens boxes at random and pays the fixed prize of the one opened. Init brings dwIds, the list of
 * closed boxes, into line with the store; DrawBox spends the free openings and AdDrawBox opens a
 * box after a watched video. Both go through OpenRandomBox, where OnDraw pays and drops the box
 * from the list before the cover and picture change. GrantBox does the paying and recording
 * without a panel, so it also serves a video whose panel has closed; OpenStoredBox then picks from
 * the store instead of dwIds.
 */
#include "shell/GirdPanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "shell/BrawnManager.h"
#include "shell/GirdImg.h"
#include "shell/GirdItem.h"
#include "shell/LotteryLinks.h"
#include "shell/RewardDisplays.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(GirdPanel, BasePanel, engine::Field("closeBtn", &GirdPanel::closeBtn),
                                engine::Field("openBtn", &GirdPanel::openBtn),
                                engine::Field("freeBtn", &GirdPanel::freeBtn),
                                engine::Field("Items", &GirdPanel::Items),
                                engine::Field("imgs", &GirdPanel::imgs),
                                engine::Field("sprites", &GirdPanel::sprites));

namespace {

constexpr int Boxes = 9;

std::string BoxName(int id) {
    return std::string(GirdPanel::BoxKey) + std::to_string(id);
}

void SetShown(engine::Handle<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* b = button.Get()) engine::SetNodeActive(b->GetNode(), shown);
}

}  // namespace

// Starts with all nine ids; Init then removes those stored as open.
GirdPanel::GirdPanel() {
    for (int id = 0; id < Boxes; ++id)
        dwIds.push_back(id);
}

// Indexed by box id and paired with GetDrawType, so the two must change together: box 5 has amount
// 3 here and kind 2 there, which pays three brawns.
GirdPanel::Prize GirdPanel::PrizeOf(int dwId) {
    static constexpr std::array<Prize, Boxes> Prizes{{{"奖励100金币", 100},
                                                      {"奖励1体力", 1},
                                                      {"奖励200金币", 200},
                                                      {"奖励2体力", 2},
                                                      {"奖励300金币", 300},
                                                      {"奖励3体力", 3},
                                                      {"奖励400金币", 400},
                                                      {"奖励4体力", 4},
                                                      {"奖励2000金币", 2000}}};
    if (dwId < 0 || dwId >= Boxes) return {"", 0};
    return Prizes[dwId];
}

int GirdPanel::GetDrawType(int dwId) {
    return dwId == 1 || dwId == 3 || dwId == 5 || dwId == 7 ? 2 : 1;
}

std::shared_ptr<const engine::Sprite> GirdPanel::GetImg(int type) const {
    // The coin picture comes first in sprites and the brawn picture second; a type other than 2
    // takes the first.
    const size_t index = type == 2 ? 1 : 0;
    return index < sprites.size() ? sprites[index] : nullptr;
}

void GirdPanel::Init() {
    for (auto& handle : Items) {
        GirdItem* item = handle.Get();
        if (!item) continue;
        item->state = lottery::StoredInt(BoxName(item->id));
        item->UpdateState(item->state);
        if (item->state == 1) std::erase(dwIds, item->id);
    }
    for (auto& handle : imgs) {
        GirdImg* img = handle.Get();
        if (!img) continue;
        img->type = GetDrawType(img->id);
        img->state = lottery::StoredInt(BoxName(img->id));
        img->InitItem();
    }
    OnClick(closeBtn, [] { UIManagerQ::Instance().HidePanel<GirdPanel>(); });
    SetShown(openBtn, false);
    OnClick(openBtn, [this] { AdDrawBox(); });
    OnClick(freeBtn, [this] { DrawBox(); });
    // With 7 or fewer closed, at least two boxes have been opened already, so the free button
    // gives way at once. With 8 closed it stays.
    if (dwIds.size() <= 7) ShowVideoButton();
}

void GirdPanel::ShowVideoButton() {
    SetShown(openBtn, true);
    SetShown(freeBtn, false);
}

void GirdPanel::OpenRandomBox() {
    if (dwIds.empty()) return;
    const int at = engine::Engine::Current().random.Range(0, static_cast<int>(dwIds.size()));
    // Copied out because OnDraw erases this entry. The id is also the index below, so Items and
    // imgs must be in box order.
    const int id = dwIds[at];
    OnDraw(id);
    if (id < static_cast<int>(Items.size())) {
        if (GirdItem* item = Items[id].Get()) item->UpdateState(1);
    }
    if (id < static_cast<int>(imgs.size())) {
        if (GirdImg* img = imgs[id].Get()) img->ShowImg();
    }
}

void GirdPanel::DrawBox() {
    if (dwIds.empty()) {
        AllOpenAlert();
        return;
    }
    // With a limit of 2, the first click opens a box, and the second opens another and swaps in
    // the video button. Later clicks pass neither test.
    ++drawCount;
    if (drawCount <= drawLimitCount) OpenRandomBox();
    if (drawCount == drawLimitCount) ShowVideoButton();
}

void GirdPanel::AdDrawBox() {
    engine::Handle<GirdPanel> self(this);
    lottery::RequestVideo("GirdDraw", [self](bool watched) {
        if (!watched) {
            AdShow::AdAlert("进行抽奖失败!", "Failed to draw lottery!");
            return;
        }
        GirdPanel* panel = self.Get();
        if (!panel) {
            // Closed while the video ran: the watched video still opens a box.
            OpenStoredBox();
            return;
        }
        if (panel->dwIds.empty()) {
            AllOpenAlert();
            return;
        }
        panel->OpenRandomBox();
    });
}

void GirdPanel::AllOpenAlert() {
    // Nothing left to open: say so rather than let the video pass unremarked.
    AdShow::AdAlert("恭喜已领取完全部九宫格奖励!",
                    "Congratulations on receiving all the Nine Palaces rewards!");
}

void GirdPanel::OpenStoredBox() {
    std::vector<int> closed;
    for (int id = 0; id < Boxes; ++id) {
        // Anything but a stored 1 counts as closed.
        if (lottery::StoredInt(BoxName(id)) != 1) closed.push_back(id);
    }
    if (closed.empty()) {
        AllOpenAlert();
        return;
    }
    const int at = engine::Engine::Current().random.Range(0, static_cast<int>(closed.size()));
    GrantBox(closed[at]);
}

void GirdPanel::OnDraw(int dwId) {
    if (dwId < 0 || dwId >= Boxes) {
        engine::Log::Warning("GirdPanel: no box " + std::to_string(dwId));
        return;
    }
    GrantBox(dwId);
    std::erase(dwIds, dwId);
}

// Needs an id from 0 to 8: for others PrizeOf gives amount 0, yet an entry would still be stored.
// OnDraw checks the range before calling, and OpenStoredBox collects only ids within it.
void GirdPanel::GrantBox(int dwId) {
    const Prize prize = PrizeOf(dwId);
    const int kind = GetDrawType(dwId);
    engine::Log::Info(prize.log);
    if (kind == 2) {
        BrawnManager::Instance().AddBrawns(prize.amount);
    } else {
        BrawnManager::Instance().AddCoins(prize.amount);
    }
    // The box is recorded as open before the notice appears, so the result does not depend on how
    // the notice is closed.
    lottery::StoreInt(BoxName(dwId), 1);
    lottery::ShowReward(kind, prize.amount, [] {
        RewardDisplays::HomeCoins();
        RewardDisplays::HomeBrawns();
    });
}

void GirdPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}
