/*
 * Reads the stored coat id once at start and tints the mesh renderers of the model with it.
 */
#include "characters/CoatSkin.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"

SW_REGISTER_COMPONENT(CoatSkin, engine::Field("coats", &CoatSkin::coats));

void CoatSkin::Start() {
    const int id = engine::Prefs().GetInt(CurrentSkinKey, 0);
    // With three coats the ids 0 to 2 pass; others leave worn at -1.
    if (id < 0 || id >= static_cast<int>(coats.size())) {
        engine::Log::Warning("CoatSkin: no coat " + std::to_string(id) + ", keeping the natural one");
        return;
    }
    worn = id;
    const glm::vec4 tint = coats[static_cast<size_t>(id)];
    // Multiplying keeps the differences between parts: 0.5 under a tint of 0.8 becomes 0.4.
    for (engine::MeshRenderer* part : GetNode().GetComponentsInChildren<engine::MeshRenderer>(true))
        part->material.color *= tint;
}
