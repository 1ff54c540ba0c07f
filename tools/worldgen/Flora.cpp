/*
 * Scatters trees and rocks over the world by its cover rules and builds the landmarks. BuildFlora
 * tries random spots, rejects unsuitable ones, and has each accepted plant or rock added to the
 * meshes of the tile under its base. Those meshes come in several levels of detail, which are
 * moved into the result once all cover is placed. Landmarks follow as separate tiles, each with a
 * fixed seed of its own and with solids for its main parts. Cover shares one generator, so the
 * order of draws decides the whole layout.
 */
#include "tools/worldgen/Flora.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

#include "tools/worldgen/Noise.h"

namespace worldgen {
namespace {

glm::vec4 Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// One factor for all three channels changes the brightness and keeps the hue; alpha is set back to
// 1.
glm::vec4 Vary(glm::vec4 c, Rng& rng, float amount) {
    float k = 1.0f + rng.Range(-amount, amount);
    return glm::vec4(glm::vec3(c) * k, 1.0f);
}

const glm::vec4 Bark = Rgb(0.36f, 0.26f, 0.18f);
const glm::vec4 Needles = Rgb(0.17f, 0.33f, 0.18f);
const glm::vec4 Leaves = Rgb(0.3f, 0.47f, 0.18f);
const glm::vec4 Stone = Rgb(0.54f, 0.52f, 0.47f);
// Rocks smaller than this are left out of the farthest level.
constexpr float FarRockScale = 1.2f;

using Levels = std::array<WorldMesh, PlantLevels>;

// A plant or rock is made at every level of detail from one set of random draws, so the levels
// stand in the same place with the same colours; each level has fewer facets than the last.
void Conifer(Levels& levels, glm::vec3 base, float scale, Rng& rng) {
    const float yaw = rng.Range(0.0f, 360.0f);
    const glm::vec4 green = Vary(Needles, rng, 0.15f);
    // Sunk half a unit so that the foot does not float on sloping ground.
    const Place trunk{base - glm::vec3(0, 0.5f, 0), glm::vec3(0.35f, 2.8f, 0.35f) * scale, yaw};
    // Every tier is 3.6 high, so neighbours overlap: at scale 1 they span 1.6 to 5.2, 3.6 to 7.2
    // and 5.5 to 9.1.
    const float radii[] = {2.6f, 2.0f, 1.35f}, heights[] = {1.6f, 3.6f, 5.5f};
    // Each tier is turned 20 degrees from the one below, so their facets do not line up.
    auto tier = [&](int k) {
        return Place{base + glm::vec3(0, heights[k] * scale, 0), glm::vec3(radii[k], 3.6f, radii[k]) * scale,
                     yaw + k * 20.0f};
    };
    // Higher tiers are lighter: 0.90, 0.97 and 1.04 of the tree's green.
    auto shade = [&](int k) { return green * glm::vec4(glm::vec3(0.9f + 0.07f * k), 1.0f); };
    AddCylinder(levels[0], trunk, Bark, 6);
    for (int k = 0; k < 3; ++k)
        AddCone(levels[0], tier(k), shade(k), 7);
    // Two tiers: the lowest and the top one, which together keep the outline.
    AddCylinder(levels[1], trunk, Bark, 4);
    AddCone(levels[1], tier(0), shade(0), 5);
    AddCone(levels[1], tier(2), shade(2), 5);
    // Far off the trunk hides under the crown: one cone from the lowest tier to the top.
    AddCone(levels[2],
            {base + glm::vec3(0, heights[0] * scale, 0),
             glm::vec3(radii[0], heights[2] + 3.6f - heights[0], radii[0]) * scale, yaw},
            shade(1), 4);
}

void Broadleaf(Levels& levels, glm::vec3 base, float scale, Rng& rng) {
    const float yaw = rng.Range(0.0f, 360.0f);
    const glm::vec4 green = Vary(Leaves, rng, 0.18f);
    const Place trunk{base - glm::vec3(0, 0.5f, 0), glm::vec3(0.45f, 4.6f, 0.45f) * scale, yaw};
    const glm::vec3 blobs[] = {
        {0.0f, 5.6f, 0.0f}, {1.4f, 4.8f, 0.6f}, {-1.2f, 5.0f, -0.8f}, {0.2f, 6.6f, -0.3f}};
    const float sizes[] = {2.8f, 2.1f, 2.2f, 1.9f};
    auto blob = [&](int k, float grow) {
        glm::vec3 c = blobs[k] * scale;
        float a = glm::radians(yaw);
        // The yaw in Place turns a blob about itself only, so its offset from the trunk is turned
        // by hand to swing the crown round as one.
        glm::vec3 turned(c.x * std::cos(a) + c.z * std::sin(a), c.y, -c.x * std::sin(a) + c.z * std::cos(a));
        const float size = sizes[k] * grow;
        return Place{base + turned, glm::vec3(size, size * 0.85f, size) * scale, yaw};
    };
    AddCylinder(levels[0], trunk, Bark, 6, 0.7f);
    for (int k = 0; k < 4; ++k)
        AddSphere(levels[0], blob(k, 1.0f), green, 8, 5, 0.12f, static_cast<uint32_t>(k) + 3);
    AddCylinder(levels[1], trunk, Bark, 4, 0.7f);
    // Drops the fourth and smallest blob and grows the others by 8% to fill the gap. Each blob
    // keeps its seed from the finest level.
    for (int k = 0; k < 3; ++k)
        AddSphere(levels[1], blob(k, 1.08f), green, 6, 4, 0.12f, static_cast<uint32_t>(k) + 3);
    // One crown as wide as the blobs together.
    AddCylinder(levels[2], trunk, Bark, 3, 0.7f);
    AddSphere(levels[2], blob(0, 1.35f), green, 5, 3, 0.1f, 3);
}

void Boulder(Levels& levels, glm::vec3 base, float scale, Rng& rng) {
    glm::vec3 size = glm::vec3(rng.Range(1.0f, 1.6f), rng.Range(0.6f, 1.0f), rng.Range(0.9f, 1.4f)) * scale;
    const Place at{base, size, rng.Range(0.0f, 360.0f), rng.Range(-10.0f, 10.0f)};
    const glm::vec4 colour = Vary(Stone, rng, 0.12f);
    // Drawn once and passed to every level, so the levels do not get unrelated shapes.
    const auto seed = static_cast<uint32_t>(rng.Range(0.0f, 1000.0f));
    AddSphere(levels[0], at, colour, 7, 5, 0.22f, seed);
    AddSphere(levels[1], at, colour, 5, 4, 0.22f, seed);
    // Small stones are lost in the grass far off; large ones keep a blunt outline.
    if (scale >= FarRockScale) AddSphere(levels[2], at, colour, 4, 3, 0.15f, seed);
}

// The map's second coordinate is the world's z; y is up and comes from the relief.
glm::vec3 Ground(const ReliefModel& relief, glm::vec2 p) {
    return {p.x, relief.Height(p.x, p.y), p.y};
}

void GiantTree(Flora& out, const ReliefModel& relief, const Landmark& mark) {
    Tile tile{"GiantTree", {}, {}};
    // A fixed seed, so the tree's shape does not depend on the world's seed or on how much cover
    // was placed.
    Rng rng(7);
    glm::vec3 base = Ground(relief, mark.position);
    const float s = mark.scale;
    AddCylinder(tile.mesh, {base - glm::vec3(0, 1, 0), glm::vec3(2.2f, 22.0f, 2.2f) * s, mark.yaw}, Bark, 10,
                0.55f);
    // Roots and three great limbs.
    for (int k = 0; k < 5; ++k) {
        // Five roots, 72 degrees apart, start at ground level and are tipped over by 62 degrees.
        float a = mark.yaw + k * 72.0f;
        AddCylinder(tile.mesh, {base, glm::vec3(0.9f, 6.0f, 0.9f) * s, a, 62.0f}, Bark, 6, 0.3f);
    }
    for (int k = 0; k < 3; ++k) {
        float a = mark.yaw + k * 120.0f + 30.0f;
        AddCylinder(tile.mesh,
                    {base + glm::vec3(0, 15.0f * s, 0), glm::vec3(1.0f, 11.0f, 1.0f) * s, a, 50.0f}, Bark, 6,
                    0.5f);
    }
    const glm::vec4 crown = Rgb(0.26f, 0.42f, 0.17f);
    for (int k = 0; k < 9; ++k) {
        float a = glm::two_pi<float>() * k / 9.0f + 0.3f;
        // The first blob sits in the middle and is the largest; the other eight stand 9 units out,
        // at heights of 24, 26.5 or 29 before scaling.
        float r = k == 0 ? 0.0f : 9.0f;
        glm::vec3 c(std::cos(a) * r, 24.0f + (k % 3) * 2.5f, std::sin(a) * r);
        float size = k == 0 ? 11.0f : rng.Range(6.5f, 8.5f);
        AddSphere(tile.mesh, {base + c * s, glm::vec3(size, size * 0.75f, size) * s, a * 50.0f},
                  Vary(crown, rng, 0.12f), 10, 6, 0.12f, static_cast<uint32_t>(k) + 40);
    }
    // Only the trunk becomes a solid; roots, limbs and crown are drawn without one.
    out.solids.push_back({"GiantTreeTrunk", {base, glm::vec3(4.0f, 22.0f, 4.0f) * s, mark.yaw}});
    out.landmarks.push_back(std::move(tile));
}

void RockArch(Flora& out, const ReliefModel& relief, const Landmark& mark) {
    Tile tile{"RockArch", {}, {}};
    Rng rng(11);
    const float s = mark.scale, a = glm::radians(mark.yaw);
    // The level direction from one pillar to the other. At yaw 0 it is the map's x axis, so a mark
    // at x = 100 with scale 1 has its pillars at 89 and 111.
    const glm::vec2 across(std::cos(a), -std::sin(a));
    // Two leaning pillars and a lintel of stacked stones between them.
    for (int side = -1; side <= 1; side += 2) {
        glm::vec2 p = mark.position + across * (11.0f * s * static_cast<float>(side));
        // Each pillar stands on its own ground, sunk by 2, so the arch can straddle a slope.
        glm::vec3 base = Ground(relief, p) - glm::vec3(0, 2, 0);
        for (int k = 0; k < 4; ++k) {
            // Every stone sits 5 higher than the last and 0.9 further in, so the fourth is 2.7
            // nearer the middle; both grow with the scale.
            glm::vec3 c = base +
                          glm::vec3(across.x, 0, across.y) * (-static_cast<float>(side) * k * 0.9f * s) +
                          glm::vec3(0, (2.0f + k * 5.0f) * s, 0);
            // The seeds run 10 to 13 on one side and 30 to 33 on the other, apart from the
            // lintel's 57 to 63, so no two stones share one.
            AddSphere(tile.mesh, {c, glm::vec3(4.2f - k * 0.3f, 3.6f, 4.0f) * s, mark.yaw + k * 17.0f},
                      Vary(Stone, rng, 0.08f), 8, 6, 0.18f, static_cast<uint32_t>(k + side * 10 + 20));
        }
        out.solids.push_back(
            {side < 0 ? "RockArchWest" : "RockArchEast", {base, glm::vec3(6.0f, 20.0f, 6.0f) * s, mark.yaw}});
    }
    glm::vec3 mid = Ground(relief, mark.position);
    // The lintel is measured from the higher of the two feet, so uneven ground cannot pull it down
    // into the slope.
    float top = std::max(Ground(relief, mark.position - across * 11.0f * s).y,
                         Ground(relief, mark.position + across * 11.0f * s).y);
    for (int k = -3; k <= 3; ++k) {
        float t = static_cast<float>(k) / 3.0f;
        // A parabola: at scale 1 the end stones lie 19 above that foot and the middle one 22.5.
        glm::vec3 c(mid.x + across.x * t * 9.0f * s, top + (19.0f + (1.0f - t * t) * 3.5f) * s,
                    mid.z + across.y * t * 9.0f * s);
        AddSphere(tile.mesh, {c, glm::vec3(3.6f, 2.8f, 3.4f) * s, mark.yaw + k * 31.0f},
                  Vary(Stone, rng, 0.08f), 8, 6, 0.2f, static_cast<uint32_t>(k + 60));
    }
    out.landmarks.push_back(std::move(tile));
}

void StandingStones(Flora& out, const ReliefModel& relief, const Landmark& mark) {
    Tile tile{"StandingStones", {}, {}};
    Rng rng(13);
    const float s = mark.scale;
    constexpr int Stones = 9;
    for (int k = 0; k < Stones; ++k) {
        float a = glm::two_pi<float>() * k / Stones;
        glm::vec2 p = mark.position + glm::vec2(std::cos(a), std::sin(a)) * 16.0f * s;
        // Sunk by one unit, so a leaning stone does not show its lower edge.
        glm::vec3 base = Ground(relief, p) - glm::vec3(0, 1.0f, 0);
        glm::vec3 size = glm::vec3(3.0f, rng.Range(11.0f, 15.0f), 1.6f) * s;
        // Turns each stone with the ring: 90 degrees for the first, 50 for the second. By the
        // rotation Broadleaf uses, the wide side then runs along the circle.
        float yaw = -glm::degrees(a) + 90.0f;
        AddBox(tile.mesh, {base, size, yaw, rng.Range(-4.0f, 4.0f)},
               Vary(Rgb(0.6f, 0.58f, 0.54f), rng, 0.08f));
        // The solid stands upright; the lean of up to 4 degrees is left out of it.
        out.solids.push_back({"Stone" + std::to_string(k), {base, size, yaw}});
    }
    out.landmarks.push_back(std::move(tile));
}

}  // namespace

Flora BuildFlora(const WorldSpec& spec, const ReliefModel& relief, float tileSize) {
    Flora out;
    // Rounded up so that a partial tile covers the far edge: a size of 100 with tiles of 30 gives
    // 4 per side.
    const int tilesPerSide = static_cast<int>(std::ceil(spec.size / tileSize));
    std::vector<Levels> grid(static_cast<size_t>(tilesPerSide * tilesPerSide));
    auto tileOf = [&](glm::vec2 p) -> Levels& {
        // The clamp keeps a point on the far border inside the grid.
        int i = std::clamp(static_cast<int>(p.x / tileSize), 0, tilesPerSide - 1);
        int j = std::clamp(static_cast<int>(p.y / tileSize), 0, tilesPerSide - 1);
        return grid[static_cast<size_t>(j * tilesPerSide + i)];
    };
    auto nearLandmark = [&](glm::vec2 p) {
        for (const Landmark& m : spec.landmarks) {
            // The clearing grows with the landmark: 30 units at scale 1, 60 at scale 2.
            if (glm::length(p - m.position) < 30.0f * m.scale) return true;
        }
        return false;
    };
    // All cover entries draw from this one generator in turn, so changing one entry also moves
    // what the later ones place.
    Rng rng(spec.seed * 31u + 7u);
    for (const Cover& cover : spec.cover) {
        int placed = 0;
        // Six tries per wanted item: a count of 10 gives up after 60, so a cover whose area is
        // mostly water or too high ends up with fewer instead of looping for ever.
        for (int attempt = 0; attempt < cover.count * 6 && placed < cover.count; ++attempt) {
            glm::vec2 p;
            if (cover.radius > 0.0f) {
                // The square root spreads points evenly over the disc: a draw of 0.25 lands at
                // half the radius, which encloses a quarter of the area. Without it they would
                // crowd the centre.
                float a = rng.Range(0.0f, glm::two_pi<float>()), r = cover.radius * std::sqrt(rng.Next());
                p = cover.center + glm::vec2(std::cos(a), std::sin(a)) * r;
            } else {
                p = {rng.Range(cover.area.x, cover.area.z), rng.Range(cover.area.y, cover.area.w)};
            }
            if (p.x < 2.0f || p.y < 2.0f || p.x > spec.size - 2.0f || p.y > spec.size - 2.0f) continue;
            const bool rock = cover.kind == "rock";
            // Rocks may lie 1 unit from water, while trees keep 5 away.
            if (relief.WaterDistance(p.x, p.y) < (rock ? 1.0f : 5.0f) || nearLandmark(p)) continue;
            glm::vec3 base = Ground(relief, p);
            if (base.y > cover.maxHeight) continue;
            // Drawn only once the spot is accepted, so a rejected try uses up nothing but its
            // position draws.
            float scale = rng.Range(cover.minScale, cover.maxScale);
            // The whole plant goes to the tile under its base, even where its crown reaches over
            // the border.
            Levels& mesh = tileOf(p);
            if (rock) {
                Boulder(mesh, base, scale, rng);
                ++out.rocks;
            } else {
                // Only "mixed" draws a number here, an even chance of either tree. Any kind other
                // than rock, conifer or mixed grows broadleaf trees.
                bool conifer = cover.kind == "conifer" || (cover.kind == "mixed" && rng.Next() < 0.5f);
                if (conifer) {
                    Conifer(mesh, base, scale, rng);
                } else {
                    Broadleaf(mesh, base, scale, rng);
                }
                ++out.trees;
            }
            ++placed;
        }
    }
    for (int j = 0; j < tilesPerSide; ++j) {
        for (int i = 0; i < tilesPerSide; ++i) {
            Levels& levels = grid[static_cast<size_t>(j * tilesPerSide + i)];
            // Everything placed adds to the finest level, so when that is empty the coarser ones
            // are too.
            if (levels[0].Empty()) continue;
            Tile tile{"Tile_" + std::to_string(i) + "_" + std::to_string(j), std::move(levels[0]), {}};
            // Coarser levels stay in order, finest first. One may be empty, as when a tile holds
            // only small stones, and is still added so that positions keep their meaning.
            for (size_t k = 1; k < levels.size(); ++k)
                tile.coarser.push_back(std::move(levels[k]));
            out.tiles.push_back(std::move(tile));
        }
    }
    for (const Landmark& mark : spec.landmarks) {
        if (mark.kind == "giantTree") {
            GiantTree(out, relief, mark);
        } else if (mark.kind == "rockArch") {
            RockArch(out, relief, mark);
        } else if (mark.kind == "standingStones") {
            StandingStones(out, relief, mark);
        } else {
            // An unknown kind stops the build, so a misspelt landmark is not silently left out of
            // the world.
            throw std::runtime_error("unknown landmark kind " + mark.kind);
        }
    }
    return out;
}

}  // namespace worldgen
