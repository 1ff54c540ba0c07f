/*
 * Connects the HUD's controls to the player, the input manager and the panel managers. OnCreate
 * registers for messages and looks the controls up, Start then subscribes handlers to them, and
 * OnDestroy removes the registration. Messages set the bars and texts and show or hide the context
 * buttons, while presses go straight to the handlers. Holding eat or drink just sets a flag on the
 * press; Update does the timed work while that flag stands, and also refills the teleport button
 * and ticks the roar cooldown. Controls and managers are null-checked before use, so a template
 * lacking some of them still works.
 */
#include "views/GamaPanelView.h"

#include "app/base/GameFacade.h"
#include "audio/AudioManager.h"
#include "channel/AdShow.h"
#include "characters/PlayerManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/GameManager.h"
#include "game/InputManager.h"
#include "player_data/PlayerDataManager.h"
#include "shell/SidebarPanel.h"
#include "shell/UIManagerQ.h"
#include "views/UIManager.h"

SW_REGISTER_COMPONENT(GamaPanelView);

namespace {

float FrameTime() {
    return engine::Engine::Current().time.DeltaTime();
}

void SetTimeScale(float scale) {
    engine::Engine::Current().time.SetTimeScale(scale);
}

// Accepts null, so the setters below can pass on a control that the template lacks.
void Show(engine::Node* node, bool state) {
    if (node) node->SetActive(state);
}

}  // namespace

// The one list used both to register and to remove, which keeps the two in step. A new name needs
// an entry here and a branch in OnMessage.
std::vector<std::string> GamaPanelView::MessageList() const {
    return {GamaPanelViewNotiConst::PlayerMeetFood,    GamaPanelViewNotiConst::PlayerMeetWater,
            GamaPanelViewNotiConst::PlayerLostTarger,  GamaPanelViewNotiConst::SetSliderValue,
            GamaPanelViewNotiConst::SetRaycastBgState, GamaPanelViewNotiConst::SetEmpiricalText};
}

// Looks up a path from the panel's own node. A missing node or component gives an empty handle
// rather than an error, so a mistyped path shows up only as a control that does nothing.
template <class T>
engine::Handle<T> GamaPanelView::Find(const char* path) const {
    engine::Node* node = GetNode().Find(path);
    // A Node is not a component, so this branch must be chosen at compile time to keep
    // GetComponent from being instantiated for it.
    if constexpr (std::is_same_v<T, engine::Node>) {
        return engine::Handle<T>(node);
    } else {
        return engine::Handle<T>(node ? node->GetComponent<T>() : nullptr);
    }
}

void GamaPanelView::OnCreate() {
    // Removed first, so a second creation never doubles the registration.
    RemoveMessage(this, MessageList());
    RegisterMessage(this, MessageList());
    HP_Slider = Find<Slider>("Attribute/HP_Slider");
    Stamina_Slider = Find<Slider>("Attribute/Stamina_Slider");
    VP_Slider = Find<Slider>("Attribute/VP_Slider");
    Thirsty_Slider = Find<Slider>("Attribute/Thirsty_Slider");
    Empirical_Slider = Find<Slider>("Empirical_Slider");
    LeveText = Find<engine::ui::Text>("Empirical_Slider/LeveText");
    EmpiricalText = Find<engine::ui::Text>("Empirical_Slider/EmpiricalText");
    JoyStickTouch = Find<engine::Node>("JoyStick/JoyStickTouch");
    etcJoystick = Find<engine::ui::EasyJoystick>("EasyJoystick");
    Attack_BTN = Find<Button>("Skill/Attack_BTN");
    Through_BTN = Find<Button>("Skill/Through_BTN");
    Jump_BTN = Find<Button>("Skill/Jump_BTN");
    Unknow_BTN = Find<Button>("Skill/Unknow_BTN");
    Pickup_BTN = Find<Button>("Skill/Pickup_BTN");
    Discard_BTN = Find<Button>("Skill/Discard_BTN");
    Eat_Slider = Find<Slider>("Skill/Eat_Slider");
    Eat_BTN = Find<engine::Node>("Skill/Eat_Slider/Eat_BTN");
    Drinking_BTN = Find<engine::Node>("Skill/Drinking_BTN");
    RayCastBg = Find<engine::Node>("RayCastBg");
    Exit_BTN = Find<Button>("Exit_BTN");
    DY_BTN = Find<Button>("DY_BTN");
}

