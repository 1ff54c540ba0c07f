/*
 * Switches a panel between shown and hidden through its CanvasGroup and plays the shared click
 * sound; a panel without the group, or a game without the audio manager, is left alone.
 */
#include "views/APanelViewBase.h"

#include "audio/AudioManager.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/CanvasGroup.h"

void APanelViewBase::OnEnter() {
    // Runs before the alpha is raised, so an override has sized the panel by the time it shows.
    SetSize();
    if (auto* group = GetComponent<engine::ui::CanvasGroup>()) {
        group->alpha = 1.0f;
        group->blocksRaycasts = true;
    }
}

void APanelViewBase::OnExit() {
    if (auto* group = GetComponent<engine::ui::CanvasGroup>()) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
}

void APanelViewBase::PlayerOnClickAudio() {
    if (AudioManager* audio = audioManager()) audio->PlaySFX("Button-Sound");
}
