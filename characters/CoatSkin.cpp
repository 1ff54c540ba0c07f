/*
 * Reads the stored coat id once at start and multiplies its tint into the materials of the model's
 * parts. Ids from RareCoatBase up index the rare list after the base is subtracted, so 102 takes
 * rareCoats[2]; lower ids index the ordinary list.
 */
#include "characters/CoatSkin.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"

SW_REGISTER_COMPONENT(CoatSkin, engine::Field("coats", &CoatSkin::coats),
                      engine::Field("rareCoats", &CoatSkin::rareCoats));

namespace {

const glm::vec4* TintOf(const std::vector<glm::vec4>& tints, int index) {
    if (index < 0 || index >= static_cast<int>(tints.size())) return nullptr;
    return &tints[static_cast<size_t>(index)];
}

}  // namespace

void CoatSkin::Start() {
    const int id = engine::Prefs().GetInt(CurrentSkinKey, 0);
    const glm::vec4* tint = id >= RareCoatBase ? TintOf(rareCoats, id - RareCoatBase) : TintOf(coats, id);
    if (!tint) {
        engine::Log::Warning("CoatSkin: no coat " + std::to_string(id) + ", keeping the natural one");
        return;
    }
    worn = id;
    // The tint multiplies the colour already there, so running this twice would tint twice.
    for (engine::MeshRenderer* part : engine::FindComponentsInChildren<engine::MeshRenderer>(GetNode(), true))
        part->material.color *= *tint;
}