void GamaPanelView::Start() {
    // The context buttons start hidden, whatever the template says; messages bring them up later.
    ButtonStateInit();
    // Taking the handler as a member pointer lets one lambda serve all the plain buttons; an empty
    // handle is skipped.
    auto bind = [this](const engine::Handle<Button>& button, void (GamaPanelView::*handler)()) {
        if (Button* b = button.Get()) b->onClick.Subscribe([this, handler] { (this->*handler)(); }, this);
    };
    bind(Jump_BTN, &GamaPanelView::Jump_BTNOnClick);
    bind(Attack_BTN, &GamaPanelView::Attack_BTNOnClick);
    bind(Through_BTN, &GamaPanelView::Through_BTNOnClick);
    bind(Unknow_BTN, &GamaPanelView::Unknow_BTNOnClick);
    bind(Pickup_BTN, &GamaPanelView::Pickup_BTNBTNOnClick);
    bind(Discard_BTN, &GamaPanelView::Discard_BTNOnClick);
    bind(Exit_BTN, &GamaPanelView::Exit_BTNOnClick);
    bind(DY_BTN, &GamaPanelView::DY_BTNOnClick);
    using engine::ui::EventTriggerType;
    // Eat and drink act for as long as they are held, so they need the press and the release
    // separately, which a click can't give.
    AddTriggerEvent(Eat_BTN.Get(), EventTriggerType::PointerDown, [this] { Eat_BTNOnPointerDown(); });
    AddTriggerEvent(Eat_BTN.Get(), EventTriggerType::PointerUp, [this] { Eat_BTNOnPointerUp(); });
    AddTriggerEvent(Drinking_BTN.Get(), EventTriggerType::PointerDown,
                    [this] { Drinking_BTNOnPointerDown(); });
    AddTriggerEvent(Drinking_BTN.Get(), EventTriggerType::PointerUp, [this] { Drinking_BTNPointerUp(); });
    if (auto* stick = etcJoystick.Get()) {
        stick->onMove.Subscribe([this](glm::vec2 move) { ETJoystickMoveHandler(move); }, this);
        stick->onMoveEnd.Subscribe([this] { ETJoystickEndHandler(); }, this);
    }
    // Relies on the handle OnCreate filled, as do the bindings above.
    roarCooldown.Bind(Unknow_BTN.Get());
    AdShow::ReqOperate(2);
}

void GamaPanelView::OnDestroy() {
    RemoveMessage(this, MessageList());
}

void GamaPanelView::Update() {
    const float dt = FrameTime();
    if (isPaserDrinkingBtn) {
        // Adds 10 per second of frame time, so holding for half a second gives 5 whatever the
        // frame rate.
        if (PlayerDataManager* data = playerDataManager()) data->AddVP(dt * 10.0f);
    }
    if (isPaserEatBtn) {
        if (Slider* slider = Eat_Slider.Get()) {
            // The slider itself is the meal's timer: it rises by one per second of frame time, so
            // from 0 it passes 0.99 after about a second.
            slider->SetValue(slider->Value() + dt);
            // The threshold lies just under 1, so the meal also completes if the value stops at 1
            // or falls short of it by rounding.
            if (slider->Value() > 0.99f) {
                slider->SetValue(0.0f);
                // Cleared while the finger may still be down, so one hold eats one meal; another
                // needs a new press. The context buttons are hidden before the player is told the
                // meal is finished.
                isPaserEatBtn = false;
                ButtonStateInit();
                if (PlayerManager* player = playerManager()) player->PlayerEatDown();
            }
        }
    }
    roarCooldown.Tick(dt);
    // The teleport cooldown is kept in the button image's fill. It grows by 0.08 per second, so
    // from 0 it passes 0.98 after about 12.25 seconds, then snaps to full and the button is ready
    // again.
    if (!isClcikThrough_BTN) {
        if (auto* image = Through_BTN ? Through_BTN->GetNode().GetComponent<engine::ui::Image>() : nullptr) {
            image->SetFillAmount(image->FillAmount() + dt * 0.08f);
            if (image->FillAmount() > 0.98f) {
                image->SetFillAmount(1.0f);
                isClcikThrough_BTN = true;
            }
        }
    }
}

