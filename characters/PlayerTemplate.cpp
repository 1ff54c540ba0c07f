/*
 * Instantiates the player template and records a failure in the caller's flag; a load that finds
 * nothing and a build that yields nothing both end in the same log line.
 */
#include "characters/PlayerTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"

engine::Node* BuildPlayerFromTemplate(bool& failedBefore) {
    if (failedBefore) return nullptr;
    engine::Engine& e = engine::Engine::Current();
    engine::Node* built = nullptr;
    if (auto source = e.resources.LoadTemplate("Prefab/Player")) built = engine::Instantiate(*source);
    if (!built) {
        failedBefore = true;
        engine::Log::Error(
            "No \"Player\" in the scene and no template \"Prefab/Player\" that builds; "
            "the game goes on without the predator");
    }
    return built;
}
