/*
 * Chooses one language per process and pushes it to the localized components. OnCreate of the
 * first manager reads the device language, keeps its node across loads and subscribes to them;
 * each load then runs loadedEve and ChangLanguge. The language and the loaded flag are static, so
 * all managers share them.
 */
#include "localization/LanguageManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DeviceLocale.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "localization/LanguageImageComponent.h"
#include "localization/LanguageTextComponent.h"

SW_REGISTER_COMPONENT(LanguageManager);

std::string LanguageManager::DeviceLanguage() {
    const engine::Engine* e = engine::Engine::CurrentOrNull();
    // Without an engine or a registered locale the result is an empty string.
    const engine::DeviceLocale* locale = e ? e->Find<engine::DeviceLocale>() : nullptr;
    return locale ? locale->language : std::string();
}

void LanguageManager::ResetForTests() {
    mLanguage = Language::English;
    isLoad = false;
}

void LanguageManager::OnCreate() {
    engine::Engine& e = engine::Engine::Current();
    // A later manager removes its whole node and must return before subscribing, or each load
    // would apply the language once more.
    if (isLoad) {
        e.world.Destroy(&GetNode());
        return;
    }
    isLoad = true;
    e.world.KeepAcrossLoads(&GetNode());
    mLanguage = IsChineseLanguageCode(DeviceLanguage()) ? Language::Chinese : Language::English;
    e.scenes.sceneLoaded.Subscribe([this](const std::string& scene) { loadedEve(scene); }, this);
}

void LanguageManager::loadedEve(const std::string& /*scene*/) {
    ChangLanguge();
}

void LanguageManager::ChangLanguge() {
    engine::Log::Info(std::string(LanguageName(mLanguage)) + "=======================");
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    for (LanguageImageComponent* image : e->world.FindComponents<LanguageImageComponent>(true))
        image->ChangLanguage(mLanguage);
    for (LanguageTextComponent* text : e->world.FindComponents<LanguageTextComponent>(true))
        text->ChangLanguage(mLanguage);
}