void GamaPanelView::OnMessage(Framework::IMessage& message) {
    const std::string& name = message.Name();
    if (name.empty()) return;
    // The body is optional; null here makes the branches that need one do nothing. Those branches
    // also drop a body whose parts have the wrong type.
    const Framework::MessageValue* body = message.Body() ? &*message.Body() : nullptr;
    if (name == GamaPanelViewNotiConst::PlayerMeetFood) {
        // Food offers two choices at once, carrying it off or eating it on the spot.
        SetPickup_BTNState(true);
        SetEat_SliderState(true);
    } else if (name == GamaPanelViewNotiConst::PlayerMeetWater) {
        SetDrinking_BTNState(true);
    } else if (name == GamaPanelViewNotiConst::PlayerLostTarger) {
        // Takes back what both kinds of meeting showed. The discard button is left as it is,
        // because food already picked up doesn't depend on what is in front of the player.
        SetPickup_BTNState(false);
        SetEat_SliderState(false);
        SetDrinking_BTNState(false);
    } else if (name == GamaPanelViewNotiConst::SetSliderValue) {
        // Expects a name and a number, in that order, such as "HP" and 0.5; longer arrays are
        // accepted and the rest is ignored.
        const auto* items = body ? body->AsArray() : nullptr;
        if (!items || items->size() < 2) return;
        const std::string* slider = (*items)[0].AsText();
        const float* value = (*items)[1].AsFloat();
        if (slider && value) SetSliderValue(*slider, *value);
    } else if (name == GamaPanelViewNotiConst::SetRaycastBgState) {
        if (const bool* state = body ? body->AsFlag() : nullptr) SetRaycastBgState(*state);
    } else if (name == GamaPanelViewNotiConst::SetEmpiricalText) {
        const auto* items = body ? body->AsArray() : nullptr;
        if (!items || items->size() < 2) return;
        const std::string* level = (*items)[0].AsText();
        const std::string* experience = (*items)[1].AsText();
        // Both texts are checked before either is written, so the level and the experience never
        // come from different messages.
        if (!level || !experience) return;
        if (auto* t = LeveText.Get()) t->SetText(*level);
        if (auto* t = EmpiricalText.Get()) t->SetText(*experience);
    }
}

// Finds the bar by the short name used in messages, which isn't the member's name: "HP" stands for
// HP_Slider. An unknown name changes nothing, and the value is passed on without a range check
// here.
void GamaPanelView::SetSliderValue(const std::string& sliderName, float value) {
    const std::pair<const char*, const engine::Handle<Slider>*> sliders[] = {
        {"HP", &HP_Slider},           {"Stamina", &Stamina_Slider},     {"VP", &VP_Slider},
        {"Thirsty", &Thirsty_Slider}, {"Empirical", &Empirical_Slider}, {"Eat", &Eat_Slider}};
    for (const auto& [name, slider] : sliders) {
        if (sliderName != name) continue;
        if (Slider* s = slider->Get()) s->SetValue(value);
        return;
    }
}

void GamaPanelView::SetRaycastBgState(bool state) {
    Show(RayCastBg.Get(), state);
}

void GamaPanelView::SetPickup_BTNState(bool state) {
    Show(Pickup_BTN ? &Pickup_BTN->GetNode() : nullptr, state);
}

void GamaPanelView::SetDiscard_BTNState(bool state) {
    Show(Discard_BTN ? &Discard_BTN->GetNode() : nullptr, state);
}

void GamaPanelView::SetEat_SliderState(bool state) {
    Show(Eat_Slider ? &Eat_Slider->GetNode() : nullptr, state);
}

void GamaPanelView::SetDrinking_BTNState(bool state) {
    Show(Drinking_BTN.Get(), state);
}

// Hides the four controls that depend on the situation; attack, jump, roar and teleport are not
// touched. Besides Start, a finished meal calls this.
void GamaPanelView::ButtonStateInit() {
    SetPickup_BTNState(false);
    SetDiscard_BTNState(false);
    SetEat_SliderState(false);
    SetDrinking_BTNState(false);
}

