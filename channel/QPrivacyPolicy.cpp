/*
 * Leads from the privacy scene into the game and wires the scene's buttons. Start loads the game
 * scene at once, without looking at the stored consent; agreeing stores the consent first and then
 * loads the same scene. Quitting and the native policy page go through AdShow.
 */
#include "channel/QPrivacyPolicy.h"

#include "channel/AdShow.h"
#include "channel/QPPDetails.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"

SW_REGISTER_COMPONENT(QPrivacyPolicy, engine::Field("view", &QPrivacyPolicy::view),
                      engine::Field("agreeBtn", &QPrivacyPolicy::agreeBtn),
                      engine::Field("exitBtn", &QPrivacyPolicy::exitBtn),
                      engine::Field("policyBtn", &QPrivacyPolicy::policyBtn),
                      engine::Field("details", &QPrivacyPolicy::details));

void QPrivacyPolicy::OnCreate() {
    if (engine::ui::Button* b = agreeBtn.Get()) b->onClick.Subscribe([this] { onEnter(); }, this);
    if (engine::ui::Button* b = exitBtn.Get()) b->onClick.Subscribe([this] { onExit(); }, this);
    if (engine::ui::Button* b = policyBtn.Get()) {
        b->onClick.Subscribe(
            [this] {
                // With a linked panel the policy is shown inside the scene; without one the native
                // page takes its place.
                if (QPPDetails* d = details.Get()) {
                    d->show();
                } else {
                    showPP();
                }
            },
            this);
    }
}

void QPrivacyPolicy::Start() {
    openGame();
}

void QPrivacyPolicy::openGame() {
    engine::Log::Info("加载场景111");
    // The index is a position in the scene list, so reordering that list changes what both Start
    // and onEnter open.
    engine::Engine::Current().scenes.LoadScene(1);
}

void QPrivacyPolicy::showPPScene() {
    engine::Engine::Current().scenes.LoadScene("QPrivacyPolicy");
}

void QPrivacyPolicy::showPP() {
    AdShow::AdYscl();
}

void QPrivacyPolicy::onExit() {
    AdShow::AdQuit();
}

void QPrivacyPolicy::onEnter() {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.SetString(ConsentKey, ConsentValue);
    // Saved before the scene change is requested, so the consent does not wait for a later save.
    prefs.Save();
    openGame();
}
