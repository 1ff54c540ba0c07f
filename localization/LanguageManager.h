#pragma once
// The current language of the process, set once from the device language by
// the first manager (the one in the first scene); later managers remove
// themselves. After every scene load it applies the language to every
// localized text and image.
#include <string>

#include "engine/core/Component.h"
#include "localization/Language.h"

class LanguageManager : public engine::Component {
public:
    static inline Language mLanguage = Language::English;
    static inline bool isLoad = false;

    // Applies the current language to every loaded image, then every loaded text.
    static void ChangLanguge();
    void loadedEve(const std::string& scene);

    void OnCreate() override;

    // The device language as the platform reports it ("zh-TW", "ja"); tests set it.
    static std::string DeviceLanguage();
    // Back to the state before any manager (for tests).
    static void ResetForTests();
};