// Needs an EventTrigger already on the node; it is not added here, and its absence is logged
// because the control would otherwise be silently dead.
void GamaPanelView::AddTriggerEvent(engine::Node* node, engine::ui::EventTriggerType kind,
                                    const std::function<void()>& handler) {
    if (!node) return;
    auto* trigger = node->GetComponent<engine::ui::EventTrigger>();
    if (!trigger) {
        engine::Log::Warning("HUD: " + node->Name() + " has no pointer-event component");
        return;
    }
    // The handler is captured by copy, since the reference parameter may name a temporary that is
    // gone by the time the event fires.
    trigger->AddListener(kind, [handler](engine::ui::PointerEventData&) { handler(); });
}

void GamaPanelView::Jump_BTNOnClick() {
    AdShow::AdInGame();
    if (PlayerManager* player = playerManager()) player->PlayerJump();
}

void GamaPanelView::Attack_BTNOnClick() {
    AdShow::AdInGame();
    if (PlayerManager* player = playerManager()) player->PlayerAttack();
}

void GamaPanelView::Through_BTNOnClick() {
    // A press during the refill ends here, before the sound and the move.
    if (!isClcikThrough_BTN) return;
    AdShow::AdInGame();
    if (AudioManager* audio = audioManager()) audio->PlaySFX("Portal-Sound");
    // The flag and the fill are reset together: the flag blocks further presses and lets Update
    // refill the image, which must start from 0 for the full wait.
    isClcikThrough_BTN = false;
    if (auto* image = Through_BTN ? Through_BTN->GetNode().GetComponent<engine::ui::Image>() : nullptr)
        image->SetFillAmount(0.0f);
    if (GameManager* game = gameManager()) game->PlayerRandomPosition();
}

// The roar: gentle animals around flee; the button rests a while after each one.
void GamaPanelView::Unknow_BTNOnClick() {
    AdShow::AdInGame();
    if (!roarCooldown.Ready()) return;
    PlayerManager* player = playerManager();
    // The cooldown starts only when PlayerRoar reports success, so a roar that was refused, or one
    // with no player, costs no waiting time.
    if (player && player->PlayerRoar()) roarCooldown.Start();
}

void GamaPanelView::Pickup_BTNBTNOnClick() {
    AdShow::AdInGame();
    if (AudioManager* audio = audioManager()) audio->PlaySFX("Player-Food-Pickup");
    if (PlayerManager* player = playerManager()) player->PlayerPickup();
    // Swaps the offers for food on the ground for the one for food being carried. The next
    // PlayerLostTarger message leaves the discard button up.
    SetPickup_BTNState(false);
    SetEat_SliderState(false);
    SetDiscard_BTNState(true);
}

void GamaPanelView::Discard_BTNOnClick() {
    AdShow::AdInGame();
    if (AudioManager* audio = audioManager()) audio->PlaySFX("Player-Food-Drop");
    if (PlayerManager* player = playerManager()) player->PlayeuDiscard();
    // Pickup is not offered again here; it comes back with the next PlayerMeetFood message.
    SetDiscard_BTNState(false);
}

void GamaPanelView::Exit_BTNOnClick() {
    AdShow::AdPause();
    PlayerOnClickAudio();
    // Stops game time while the pause panel is up. This view doesn't set the scale back, so
    // whatever closes the panel has to.
    SetTimeScale(0.0f);
    if (UIManager* ui = uiManager()) ui->PushPanel("PausePanelView", "PausePanelView");
}

void GamaPanelView::DY_BTNOnClick() {
    PlayerOnClickAudio();
    SetTimeScale(0.0f);
    // Stops time like the pause button, but the side bar is opened through UIManagerQ and not
    // through the UIManager that holds the pause panel.
    UIManagerQ::Instance().ShowPanel<SidebarPanel>();
}

void GamaPanelView::Eat_BTNOnPointerDown() {
    if (AudioManager* audio = audioManager()) audio->PlaySFX("Eat-Sound");
    if (PlayerManager* player = playerManager()) player->PlayerEating();
    // Only marks the hold; Update moves the slider and ends the meal.
    isPaserEatBtn = true;
}

