/*
 * Looks managers up in the game's facade by name and type, and warns about those not found. The
 * manager accessors go through Find, which may return null, so callers must test the result.
 * MainFacade brackets start-up with BeginRegistration and EndRegistration to keep the warnings
 * quiet, and calls ForgetReported so that the next scene warns anew.
 */
#include "app/base/ManagerAccess.h"

#include <set>
#include <string>

#include "app/base/ConstTables.h"
#include "app/base/GameFacade.h"
#include "audio/AudioManager.h"
#include "characters/PlayerManager.h"
#include "engine/core/Log.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"
#include "game/InputManager.h"
#include "player_data/PlayerDataManager.h"
#include "views/UIManager.h"

namespace {

// Main thread only, as the registry itself.
std::set<std::string, std::less<>> reported;
bool registering = false;

template <class T>
T* Find(const char* name) {
    T* found = GameFacade().GetManager<T>(name);
    if (!found) ManagerAccess::ReportMissing(name);
    return found;
}

}  // namespace

void ManagerAccess::BeginRegistration() {
    // A flag, not a count: a single EndRegistration ends it, however often it was begun.
    registering = true;
}
void ManagerAccess::EndRegistration() {
    registering = false;
}
void ManagerAccess::ForgetReported() {
    reported.clear();
}
void ManagerAccess::ReportMissing(std::string_view name) {
    // A miss during registration is not remembered either, so the same name can still be warned
    // about once registration is over.
    if (registering || reported.contains(name)) return;
    reported.emplace(name);
    engine::Log::Warning("No manager \"" + std::string(name) +
                         "\" in this scene: its callers skip their step");
}

// Each accessor is defined here once its manager class exists.
Framework::Facade& ManagerAccess::facade() const {
    return GameFacade();
}
PlayerManager* ManagerAccess::playerManager() const {
    return Find<PlayerManager>(ManagerName::PlayerManager);
}
GameManager* ManagerAccess::gameManager() const {
    return Find<GameManager>(ManagerName::GameManager);
}
UIManager* ManagerAccess::uiManager() const {
    return Find<UIManager>(ManagerName::UIManager);
}
PlayerDataManager* ManagerAccess::playerDataManager() const {
    return Find<PlayerDataManager>(ManagerName::PlayerDataManager);
}
AudioManager* ManagerAccess::audioManager() const {
    return Find<AudioManager>(ManagerName::AudioManager);
}
InputManager* ManagerAccess::inputManager() const {
    return Find<InputManager>(ManagerName::InputManager);
}
CameraManager* ManagerAccess::cameraManager() const {
    return Find<CameraManager>(ManagerName::CameraManager);
}
