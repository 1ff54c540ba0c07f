/*
 * Moves the quality level between the preference store and the engine's current setting.
 */
#include "engine/runtime/QualityPreference.h"

#include "engine/prefs/PreferenceStore.h"

namespace engine {

QualityLevel StoredQuality(const PreferenceStore& store) {
    constexpr int Absent = -1;
    return QualityFromInt(store.GetInt(QualityPreferenceKey, Absent));
}

void ApplyStoredQuality(const PreferenceStore& store) {
    SetQuality(StoredQuality(store));
}

void ChooseQuality(PreferenceStore& store, QualityLevel level) {
    SetQuality(level);
    // Reads the level back after SetQuality, so the store gets the one actually in force.
    store.SetInt(QualityPreferenceKey, static_cast<int>(CurrentQuality()));
    store.Save();
}

}  // namespace engine
