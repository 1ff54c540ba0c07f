#pragma once
// Terrain: a height field placed at its node (the node's position is the
// field's corner at sample 0, 0). The renderer draws it and a terrain collider
// gives it a physics shape; both read the same field. Settings either generate
// the field (shape) or load it from a JSON resource ({"samplesX", "samplesZ",
// "cellSize", "heights": [...]}).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/HeightField.h"
#include "engine/core/Settings.h"

namespace engine {

bool ReadSetting(const Json& j, TerrainShape& out, const SettingContext& ctx);

class Terrain : public Component {
public:
    TerrainShape shape;
    std::string heightsResource;  // optional resource path of stored heights

    // Built on first use from the settings.
    const HeightField& Field();
    void SetField(HeightField field);
    // World height of the ground under a world x/z point.
    float SampleHeight(const glm::vec3& worldPosition);
    // Bumped whenever the field changes.
    uint64_t Version() const { return version; }

    void OnCreate() override { Field(); }

private:
    std::unique_ptr<HeightField> field;
    uint64_t version = 0;
};

}  // namespace engine

namespace engine {

// Puts its node on the ground of the scene's terrain when it is created:
// authoring trees, rocks and props needs only their x and z.
class TerrainSnap : public Component {
public:
    float heightOffset = 0.0f;
    void OnCreate() override;
};

}  // namespace engine
