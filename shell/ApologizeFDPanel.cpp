/*
 * Pays out a bag of brawns once enough taps have filled a decaying meter and a video has been
 * requested. Init draws btnMax and starts the decay, onBtn feeds the taps, and the static
 * GetReward grants the prize without needing the panel. Time scale is 0 from ShowPanel until
 * HidePanel or GetReward restores it.
 */
#include "shell/ApologizeFDPanel.h"

#include "channel/ClientIde.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "shell/FDPanel.h"
#include "shell/LuckyBag.h"
#include "shell/RewardDisplays.h"
#include "shell/TipsPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(ApologizeFDPanel, BasePanel,
                                engine::Field("openBtn", &ApologizeFDPanel::openBtn),
                                engine::Field("fdSlider", &ApologizeFDPanel::fdSlider));

void ApologizeFDPanel::ShowPanel() {
    BasePanel::ShowPanel();
    luckybag::SetTimeScale(0.0f);
}

void ApologizeFDPanel::Init() {
    // Drawn before Decay and onBtn use it. Threshold works in whole thirds: 8 gives 8 / 3 * 2 = 4,
    // while 9 gives 6.
    btnMax = engine::Engine::Current().random.Range(7, 10);
    StartRoutine(luckybag::Decay(btnNum, btnMax, fdSlider));
    OnClick(
        openBtn, [this] { onBtn(); }, Click::None);
}

void ApologizeFDPanel::onBtn() {
    if (!luckybag::Tap(btnNum, btnMax, Threshold(btnMax), fdSlider)) return;
    luckybag::RequestVideo(QOperate::RP, [] { GetReward(); });
    onDele();
}

void ApologizeFDPanel::onDele() {
    // The bag has asked for its video: taps during the drop-out must not ask again.
    if (engine::ui::Button* b = openBtn.Get()) b->interactable = false;
    UIManagerQ::Instance().HidePanel<ApologizeFDPanel>();
}

void ApologizeFDPanel::GetReward() {
    GetReward(luckybag::Draw());
}

void ApologizeFDPanel::GetReward(int draw) {
    const luckybag::Prize prize = luckybag::GrantApologyBag(draw);
    luckybag::SetTimeScale(1.0f);
    UIManagerQ::Instance().HidePanel<FDPanel>();
    if (TipsPanel* tips = UIManagerQ::Instance().ShowPanel<TipsPanel>())
        tips->UpdateContext(prize.kind, prize.amount, [] { RewardDisplays::HomeBrawns(); });
}

void ApologizeFDPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    luckybag::DestroyTagged("FD");
    // The base fade runs on game time by default, so without this its end would never come.
    luckybag::SetTimeScale(1.0f);
}
