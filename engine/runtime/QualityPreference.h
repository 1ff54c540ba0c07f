#pragma once
// The quality level kept between runs, in the preference store under "GameQualityValue" (0 Low,
// 1 Medium, 2 High). An absent or unknown value means the default level.
#include <string_view>

#include "engine/render/QualityLevel.h"

namespace engine {

class PreferenceStore;

inline constexpr std::string_view QualityPreferenceKey = "GameQualityValue";

QualityLevel StoredQuality(const PreferenceStore& store);
// Makes the stored level the current one (at start, before the first frame).
void ApplyStoredQuality(const PreferenceStore& store);
// Makes level current, stores it and saves the store at once.
void ChooseQuality(PreferenceStore& store, QualityLevel level);

}  // namespace engine
