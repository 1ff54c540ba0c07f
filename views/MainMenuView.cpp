/*
 * Runs the main menu: it finds its controls by path in the template, binds their events and
 * switches between four tabs, showing one at a time. OnCreate fills the handles, then Start shows
 * the main tab and subscribes the handlers, so the lookups must come first. Tab changes go through
 * SetMenuPanelState, which also rereads the data its tab shows. Purchases and volumes go to their
 * managers and the quality level to the preference store; the menu keeps no copy of them. A
 * control the template lacks leaves an empty handle, which the helpers skip.
 */
#include "views/MainMenuView.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "channel/AdShow.h"
#include "channel/ChannelObj.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/NumberText.h"
#include "engine/minimap/WorldMap.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/QualityPreference.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "player_data/PlayerDataManager.h"
#include "views/UIManager.h"

SW_REGISTER_COMPONENT(MainMenuView);

namespace {

// A missing control is logged once here; every use of it checks the handle.
template <class T>
T* ComponentAt(const engine::Node* from, std::string_view path) {
    // A missing panel passes null here, so each control looked up under it comes out null with its
    // own warning.
    engine::Node* node = from ? from->Find(path) : nullptr;
    T* found = node ? node->GetComponent<T>() : nullptr;
    if (!found) engine::Log::Warning("MainMenuView: no control at " + std::string(path));
    return found;
}

// The label has to be the button's first child; text further down is not searched for. No warning
// is logged here when it is missing.
engine::ui::Text* FirstChildText(const engine::ui::Button* button) {
    if (!button || button->GetNode().Children().empty()) return nullptr;
    return button->GetNode().Children().front()->GetComponent<engine::ui::Text>();
}

// The image is looked up on the button's own node, not on a child, and is null for an empty
// handle, which SetButtonColor accepts.
engine::ui::Image* ImageOf(const engine::Handle<engine::ui::Button>& button) {
    return button ? button->GetNode().GetComponent<engine::ui::Image>() : nullptr;
}

void ShowPanel(const engine::Handle<engine::Node>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

void SetSlider(const engine::Handle<engine::ui::Slider>& slider, float value) {
    if (slider) slider->SetValue(value);
}

void SetText(const engine::Handle<engine::ui::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// handler is a pointer to a member function, so one template serves the click handlers without
// parameters; the tab buttons need an argument and get their own lambda in BindButtons.
template <class Handler>
void OnClick(const engine::Handle<engine::ui::Button>& button, MainMenuView* view, Handler handler) {
    if (button) button->onClick.Subscribe([view, handler] { (view->*handler)(); }, view);
}

}  // namespace

void MainMenuView::OnCreate() {
    engine::Node& root = GetNode();
    auto panel = [&root](const char* name) {
        engine::Node* node = root.Find(name);
        if (!node) engine::Log::Warning(std::string("MainMenuView: no panel ") + name);
        return engine::Handle<engine::Node>(node);
    };
    MainMenuPanel = panel("MainMenuPanel");
    UpgradesPanel = panel("UpgradesPanel");
    MapPanel = panel("MapPanel");
    AudioSettingPanel = panel("AudioSettingPanel");

    using engine::ui::Button;
    using engine::ui::Slider;
    using engine::ui::Text;
    // The button component sits on an inner node with the same name as its parent, hence the
    // doubled last step in these paths.
    Menu_BTN = ComponentAt<Button>(&root, "Bottom/Menu_BTN/Menu_BTN");
    Upgrades_BTN = ComponentAt<Button>(&root, "Bottom/Upgrades_BTN/Upgrades_BTN");
    Map_BTN = ComponentAt<Button>(&root, "Bottom/Map_BTN/Map_BTN");
    Setting_BTN = ComponentAt<Button>(&root, "Bottom/Setting_BTN/Setting_BTN");

    const engine::Node* menu = MainMenuPanel.Get();
    GameStart_BTN = ComponentAt<Button>(menu, "Button/GameStart_BTN/GameStart_BTN");
    Character_BTN = ComponentAt<Button>(menu, "Button/Character_BTN/Character_BTN");
    GameSetting_BTN = ComponentAt<Button>(menu, "Button/GameSetting_BTN/GameSetting_BTN");
    Exit_BTN = ComponentAt<Button>(menu, "Button/Exit_BTN/Exit_BTN");

    const engine::Node* upgrades = UpgradesPanel.Get();
    AdventurePointsText = ComponentAt<Text>(upgrades, "AdventurePointsText");
    Stremgth_Slider = ComponentAt<Slider>(upgrades, "StremgthPanel/BG/Stremgth_Slider");
    Stremgth_BTN = ComponentAt<Button>(upgrades, "StremgthPanel/BG/Stremgth_BTN/Stremgth_BTN");
    // Must follow the button lookup, since the label is read through the button's handle.
    Stremgth_Text = FirstChildText(Stremgth_BTN.Get());
    Attack_Slider = ComponentAt<Slider>(upgrades, "AttackPanel/BG/Attack_Slider");
    Attack_BTN = ComponentAt<Button>(upgrades, "AttackPanel/BG/Attack_BTN/Attack_BTN");
    Attack_Text = FirstChildText(Attack_BTN.Get());
    Stamina_Slider = ComponentAt<Slider>(upgrades, "StaminaPanel/BG/Stamina_Slider");
    Stamina_BTN = ComponentAt<Button>(upgrades, "StaminaPanel/BG/Stamina_BTN/Stamina_BTN");
    Stamina_Text = FirstChildText(Stamina_BTN.Get());

    const engine::Node* audio = AudioSettingPanel.Get();
    Background_Slider = ComponentAt<Slider>(audio, "Background/Background_Slider");
    Background_Value = ComponentAt<Text>(audio, "Background/Background_Value");
    SFX_Slider = ComponentAt<Slider>(audio, "SFX/SFX_Slider");
    SFX_Value = ComponentAt<Text>(audio, "SFX/SFX_Value");
    Low_BTN = ComponentAt<Button>(audio, "Quality/Low_BTN/Low_BTN");
    Medium_BTN = ComponentAt<Button>(audio, "Quality/Medium_BTN/Medium_BTN");
    Hight_BTN = ComponentAt<Button>(audio, "Quality/Hight_BTN/Hight_BTN");
}

void MainMenuView::Start() {
    AdShow::AdHome();
    AdShow::ReqOperate(1);
    // The answer may come after the menu is gone (a game started meanwhile).
    engine::Handle<MainMenuView> self(this);
    // showExit stays false until the channel answers, so an exit click before that quits without
    // the dialog.
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([self](const ChannelObj& info) {
                                 if (MainMenuView* view = self.Get()) view->showExit = info.showExit;
                             }));
    SetMenuPanelState(MenuPanelType::MainMenuPanel);
    BindButtons();
}

void MainMenuView::BindButtons() {
    auto bottom = [this](const engine::Handle<engine::ui::Button>& button, MenuPanelType type) {
        if (button) button->onClick.Subscribe([this, type] { BottomButtonOnClic(type); }, this);
    };
    bottom(Menu_BTN, MenuPanelType::MainMenuPanel);
    bottom(Upgrades_BTN, MenuPanelType::UpgradesPanel);
    bottom(Map_BTN, MenuPanelType::MapPanel);
    bottom(Setting_BTN, MenuPanelType::AudioSettingPanel);
    OnClick(GameStart_BTN, this, &MainMenuView::GameStart_BTNOnClick);
    OnClick(Character_BTN, this, &MainMenuView::Character_BTNOnClick);
    OnClick(GameSetting_BTN, this, &MainMenuView::GameSetting_BTNOnClick);
    OnClick(Exit_BTN, this, &MainMenuView::Exit_BTNOnClick);
    OnClick(Stremgth_BTN, this, &MainMenuView::Stremgth_BTNOnClick);
    OnClick(Attack_BTN, this, &MainMenuView::Attack_BTNOnClick);
    OnClick(Stamina_BTN, this, &MainMenuView::Stamina_BTNOnClick);
    if (Background_Slider)
        Background_Slider->onValueChanged.Subscribe([this](float v) { Background_SliderValueChange(v); },
                                                    this);
    if (SFX_Slider) SFX_Slider->onValueChanged.Subscribe([this](float v) { SFX_SliderValueChange(v); }, this);
    OnClick(Low_BTN, this, &MainMenuView::Low_BTNOnClick);
    OnClick(Medium_BTN, this, &MainMenuView::Medium_BTNOnClick);
    OnClick(Hight_BTN, this, &MainMenuView::Hight_BTNOnClick);
}

// Resets all four tabs and then lifts one, so the previous tab need not be known. Going to the
// upgrades leaves Menu, Map and Setting at alpha 0.5 with their panels hidden, and Upgrades at 1
// with its panel shown. Choosing the open tab again repeats the whole path and so refreshes its
// data.
void MainMenuView::SetMenuPanelState(MenuPanelType type) {
    InitColorState();
    InitPalenState();
    switch (type) {
        case MenuPanelType::MainMenuPanel:
            SetButtonColor(ImageOf(Menu_BTN), true);
            ShowPanel(MainMenuPanel, true);
            break;
        case MenuPanelType::UpgradesPanel:
            SetButtonColor(ImageOf(Upgrades_BTN), true);
            ShowPanel(UpgradesPanel, true);
            InitUpgradesPanel();
            break;
        case MenuPanelType::MapPanel:
            SetButtonColor(ImageOf(Map_BTN), true);
            ShowPanel(MapPanel, true);
            // The map shows the animals where they are now, not where they were at the start.
            if (auto* map = engine::Engine::Current().world.FindComponent<engine::minimap::WorldMap>())
                map->Refresh();
            break;
        case MenuPanelType::AudioSettingPanel:
            SetButtonColor(ImageOf(Setting_BTN), true);
            ShowPanel(AudioSettingPanel, true);
            AudioSliderInit();
            break;
    }
}

void MainMenuView::InitColorState() {
    for (const auto* button : {&Menu_BTN, &Upgrades_BTN, &Map_BTN, &Setting_BTN})
        SetButtonColor(ImageOf(*button), false);
}

// Leaves no panel visible, so a caller has to show one afterwards.
void MainMenuView::InitPalenState() {
    for (const auto* panel : {&MainMenuPanel, &UpgradesPanel, &MapPanel, &AudioSettingPanel})
        ShowPanel(*panel, false);
}

// Kept apart from InitColorState, because the marked quality level must survive a change of tab.
void MainMenuView::InitAudioColorState() {
    for (const auto* button : {&Low_BTN, &Medium_BTN, &Hight_BTN})
        SetButtonColor(ImageOf(*button), false);
}

void MainMenuView::SetButtonColor(engine::ui::Image* image, bool isPress) {
    if (image) image->color.w = isPress ? 1.0f : 0.5f;
}

// Writes the whole tab from the player data; called on opening the tab, after a purchase and after
// the rewarded video. Without data it returns early and leaves the old texts and sliders standing.
// Each slider gets the stat as a share of its maximum, while the button texts show what the
// manager's point getters return.
void MainMenuView::InitUpgradesPanel() {
    PlayerDataManager* data = playerDataManager();
    if (!data || !data->playerData) return;
    const PlayerData& d = *data->playerData;
    SetText(AdventurePointsText, AdShow::AdFanYi("当前冒险点数：", "Current Adventure Points:") +
                                     engine::DecimalText(d.adventurePoints));
    SetSlider(Stremgth_Slider, d.strengthUI / d.strengthUI_Max);
    SetText(Stremgth_Text, std::to_string(data->GetStrengthPoints()));
    SetSlider(Attack_Slider, d.attackUI / d.attackUI_Max);
    SetText(Attack_Text, std::to_string(data->GetAttackPoints()));
    SetSlider(Stamina_Slider, d.staminaUI / d.staminaPowerUI_Max);
    SetText(Stamina_Text, std::to_string(data->GetStaminaPoints()));
}

// The percent texts are not written here but in the slider change handlers. Without an audio
// manager the sliders keep their positions, and the quality level is still shown.
void MainMenuView::AudioSliderInit() {
    if (AudioManager* audio = audioManager()) {
        SetSlider(Background_Slider, audio->bgVolume);
        SetSlider(SFX_Slider, audio->sfxVolume);
    }
    // The level in use, which is the stored one (applied at start, stored on every choice).
    ShowQuality(engine::CurrentQuality());
}

void MainMenuView::BottomButtonOnClic(MenuPanelType type) {
    PlayerOnClickAudio();
    SetMenuPanelState(type);
}

void MainMenuView::GameStart_BTNOnClick() {
    PlayerOnClickAudio();
    // Only the game state is changed here; this handler neither hides nor releases the menu.
    if (GameManager* game = gameManager()) game->SetGameState(GameState::GameInit);
}

void MainMenuView::Character_BTNOnClick() {
    PlayerOnClickAudio();
}

void MainMenuView::GameSetting_BTNOnClick() {
    PlayerOnClickAudio();
    SetMenuPanelState(MenuPanelType::AudioSettingPanel);
}

void MainMenuView::Exit_BTNOnClick() {
    PlayerOnClickAudio();
    // With showExit set, the quit waits for GameExitPanelView, which restarts game time itself.
    // Without it the app is left at once, so time has to be restarted here.
    if (showExit) {
        if (UIManager* ui = uiManager()) ui->PushPanel("GameExitPanelView", "GameExitPanelView");
        return;
    }
    engine::Engine::Current().time.SetTimeScale(1.0f);
    AdShow::AdQuit();
}

// buy names the PlayerDataManager method to call, so the three stats share the sound, the null
// check and the redraw. It returns nothing, so the panel is redrawn whatever the purchase did.
void MainMenuView::BuyUpgrade(void (PlayerDataManager::*buy)()) {
    PlayerOnClickAudio();
    if (PlayerDataManager* data = playerDataManager()) {
        (data->*buy)();
        InitUpgradesPanel();
    }
}

void MainMenuView::Stremgth_BTNOnClick() {
    BuyUpgrade(&PlayerDataManager::AddStrength);
}

void MainMenuView::Attack_BTNOnClick() {
    BuyUpgrade(&PlayerDataManager::AddAttack);
}

void MainMenuView::Stamina_BTNOnClick() {
    BuyUpgrade(&PlayerDataManager::AddStamina);
}

// The choice takes effect on the next frame and is kept for the next start.
void MainMenuView::SelectQuality(engine::QualityLevel level) {
    PlayerOnClickAudio();
    engine::ChooseQuality(engine::Prefs(), level);
    // Marks the level just chosen instead of asking CurrentQuality, as the choice takes effect
    // only on the next frame.
    ShowQuality(level);
}

// Dims all three buttons before marking one, so no earlier choice stays lit.
void MainMenuView::ShowQuality(engine::QualityLevel level) {
    InitAudioColorState();
    SetButtonColor(ImageOf(QualityButton(level)), true);
}

// High leaves the switch by break and shares the final return with any value outside the named
// levels, so a reference comes back on every path. It refers to a member and is valid no longer
// than the view.
const engine::Handle<engine::ui::Button>& MainMenuView::QualityButton(engine::QualityLevel level) const {
    switch (level) {
        case engine::QualityLevel::Low:
            return Low_BTN;
        case engine::QualityLevel::Medium:
            return Medium_BTN;
        case engine::QualityLevel::High:
            break;
    }
    return Hight_BTN;
}

void MainMenuView::Low_BTNOnClick() {
    SelectQuality(engine::QualityLevel::Low);
}

void MainMenuView::Medium_BTNOnClick() {
    SelectQuality(engine::QualityLevel::Medium);
}

void MainMenuView::Hight_BTNOnClick() {
    SelectQuality(engine::QualityLevel::High);
}

// The cast drops the fraction: 0.456 gives 45.6 and so "45%", and 0.999 gives "99%". NaN, infinity
// and anything that reaches 1e9 in size after scaling come out as "0%"; that bound lies below the
// int maximum of about 2.1e9.
std::string MainMenuView::PercentText(float value) {
    const float scaled = value * 100.0f;
    // Sliders stay within 0..1; a direct caller's odd value must not overflow the cast.
    const int percent = std::isfinite(scaled) && std::fabs(scaled) < 1e9f ? static_cast<int>(scaled) : 0;
    return std::to_string(percent) + "%";
}

// The text follows the slider even without an audio manager. The volume is passed on as the
// slider's own value, not as the truncated percent.
void MainMenuView::Background_SliderValueChange(float value) {
    SetText(Background_Value, PercentText(value));
    if (AudioManager* audio = audioManager()) audio->SetBGVolume(value);
}

void MainMenuView::SFX_SliderValueChange(float value) {
    SetText(SFX_Value, PercentText(value));
    if (AudioManager* audio = audioManager()) audio->SetSFXVolume(value);
}
