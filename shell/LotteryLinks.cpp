/*
 * Gives the reward panels one route to the notice, the video and the stored values. Nothing is
 * kept here: each call goes straight on to UIManagerQ, ClientIdeSystem or the preferences.
 */
#include "shell/LotteryLinks.h"

#include "channel/ClientIdeSystem.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "shell/TipsPanel.h"
#include "shell/UIManagerQ.h"

namespace lottery {

void ShowReward(int kind, int amount, std::function<void()> done) {
    UIManagerQ::Instance().ShowPanel<TipsPanel>();
    if (TipsPanel* tips = UIManagerQ::Instance().GetPanel<TipsPanel>()) {
        tips->UpdateContext(kind, amount, std::move(done));
    } else if (done) {
        // Without the notice the reward must still finish, or a wheel would stay locked.
        done();
    }
}

void ShowItemReward(const std::string& name, std::shared_ptr<const engine::Sprite> picture) {
    UIManagerQ::Instance().ShowPanel<TipsPanel>();
    // No completion is waiting on this notice, so a missing panel needs no fallback.
    if (TipsPanel* tips = UIManagerQ::Instance().GetPanel<TipsPanel>())
        tips->UpdateContext(name, std::move(picture));
}

void RequestVideo(const std::string& placement, std::function<void(bool)> result) {
    // The answer comes back through the callback, so callers must not expect a result when this
    // returns.
    ClientIdeSystem::Control("ADShowVideo", placement, true, BoolCallback(std::move(result)));
}

int StoredInt(const std::string& key, int absent) {
    return engine::Prefs().GetInt(key, absent);
}

void StoreInt(const std::string& key, int value) {
    engine::PreferenceStore& store = engine::Prefs();
    store.SetInt(key, value);
    store.Save();
}

}  // namespace lottery
