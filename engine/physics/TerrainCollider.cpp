#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeSizes.h"

namespace engine {

SW_REGISTER_COMPONENT_WITH_BASE(TerrainCollider, Collider);

namespace {

// Bullet reads the heights in place; the shape keeps its own copy so the
// terrain may replace its field at any time.
struct HeightSamples {
    std::vector<float> heights;
};

class HeightfieldShape : private HeightSamples, public btHeightfieldTerrainShape {
public:
    HeightfieldShape(const HeightField& field, float low, float high)
        : HeightSamples{field.heights},
          btHeightfieldTerrainShape(field.samplesX, field.samplesZ, heights.data(), low, high, 1, false) {}
};

// Keeps a flat field from having a bounding box without thickness.
constexpr float MinThickness = 0.01f;

}  // namespace

std::shared_ptr<btCollisionShape> TerrainCollider::BuildShape(const glm::vec3& scale, detail::ShapeCache&) {
    Terrain* t = GetComponent<Terrain>();
    terrain = t;
    if (!t) {
        Log::Warning("TerrainCollider on " + NodePath(GetNode()) + " has no Terrain on its node");
        return nullptr;
    }
    const HeightField& field = t->Field();  // builds the field on first use, which bumps the version
    builtVersion = t->Version();
    if (field.samplesX < 2 || field.samplesZ < 2 ||
        field.heights.size() != static_cast<size_t>(field.samplesX) * field.samplesZ) {
        Log::Warning("TerrainCollider on " + NodePath(GetNode()) +
                     ": the height field is empty or malformed");
        return nullptr;
    }
    float low = field.MinHeight() - MinThickness;
    float high = field.MaxHeight() + MinThickness;
    // Bullet centres the field on its bounds; sample 0, 0 sits at the node.
    offset = glm::vec3(field.Width() * 0.5f, (low + high) * 0.5f, field.Depth() * 0.5f);
    auto shape = std::make_unique<HeightfieldShape>(field, low, high);
    glm::vec3 s = detail::ScaleAbs(scale);
    shape->setLocalScaling(btVector3(field.cellSize * s.x, s.y, field.cellSize * s.z));
    return shape;
}

bool TerrainCollider::ShapeSettingsChanged() const {
    if (Terrain* t = terrain.Get()) return t->Version() != builtVersion;
    return false;
}

}  // namespace engine
