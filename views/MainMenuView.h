#pragma once
// The main menu, shown over the idling world before a game and after a game
// over: a bottom bar of four tabs (main, upgrades, map, audio settings). The
// main tab starts a game and leaves the app, the upgrades tab spends
// adventure points, the settings tab sets the two volumes and the quality
// level (kept in the preference store). The template's
// "TouchShield" under the tabs keeps touches beside the panels from turning
// the camera: with game time stopped nothing would bring the parked view back.
#include <string>

#include "engine/core/Handle.h"
#include "engine/render/QualityLevel.h"
#include "views/APanelViewBase.h"
#include "views/MenuPanelType.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui
class PlayerDataManager;

class MainMenuView : public APanelViewBase {
public:
    void OnCreate() override;
    void Start() override;

    void SetMenuPanelState(MenuPanelType type);
    void InitColorState();
    void InitPalenState();
    void InitAudioColorState();
    // Keeps the colour and marks the selection by its alpha: 1 pressed, 0.5 not.
    static void SetButtonColor(engine::ui::Image* image, bool isPress);
    void InitUpgradesPanel();
    void AudioSliderInit();
    void BottomButtonOnClic(MenuPanelType type);

    void GameStart_BTNOnClick();
    void Character_BTNOnClick();
    void GameSetting_BTNOnClick();
    void Exit_BTNOnClick();
    void Stremgth_BTNOnClick();
    void Attack_BTNOnClick();
    void Stamina_BTNOnClick();
    void Low_BTNOnClick();
    void Medium_BTNOnClick();
    void Hight_BTNOnClick();
    void Background_SliderValueChange(float value);
    void SFX_SliderValueChange(float value);

    // The integer part of value x 100, then "%".
    static std::string PercentText(float value);

    engine::Handle<engine::Node> MainMenuPanel, UpgradesPanel, MapPanel, AudioSettingPanel;
    engine::Handle<engine::ui::Button> Menu_BTN, Upgrades_BTN, Map_BTN, Setting_BTN;
    engine::Handle<engine::ui::Button> GameStart_BTN, Character_BTN, GameSetting_BTN, Exit_BTN;
    engine::Handle<engine::ui::Text> AdventurePointsText;
    engine::Handle<engine::ui::Slider> Stremgth_Slider, Attack_Slider, Stamina_Slider;
    engine::Handle<engine::ui::Button> Stremgth_BTN, Attack_BTN, Stamina_BTN;
    engine::Handle<engine::ui::Text> Stremgth_Text, Attack_Text, Stamina_Text;
    engine::Handle<engine::ui::Slider> Background_Slider, SFX_Slider;
    engine::Handle<engine::ui::Text> Background_Value, SFX_Value;
    engine::Handle<engine::ui::Button> Low_BTN, Medium_BTN, Hight_BTN;

    bool showExit = false;

private:
    void BindButtons();
    void BuyUpgrade(void (PlayerDataManager::*buy)());
    void SelectQuality(engine::QualityLevel level);
    void ShowQuality(engine::QualityLevel level);
    const engine::Handle<engine::ui::Button>& QualityButton(engine::QualityLevel level) const;
};
