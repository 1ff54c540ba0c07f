/*
 * Loads the terrain colouring from JSON, exposes the component's fields to the registry, and lists
 * the renderer in the global render registry while it is enabled. The mesh itself is not made
 * here.
 */
#include "engine/render/TerrainRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/core/Terrain.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {

// One settable member of TerrainColoring. Exactly one of the two member pointers is set in each
// row, and the null one tells the reader which type to parse.
struct ColoringField {
    const char* key;
    glm::vec3 TerrainColoring::*color;
    float TerrainColoring::*number;
};

}  // namespace

bool ReadSetting(const Json& j, TerrainColoring& out, const SettingContext& ctx) {
    if (!j.is_object()) return false;
    static constexpr ColoringField Fields[] = {
        {"grassColor", &TerrainColoring::grassColor, nullptr},
        {"rockColor", &TerrainColoring::rockColor, nullptr},
        {"sandColor", &TerrainColoring::sandColor, nullptr},
        {"waterHeight", nullptr, &TerrainColoring::waterHeight},
        {"sandBand", nullptr, &TerrainColoring::sandBand},
        {"rockSlope", nullptr, &TerrainColoring::rockSlope},
    };
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const auto& f : Fields) {
            if (key != f.key) continue;
            known = true;
            // The &= does not short-circuit: after one bad value the remaining keys are still
            // read, and the function returns false at the end.
            ok &= f.color ? ReadSetting(value, out.*f.color, ctx) : ReadSetting(value, out.*f.number, ctx);
        }
        // An unknown key only warns; it does not make the result false.
        if (!known) ctx.Warn("unknown terrain colouring key \"" + key + "\"");
    }
    return ok;
}

SW_REGISTER_COMPONENT(TerrainRenderer, Field("coloring", &TerrainRenderer::coloring),
                      Field("castShadows", &TerrainRenderer::castShadows),
                      Field("receiveShadows", &TerrainRenderer::receiveShadows));

Terrain* TerrainRenderer::GetTerrain() const {
    return GetComponent<Terrain>();
}

void TerrainRenderer::OnEnable() {
    RenderRegistry::Global().terrains.Add(this);
}
void TerrainRenderer::OnDisable() {
    RenderRegistry::Global().terrains.Remove(this);
}
TerrainRenderer::~TerrainRenderer() {
    // The registry is given a bare pointer, so it is taken out here too, even if OnDisable has
    // already done so.
    RenderRegistry::Global().terrains.Remove(this);
}

}  // namespace engine
