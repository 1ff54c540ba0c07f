#include "shell/LevelRun.h"

#include "channel/AdShow.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/BrawnManager.h"
#include "shell/BrawnPanel.h"
#include "shell/UIManagerQ.h"

namespace {

constexpr int LastLevel = 10;

// Spends the brawn of a new start; false (and the brawn panel) when none is left.
bool SpendBrawn() {
    BrawnManager& wallet = BrawnManager::Instance();
    if (wallet.Brawns() <= 0) {
        LevelRun::ShowBrawnPanel();
        return false;
    }
    wallet.SetBrawns(wallet.Brawns() - 1);
    return true;
}

void Load(const char* scene) {
    engine::Engine::Current().scenes.LoadScene(scene);
}

}  // namespace

void LevelRun::Bind(BasePanel& panel, engine::Handle<engine::ui::Button>& button,
                    std::function<void()> operation) {
    panel.OnClick(button, std::move(operation));
}

void LevelRun::SetTimeScale(float value) {
    engine::Engine::Current().time.SetTimeScale(value);
}

void LevelRun::ShowBrawnPanel() {
    UIManagerQ::Instance().ShowPanel<BrawnPanel>();
}

bool LevelRun::Restart() {
    SetTimeScale(1.0f);
    // The time scale is already back at 1 here, even if the start is then refused.
    if (!SpendBrawn()) return false;
    Load("LoadScene");
    AdShow::AdInGame();
    return true;
}

bool LevelRun::Next() {
    SetTimeScale(1.0f);
    if (!SpendBrawn()) return false;
    BrawnManager& wallet = BrawnManager::Instance();
    // The level after the one just won; after the last level the road starts again.
    wallet.tempLevelId += 1;
    if (wallet.tempLevelId > LastLevel) wallet.tempLevelId = 1;
    Load("LoadScene");
    AdShow::AdInGame();
    return true;
}

void LevelRun::GoHome() {
    SetTimeScale(1.0f);
    Load("LoadHomeScene");
    AdShow::AdHome();
}
