#pragma once
// The HUD of a game: the four vital bars and the experience bar with its texts, the virtual
// joystick, the skill buttons, hold-to-eat and hold-to-drink, the teleport button with its
// cooldown fill, the input-blocking layer of the camera opening, pause and side bar. Touches
// become calls on the player, the input manager and the game flow; the player's reports of food
// and water show the context buttons. The desktop keys reach the same handlers (HudAction).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/EasyJoystick.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "views/APanelViewBase.h"
#include "views/RoarCooldown.h"

struct GamaPanelViewNotiConst {
    static constexpr const char* PlayerMeetFood = "PlayerMeetFood";
    static constexpr const char* PlayerMeetWater = "PlayerMeetWater";
    static constexpr const char* PlayerLostTarger = "PlayerLostTarger";
    static constexpr const char* SetSliderValue = "SetSliderValue";
    static constexpr const char* SetRaycastBgState = "SetRaycastBgState";
    static constexpr const char* SetEmpiricalText = "SetEmpiricalText";
};

// What a key or a gamepad button can do on the HUD: the same as touching that control.
enum class HudAction { Attack, Jump, Teleport, Roar, Pickup, Drop, Eat, Drink, Pause, SideBar };

class GamaPanelView : public APanelViewBase {
public:
    using Slider = engine::ui::Slider;
    using Button = engine::ui::Button;

    engine::Handle<Slider> HP_Slider;
    engine::Handle<Slider> Stamina_Slider;
    engine::Handle<Slider> VP_Slider;
    engine::Handle<Slider> Thirsty_Slider;
    engine::Handle<Slider> Empirical_Slider;
    engine::Handle<engine::ui::Text> LeveText;
    engine::Handle<engine::ui::Text> EmpiricalText;
    engine::Handle<engine::Node> JoyStickTouch;
    engine::Handle<engine::ui::EasyJoystick> etcJoystick;
    engine::Handle<Button> Attack_BTN;
    engine::Handle<Button> Through_BTN;
    engine::Handle<Button> Jump_BTN;
    engine::Handle<Button> Unknow_BTN;
    engine::Handle<Button> Pickup_BTN;
    engine::Handle<Button> Discard_BTN;
    engine::Handle<Slider> Eat_Slider;
    engine::Handle<engine::Node> Eat_BTN;
    engine::Handle<engine::Node> Drinking_BTN;
    engine::Handle<engine::Node> RayCastBg;
    engine::Handle<Button> Exit_BTN;
    engine::Handle<Button> DY_BTN;

    std::vector<std::string> MessageList() const;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnMessage(Framework::IMessage& message) override;

    void SetSliderValue(const std::string& sliderName, float value);
    void SetRaycastBgState(bool state);
    void SetPickup_BTNState(bool state);
    void SetDiscard_BTNState(bool state);
    void SetEat_SliderState(bool state);
    void SetDrinking_BTNState(bool state);
    void ButtonStateInit();
    void AddTriggerEvent(engine::Node* node, engine::ui::EventTriggerType kind,
                         const std::function<void()>& handler);

    void Jump_BTNOnClick();
    void Attack_BTNOnClick();
    void Through_BTNOnClick();
    void Unknow_BTNOnClick();
    void Pickup_BTNBTNOnClick();
    void Discard_BTNOnClick();
    void Exit_BTNOnClick();
    void DY_BTNOnClick();
    void Eat_BTNOnPointerDown();
    void Eat_BTNOnPointerUp();
    void Drinking_BTNOnPointerDown();
    void Drinking_BTNPointerUp();
    void ETJoystickMoveHandler(glm::vec2 move);
    void ETJoystickEndHandler();

    bool IsEating() const { return isPaserEatBtn; }
    bool IsDrinking() const { return isPaserDrinkingBtn; }
    bool ThroughReady() const { return isClcikThrough_BTN; }
    const RoarCooldown& Roar() const { return roarCooldown; }

    // The control of an action (a button's node, or the eat and drink hold nodes), or nullptr.
    engine::Node* ActionNode(HudAction action) const;
    // A press and a release as a touch gives them: clicks act on the press, holds on both.
    void PressAction(HudAction action);
    void ReleaseAction(HudAction action);

private:
    template <class T>
    engine::Handle<T> Find(const char* path) const;
    // The release of eat or drink: the predator back to idle, unless it is dead.
    void EndHold();

    bool isPaserEatBtn = false;
    bool isPaserDrinkingBtn = false;
    bool isClcikThrough_BTN = true;
    RoarCooldown roarCooldown;
};
