#include "shell/SignInStore.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "shell/SignPanel.h"

namespace signin {
namespace {

constexpr int Days = 7;
constexpr int Signed = 2;

void Warn(const std::string& key, int stored, int mended) {
    engine::Log::Warning("sign-in: the stored \"" + key + "\" (" + std::to_string(stored) +
                         ") is outside its range; set to " + std::to_string(mended));
}

}  // namespace

void MendStoredState() {
    engine::PreferenceStore& store = engine::Prefs();
    bool changed = false;
    int signedDays = 0;
    for (int i = 0; i < Days; ++i) {
        const std::string key = std::string(SignPanel::RecordKey) + std::to_string(i);
        const int mark = store.GetInt(key, 0);
        if (mark < 0 || mark > Signed) {
            Warn(key, mark, 0);
            store.SetInt(key, 0);
            changed = true;
        }
        signedDays += mark == Signed ? 1 : 0;
    }
    // The count only ever grows by one a day within a cycle; below 0 the cycle would never start
    // again, so it takes what the marks say.
    const int count = store.GetInt(SignPanel::CountKey, 0);
    if (count < 0 || count > Days) {
        Warn(SignPanel::CountKey, count, signedDays);
        store.SetInt(SignPanel::CountKey, signedDays);
        changed = true;
    }
    if (changed) store.Save();
}

}  // namespace signin