void GamaPanelView::EndHold() {
    PlayerManager* player = playerManager();
    // A finger that lifts after the predator died leaves it dead.
    if (player && !player->PlayerIsDeath()) player->PlayerIdle();
}

// Letting go early loses the progress: a slider released at 0.6 returns to 0, and the next hold
// starts over.
void GamaPanelView::Eat_BTNOnPointerUp() {
    if (Slider* slider = Eat_Slider.Get()) slider->SetValue(0.0f);
    EndHold();
    isPaserEatBtn = false;
}

void GamaPanelView::Drinking_BTNOnPointerDown() {
    if (AudioManager* audio = audioManager()) audio->PlaySFX("Drink-Sound");
    // Drinking makes the same player call as eating; only the flags tell the two apart for Update.
    if (PlayerManager* player = playerManager()) player->PlayerEating();
    // Ends a meal in progress, so that Update doesn't carry it on while the player drinks.
    isPaserEatBtn = false;
    isPaserDrinkingBtn = true;
}

void GamaPanelView::Drinking_BTNPointerUp() {
    // A meal cut short by the drink press leaves the slider partly filled, so it is emptied here
    // too.
    if (Slider* slider = Eat_Slider.Get()) slider->SetValue(0.0f);
    EndHold();
    isPaserDrinkingBtn = false;
}

void GamaPanelView::ETJoystickMoveHandler(glm::vec2 move) {
    AdShow::AdInGame();
    if (InputManager* input = inputManager()) input->SetValue(move);
}

void GamaPanelView::ETJoystickEndHandler() {
    AdShow::AdInGame();
    // The release is passed on as a zero move; without it, the last direction of the stick would
    // remain the last thing the input manager was told.
    if (InputManager* input = inputManager()) input->SetValue(glm::vec2(0.0f));
}

// Eat and drink are held as nodes already, while the other actions go through their button. Null
// means the template lacks the control or the value is not a known action.
engine::Node* GamaPanelView::ActionNode(HudAction action) const {
    auto nodeOf = [](const engine::Handle<Button>& b) { return b ? &b->GetNode() : nullptr; };
    switch (action) {
        case HudAction::Attack:
            return nodeOf(Attack_BTN);
        case HudAction::Jump:
            return nodeOf(Jump_BTN);
        case HudAction::Teleport:
            return nodeOf(Through_BTN);
        case HudAction::Roar:
            return nodeOf(Unknow_BTN);
        case HudAction::Pickup:
            return nodeOf(Pickup_BTN);
        case HudAction::Drop:
            return nodeOf(Discard_BTN);
        case HudAction::Eat:
            return Eat_BTN.Get();
        case HudAction::Drink:
            return Drinking_BTN.Get();
        case HudAction::Pause:
            return nodeOf(Exit_BTN);
        case HudAction::SideBar:
            return nodeOf(DY_BTN);
    }
    return nullptr;
}

// Calls the touch handlers directly, without looking at whether the control is shown or active; a
// caller that cares can check the node from ActionNode first. An Eat or Drink press needs a
// matching ReleaseAction, or drinking goes on adding and the player isn't put back to idle.
void GamaPanelView::PressAction(HudAction action) {
    switch (action) {
        case HudAction::Attack:
            return Attack_BTNOnClick();
        case HudAction::Jump:
            return Jump_BTNOnClick();
        case HudAction::Teleport:
            return Through_BTNOnClick();
        case HudAction::Roar:
            return Unknow_BTNOnClick();
        case HudAction::Pickup:
            return Pickup_BTNBTNOnClick();
        case HudAction::Drop:
            return Discard_BTNOnClick();
        case HudAction::Eat:
            return Eat_BTNOnPointerDown();
        case HudAction::Drink:
            return Drinking_BTNOnPointerDown();
        case HudAction::Pause:
            return Exit_BTNOnClick();
        case HudAction::SideBar:
            return DY_BTNOnClick();
    }
}

// Only the two holds have a release; for the other actions this does nothing, so a caller may pass
// on every key release.
void GamaPanelView::ReleaseAction(HudAction action) {
    if (action == HudAction::Eat) Eat_BTNOnPointerUp();
    if (action == HudAction::Drink) Drinking_BTNPointerUp();
}
