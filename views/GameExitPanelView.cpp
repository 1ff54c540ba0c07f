/*
 * Plays the click sound, sets game time back to normal speed and calls AdShow::AdQuit.
 */
#include "views/GameExitPanelView.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

SW_REGISTER_COMPONENT(GameExitPanelView);

void GameExitPanelView::Enter_BTNOnClick() {
    PlayerOnClickAudio();
    engine::Engine::Current().time.SetTimeScale(1.0f);
    AdShow::AdQuit();
}
