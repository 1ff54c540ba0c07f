/*
 * Shows a short hint in a dialog and offers a rewarded video for adventure points. The text comes
 * in as a message, is translated if it is a known one and goes to the label, while Enter_BTN just
 * pops the dialog. The video's answer returns through a callback that credits the points first and
 * then refreshes the menu and closes the dialog.
 */
#include "views/HintPanelView.h"

#include <array>
#include <utility>

#include "channel/AdShow.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "player_data/PlayerDataManager.h"
#include "views/MainMenuView.h"
#include "views/UIManager.h"

SW_REGISTER_COMPONENT(HintPanelView);

namespace {

// The hints the game sends are Chinese; an English player reads them in English.
constexpr std::array<std::pair<const char*, const char*>, 2> EnglishHints{{
    {"没有足够的冒险点数购买此道具！", "Not enough adventure points to buy this!"},
    {"已经达到上限！", "This upgrade is already at its limit!"},
}};

// The match is on the whole text: a hint that differs in one character, or has no entry, is
// returned as it came.
std::string Localized(const std::string& message) {
    for (const auto& [ch, en] : EnglishHints) {
        if (message == ch) return AdShow::AdFanYi(ch, en);
    }
    return message;
}

// The points shown in the upgrades tab change under the dialog, so the menu rereads them; without
// a menu in the world nothing happens.
void RefreshUpgrades() {
    if (MainMenuView* menu = engine::Engine::Current().world.FindComponent<MainMenuView>())
        menu->InitUpgradesPanel();
}

}  // namespace

void HintPanelView::OnCreate() {
    if (engine::Node* n = GetNode().FindChild("HitText")) HitText = n->GetComponent<engine::ui::Text>();
    if (engine::Node* n = GetNode().FindChild("Enter_BTN")) Enter_BTN = n->GetComponent<engine::ui::Button>();
    if (engine::Node* n = GetNode().FindChild("Ad_BTN")) Ad_BTN = n->GetComponent<engine::ui::Button>();
    AdShow::AdOther();
    RemoveMessage(this, MessageList());
    RegisterMessage(this, MessageList());
}

// A template without one of the buttons still gets the other.
void HintPanelView::Start() {
    if (Enter_BTN)
        Enter_BTN->onClick.Subscribe([this] { Enter_BTNOnClick(); }, this);
    else
        engine::Log::Error("HintPanelView: no button Enter_BTN on " + GetNode().Path());
    if (Ad_BTN)
        Ad_BTN->onClick.Subscribe([this] { Ad_BTNOnClick(); }, this);
    else
        engine::Log::Error("HintPanelView: no button Ad_BTN on " + GetNode().Path());
}

void HintPanelView::OnDestroy() {
    RemoveMessage(this, MessageList());
}

// Ignores other names and a message whose body is missing or not text, so the label keeps its last
// text.
void HintPanelView::OnMessage(Framework::IMessage& message) {
    if (message.Name() != HintPanelViewNotiConst::SetHitMessage) return;
    const std::string* text = message.Body() ? message.Body()->AsText() : nullptr;
    if (text) SetHitMessage(*text);
}

void HintPanelView::SetHitMessage(const std::string& message) {
    if (HitText) HitText->SetText(Localized(message));
}

void HintPanelView::Enter_BTNOnClick() {
    PlayerOnClickAudio();
    if (UIManager* ui = uiManager()) ui->PopPanel();
}

void HintPanelView::Ad_BTNOnClick() {
    PlayerOnClickAudio();
    // The video can outlast the dialog, so the callback takes a handle that can turn empty instead
    // of a raw this.
    engine::Handle<HintPanelView> self(this);
    ClientIdeSystem::Control("ADShowVideo", "Draws", true,
                             BoolCallback([self](bool success) { OnVideoResult(self, success); }));
}

void HintPanelView::OnVideoResult(engine::Handle<HintPanelView> dialog, bool success) {
    if (!success) {
        AdShow::AdAlert("抽奖失败!", "Lottery failed!");
        return;
    }
    // The points are credited even when the dialog is gone; a static method has no view to ask, so
    // the managers come from a local ManagerAccess.
    const ManagerAccess managers;
    if (PlayerDataManager* data = managers.playerDataManager()) data->AddAdventurePoints(VideoPoints);
    RefreshUpgrades();
    // Only this dialog closes: had it gone meanwhile, a pop would close the panel below.
    UIManager* ui = managers.uiManager();
    if (ui && dialog && ui->Top() == dialog.Get()) ui->PopPanel();
}
