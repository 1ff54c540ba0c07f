/*
 * Runs an opening picture that gives way to a rain of buttons, counts the taps and asks for a
 * video once enough have landed. Init sets the goal and the first view, OnBtnClick counts, and
 * onDele stops the rain and closes the panel without waiting for the video. GetReward is static
 * because the answer can come after the panel is gone; it shows a notice and pays nothing.
 * ShowPanel stops game time, and both HidePanel and GetReward set its scale back to 1.
 */
#include "shell/FDYPanel.h"

#include "audio/BKMusic.h"
#include "channel/AdShow.h"
#include "channel/ClientIde.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/Button.h"
#include "shell/LuckyBag.h"
#include "shell/RainAnime.h"
#include "shell/RewardDisplays.h"
#include "shell/TipsPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(FDYPanel, BasePanel, engine::Field("rainAnime", &FDYPanel::rainAnime),
                                engine::Field("fdItem", &FDYPanel::fdItem),
                                engine::Field("closeBtn", &FDYPanel::closeBtn),
                                engine::Field("openBtn", &FDYPanel::openBtn),
                                engine::Field("formBtn", &FDYPanel::formBtn),
                                engine::Field("OpenForm", &FDYPanel::OpenForm),
                                engine::Field("FDYForm", &FDYPanel::FDYForm),
                                engine::Field("closeBtnTime", &FDYPanel::closeBtnTime));

namespace {

void SetShown(const engine::Handle<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.Get()) engine::SetNodeActive(*n, shown);
}

}  // namespace

void FDYPanel::ShowPanel() {
    BasePanel::ShowPanel();
    StartRoutine(luckybag::ItemEntrance(fdItem));
    luckybag::SetTimeScale(0.0f);
}

void FDYPanel::Init() {
    btnMax = engine::Engine::Current().random.Range(3, 8);
    StartRoutine(luckybag::CloseButtonDelay(closeBtn, closeBtnTime, fadeTime));
    SetShown(OpenForm, true);
    SetShown(FDYForm, false);
    OnClick(closeBtn, [] { UIManagerQ::Instance().HidePanel<FDYPanel>(); });
    // Both buttons share this swap; it sets fixed states rather than toggling, so running it twice
    // gives the same view.
    auto startRain = [this] {
        SetShown(OpenForm, false);
        SetShown(FDYForm, true);
    };
    OnClick(openBtn, startRain);
    OnClick(formBtn, startRain);
}

void FDYPanel::OnBtnClick() {
    btnNum += 1;
    engine::Log::Info("福袋雨:" + std::to_string(btnNum));
    AdShow::AdVibShort();
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/FDBtn");
    // With a goal of 4, taps 1 to 3 return here and the fourth goes on. The reset then makes taps
    // during the closing count from 0, so a single late tap does not ask for a second video.
    if (btnNum < btnMax) return;
    btnNum = 0;
    luckybag::RequestVideo(QOperate::LBR, [] { GetReward(); });
    onDele();
}

void FDYPanel::onDele() {
    if (RainAnime* rain = rainAnime.Get()) rain->ClearBtn();
    UIManagerQ::Instance().HidePanel<FDYPanel>();
}

void FDYPanel::GetReward() {
    luckybag::SetTimeScale(1.0f);
    if (TipsPanel* tips = UIManagerQ::Instance().ShowPanel<TipsPanel>()) {
        tips->UpdateContext(0, 0, [] {
            RewardDisplays::HomeBrawns();
            RewardDisplays::HomeCoins();
        });
    }
}

void FDYPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    // However the rain ends, it stops now: left running it would spawn buttons
    // during the drop-out and leave them behind on the canvas.
    if (RainAnime* rain = rainAnime.Get()) rain->ClearBtn();
    SetShown(FDYForm, false);
    luckybag::DestroyTagged("FDY");
    luckybag::SetTimeScale(1.0f);
}
