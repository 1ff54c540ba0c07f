/*
 * Runs a tapping game that leads to a video and a prize. ShowPanel picks a look and stops game
 * time, Init sets the tap goal and starts the draining of the meter, and onBtn feeds that meter
 * until it is full. The bag then asks for the video and closes without waiting for the answer, so
 * the reward step is static and needs no live panel. Because game time is stopped, closing has to
 * set the time scale back to 1, which HidePanel does.
 */
#include "shell/FDPanel.h"

#include <array>

#include "channel/AdShow.h"
#include "channel/ClientIde.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/LuckyBag.h"
#include "shell/RewardDisplays.h"
#include "shell/TipsPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(FDPanel, BasePanel, engine::Field("FdTypeObj", &FDPanel::FdTypeObj),
                                engine::Field("closeBtn", &FDPanel::closeBtn),
                                engine::Field("openBtn", &FDPanel::openBtn),
                                engine::Field("fdBtnText", &FDPanel::fdBtnText),
                                engine::Field("fdContext", &FDPanel::fdContext),
                                engine::Field("fdSlider", &FDPanel::fdSlider),
                                engine::Field("closeBtnTime", &FDPanel::closeBtnTime));

namespace {

struct Look {
    const char* contextCh;
    const char* contextEn;
    const char* buttonCh;
    const char* buttonEn;
};

// The order must match FdTypeObj, since fdIndex selects from both.
constexpr std::array<Look, 4> Looks{{
    {"连续点击助力打开福袋!", "Quick click to help open the lucky bag!", "打开福袋", "OPEN"},
    {"连续点击助力打开礼盒!", "Quickly click to help open the treasure chest!", "打开礼盒", "OPEN"},
    {"连续点击给气球充气领取道具!", "Quickly inflate the balloon to get items!", "充 气", "OPEN"},
    {"连续点击摇一摇抽取神秘道具!", "Quickly click to get items!", "摇一摇", "OPEN"},
}};

}  // namespace

void FDPanel::ShowPanel() {
    BasePanel::ShowPanel();
    for (auto& look : FdTypeObj)
        if (engine::Node* n = look.Get()) engine::SetNodeActive(*n, false);
    fdIndex = engine::Engine::Current().random.Range(0, static_cast<int>(Looks.size()));
    // The roll covers the four texts, not the objects: with three objects and a roll of 3 the text
    // is still set and only the entrance is skipped.
    if (fdIndex < static_cast<int>(FdTypeObj.size()))
        StartRoutine(luckybag::ItemEntrance(FdTypeObj[static_cast<size_t>(fdIndex)]));
    const Look& look = Looks[static_cast<size_t>(fdIndex)];
    if (engine::ui::Text* t = fdContext.Get()) t->SetText(AdShow::AdFanYi(look.contextCh, look.contextEn));
    if (engine::ui::Text* t = fdBtnText.Get()) t->SetText(AdShow::AdFanYi(look.buttonCh, look.buttonEn));
    luckybag::SetTimeScale(0.0f);
}

void FDPanel::Init() {
    // The goal is rolled before Decay receives it, and onBtn later passes the same value to Tap.
    btnMax = engine::Engine::Current().random.Range(3, 8);
    StartRoutine(luckybag::CloseButtonDelay(closeBtn, closeBtnTime, fadeTime));
    StartRoutine(luckybag::Decay(btnNum, btnMax, fdSlider));
    OnClick(closeBtn, [] { UIManagerQ::Instance().HidePanel<FDPanel>(); });
    // The tap plays its own sound instead of the click.
    OnClick(
        openBtn, [this] { onBtn(); }, Click::None);
}

void FDPanel::onBtn() {
    if (!luckybag::Tap(btnNum, btnMax, btnMax, fdSlider)) return;
    // Nothing is captured, as the panel may be gone by the time the answer arrives.
    luckybag::RequestVideo(QOperate::RP, [] { GetReward(); });
    onDele();
}

void FDPanel::onDele() {
    // The bag has asked for its video: taps during the drop-out must not ask again.
    if (engine::ui::Button* b = openBtn.Get()) b->interactable = false;
    UIManagerQ::Instance().HidePanel<FDPanel>();
}

void FDPanel::GetReward() {
    GetReward(luckybag::Draw());
}

void FDPanel::GetReward(int draw) {
    // The prize is granted before anything is shown, so a missing notice panel costs only the
    // message and the refresh of the displays.
    const luckybag::Prize prize = luckybag::GrantLuckyBag(draw);
    luckybag::SetTimeScale(1.0f);
    UIManagerQ::Instance().HidePanel<FDPanel>();
    if (TipsPanel* tips = UIManagerQ::Instance().ShowPanel<TipsPanel>()) {
        tips->UpdateContext(prize.kind, prize.amount, [] {
            RewardDisplays::HomeBrawns();
            RewardDisplays::HomeCoins();
        });
    }
}

void FDPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    luckybag::DestroyTagged("FD");
    luckybag::SetTimeScale(1.0f);
}
