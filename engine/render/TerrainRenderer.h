#pragma once
// TerrainRenderer: draws the Terrain component of its node. The mesh is built
// from the height field when first drawn and again whenever the field or the
// colouring changes.
#include "engine/core/Component.h"
#include "engine/core/Settings.h"
#include "engine/render/TerrainMesh.h"

namespace engine {

class Terrain;

// "coloring": {"grassColor", "rockColor", "sandColor", "waterHeight", "sandBand", "rockSlope"}.
bool ReadSetting(const Json& j, TerrainColoring& out, const SettingContext& ctx);

class TerrainRenderer : public Component {
public:
    TerrainColoring coloring;
    bool castShadows = false;  // hills seldom shade the play area; saves a large shadow draw
    bool receiveShadows = true;

    // The terrain on this node, or nullptr.
    Terrain* GetTerrain() const;

    void OnEnable() override;
    void OnDisable() override;
    ~TerrainRenderer() override;
};

}  // namespace engine
