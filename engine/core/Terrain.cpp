/*
 * Supplies the terrain's height field and the ground heights read from it. Field() builds the
 * field on its first call, from the stored heights if a resource is named and valid, otherwise
 * from the shape, and then returns the same object until SetField replaces it. Both ways of
 * setting the field raise the version. SampleHeight goes through Field(), so a TerrainSnap gets a
 * height even if it is created before the terrain has built its field.
 */
#include "engine/core/Terrain.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

// "shape": {"samples", "cellSize", "heightScale", "featureSize", "octaves", "seed"}; missing keys keep
// defaults.
bool ReadSetting(const Json& j, TerrainShape& out, const SettingContext& ctx) {
    if (!j.is_object()) return false;
    // The &= operator evaluates its right side regardless, so one bad key makes the result false
    // but the keys after it are still read.
    bool ok = true;
    if (j.contains("samples")) ok &= ReadSetting(j["samples"], out.samples, ctx);
    if (j.contains("cellSize")) ok &= ReadSetting(j["cellSize"], out.cellSize, ctx);
    if (j.contains("heightScale")) ok &= ReadSetting(j["heightScale"], out.heightScale, ctx);
    if (j.contains("featureSize")) ok &= ReadSetting(j["featureSize"], out.featureSize, ctx);
    if (j.contains("octaves")) ok &= ReadSetting(j["octaves"], out.octaves, ctx);
    // The noise turns positions divided by these into integers.
    const TerrainShape defaults;
    // Written as a negation so that NaN fails as well as zero and negatives.
    if (!(out.cellSize > 0.0f)) {
        out.cellSize = defaults.cellSize;
        ok = false;
    }
    if (!(out.featureSize > 0.0f)) {
        out.featureSize = defaults.featureSize;
        ok = false;
    }
    if (j.contains("seed")) {
        int seed = 0;
        ok &= ReadSetting(j["seed"], seed, ctx);
        out.seed = static_cast<uint32_t>(seed);
    }
    return ok;
}

SW_REGISTER_COMPONENT(Terrain, Field("shape", &Terrain::shape),
                      Field("heightsResource", &Terrain::heightsResource));

const HeightField& Terrain::Field() {
    if (field) return *field;
    HeightField built;
    bool loaded = false;
    if (!heightsResource.empty()) {
        if (auto json = Engine::Current().resources.LoadJson(heightsResource)) {
            try {
                // Checked conversions: a number outside int or float would be undefined behaviour.
                auto samplesX = JsonInteger<int>(json->at("samplesX"));
                auto samplesZ = JsonInteger<int>(json->at("samplesZ"));
                auto cellSize = JsonFloat(json->at("cellSize"));
                const Json& heights = json->at("heights");
                // The order matters: the optionals are tested before they are dereferenced, and
                // both counts are known to be at least 2 before the cast to size_t, where a
                // negative would wrap. A 3 by 2 field needs exactly 6 heights.
                loaded = samplesX && samplesZ && cellSize && *cellSize > 0.0f && *samplesX >= 2 &&
                         *samplesZ >= 2 && heights.is_array() &&
                         heights.size() == static_cast<size_t>(*samplesX) * static_cast<size_t>(*samplesZ);
                if (loaded) {
                    built.samplesX = *samplesX;
                    built.samplesZ = *samplesZ;
                    built.cellSize = *cellSize;
                    for (const Json& h : heights) {
                        auto v = JsonFloat(h);
                        if (!v) {
                            loaded = false;
                            break;
                        }
                        built.heights.push_back(*v);
                    }
                }
            } catch (const std::exception&) {
                loaded = false;
            }
            if (!loaded) Log::Error("Malformed height field " + heightsResource);
        }
    }
    // Replaces built as a whole, so heights gathered before a bad entry do not survive.
    if (!loaded) built = GenerateHeightField(shape);
    field = std::make_unique<HeightField>(std::move(built));
    ++version;
    return *field;
}

// Frees the previous field, so references obtained from Field() earlier must not be used
// afterwards.
void Terrain::SetField(HeightField value) {
    field = std::make_unique<HeightField>(std::move(value));
    ++version;
}

float Terrain::SampleHeight(const glm::vec3& worldPosition) {
    glm::vec3 origin = GetTransform().Position();
    // Only the node's position counts, not its rotation or scale: with the node at (100, 10, 0), x
    // = 103 samples the field at 3, and a height of 2 there gives 12.
    return origin.y + Field().Sample(worldPosition.x - origin.x, worldPosition.z - origin.z);
}

}  // namespace engine

namespace engine {

SW_REGISTER_COMPONENT(TerrainSnap, Field("heightOffset", &TerrainSnap::heightOffset));

void TerrainSnap::OnCreate() {
    Terrain* terrain = GetNode().GetWorld().FindComponent<Terrain>(true);
    if (!terrain) return;
    glm::vec3 p = GetTransform().Position();
    // The node's former y plays no part: ground at 12 and an offset of 0.5 put it at 12.5.
    p.y = terrain->SampleHeight(p) + heightOffset;
    GetTransform().SetPosition(p);
}

}  // namespace engine
