/*
 * Offers the gift pack for a rewarded video and records the receipt in the preferences. The get
 * button asks for the video, a watched video runs GrantPack, and the stored state then decides
 * through ShowGetButton whether the button or the received notice is seen. Showing and hiding the
 * panel also switch the ad card.
 */
#include "shell/PackPanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/image/Sprite.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "shell/RewardVideo.h"
#include "shell/TipsPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(PackPanel, BasePanel, engine::Field("closeBtn", &PackPanel::closeBtn),
                                engine::Field("getPackBtn", &PackPanel::getPackBtn),
                                engine::Field("itemSprite", &PackPanel::itemSprite));

void PackPanel::Init() {
    OnClick(closeBtn, [] { UIManagerQ::Instance().HidePanel<PackPanel>(); });
    OnClick(getPackBtn, [this] { GetPackReward(); });
    ShowGetButton();
}

void PackPanel::ShowGetButton() {
    // A missing key reads as 0, which counts as not received; GrantPack writes 1, so open turns
    // false. SavePackGetState must hold the same key as StateKey.
    const bool open = engine::Prefs().GetInt(SavePackGetState, 0) <= 0;
    if (engine::ui::Button* b = getPackBtn.Get()) b->GetNode().SetActive(open);
    // The notice sits where the button was: one of the two at a time, never both on top of each other.
    if (engine::Node* received = GetNode().Find("Form/Window/Received")) received->SetActive(!open);
}

void PackPanel::ShowPanel() {
    BasePanel::ShowPanel();
    ShowGetButton();
    AdShow::AdCom();
}

void PackPanel::GetPackReward() {
    engine::Log::Info("获得礼包");
    engine::Handle<PackPanel> self(this);
    // The callback holds its own copy of the sprite and a handle instead of this, so it can run
    // after the panel is destroyed.
    RequestRewardVideo(
        "GetPackItem",
        [self, sprite = itemSprite] {
            // Closing the panel while the video runs does not lose the pack.
            GrantPack(sprite);
            if (PackPanel* p = self.Get()) p->ShowGetButton();
        },
        "获得礼包奖励失败!", "Failed to obtain Package!");
}

void PackPanel::GetAllReward() {
    GrantPack(itemSprite);
}

void PackPanel::GrantPack(const std::shared_ptr<const engine::Sprite>& picture) {
    engine::PreferenceStore& store = engine::Prefs();
    store.SetInt("ItemTruck1", 1);
    store.SetInt("ItemTrailer7", 1);
    store.SetInt(StateKey, 1);
    // The items and the received state are saved together, before the tips panel is shown.
    store.Save();
    if (TipsPanel* tips = UIManagerQ::Instance().ShowPanel<TipsPanel>())
        tips->UpdateContext(AdShow::AdFanYi("暑期大礼包", "Summer gift pack"), picture);
}

void PackPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}
