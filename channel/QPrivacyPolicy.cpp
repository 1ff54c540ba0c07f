#include "channel/QPrivacyPolicy.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void QPrivacyPolicy::openGame() {
    engine::Log::Info("加载场景111");
    engine::Engine::Current().scenes.LoadScene(1);
}

void QPrivacyPolicy::showPPScene() {
    engine::Engine::Current().scenes.LoadScene("QPrivacyPolicy");
}
