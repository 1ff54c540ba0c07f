#include "tools/worldgen/Ground.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "tools/worldgen/Noise.h"

namespace worldgen {
namespace {

// 0 up to a, 1 from b on and a smooth rise between, so 15 to 40 gives 0.5 at 27.5. a and b must
// differ.
float Smoothstep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The sheet reaches under the shore, so the ground's edge draws the shoreline.
constexpr float SheetOverlap = 1.12f;

// Callers pass edge values up to 1.12, as the sheet runs past the shore; from 1 on the rim colour
// just stays.
glm::vec4 WaterColour(const Water& w, float edge) {
    // edge: 0 in open water, 1 at the shore.
    float t = Smoothstep(0.8f, 1.0f, edge);
    return glm::vec4(glm::mix(w.deep, w.rim, t), glm::mix(w.alpha, std::min(1.0f, w.alpha + 0.12f), t));
}

}  // namespace

// Lays colours over each other, so the order matters: each later layer hides what is below it by
// its own weight, with rock and then peak covering grass, wet ground and mud alike. The distance
// to water counts as negative inside it.
glm::vec3 GroundColour(const WorldSpec& spec, const ReliefModel& relief, float x, float z, float height,
                       const glm::vec3& normal) {
    const GroundColours& c = spec.colours;
    const uint32_t seed = spec.seed + 101;
    glm::vec3 grass = glm::mix(c.grassA, c.grassB, Smoothstep(0.3f, 0.7f, Fractal(x, z, 80.0f, seed)));
    float water = relief.WaterDistance(x, z);
    float dry = Smoothstep(0.64f, 0.74f, Fractal(x, z, 60.0f, seed + 7)) * Smoothstep(15.0f, 40.0f, water);
    glm::vec3 ground = glm::mix(grass, c.dry, dry * 0.85f);
    // Lush and dark along the water, a band of mud at the shore.
    ground = glm::mix(ground, c.wet, 1.0f - Smoothstep(2.0f, 26.0f, water));
    ground = glm::mix(ground, c.mud, 1.0f - Smoothstep(-1.0f, 3.0f, water));
    // A dark bed, so that deep water reads deep through the surface.
    ground = glm::mix(ground, c.mud * 0.45f, Smoothstep(0.0f, 8.0f, -water));
    // Hills go darker green, then rock where steep or high, pale on the tops.
    float hill = Smoothstep(12.0f, 40.0f, height);
    ground = glm::mix(ground, c.hill, hill * 0.7f);
    // 0 on flat ground and 1 on a cliff. Rock starts at 0.16, about 33 degrees, and is full at
    // 0.3, about 46 degrees.
    float slope = 1.0f - std::clamp(normal.y, 0.0f, 1.0f);
    // The noise shifts the height used for rock and peak, so their borders wander: a noise of 0.75
    // counts as 5 higher.
    float rockNoise = (Fractal(x, z, 40.0f, seed + 13) - 0.5f) * 20.0f;
    float rock = std::max(Smoothstep(0.16f, 0.3f, slope),
                          Smoothstep(c.rockHeight - 15.0f, c.rockHeight + 15.0f, height + rockNoise));
    ground = glm::mix(ground, c.rock, rock);
    ground =
        glm::mix(ground, c.peak, Smoothstep(c.peakHeight - 10.0f, c.peakHeight + 25.0f, height + rockNoise));
    float jitter =
        1.0f + (Hash01(static_cast<int>(x * 7.0f), static_cast<int>(z * 7.0f), seed) - 0.5f) * 0.08f;
    return glm::clamp(ground * jitter, 0.0f, 1.0f);
}

namespace {

// A square grid patch of the ground; `height` gives the drawn height of sample i, j.
template <typename HeightAt>
WorldMesh Patch(const WorldSpec& spec, const ReliefModel& relief, glm::vec2 origin, int cellsX, int cellsZ,
                float step, const HeightAt& height) {
    WorldMesh mesh;
    const int nx = cellsX + 1, nz = cellsZ + 1;
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            float x = origin.x + static_cast<float>(i) * step, z = origin.y + static_cast<float>(j) * step;
            glm::vec3 p(x, height(i, j), z);
            // Heights are also asked for one sample outside the patch, at -1 and cellsX + 1, so
            // the callback must answer there. Chunks of the field that meet see the same
            // neighbours along their shared edge, so the light shows no seam.
            float hx = height(i + 1, j) - height(i - 1, j), hz = height(i, j + 1) - height(i, j - 1);
            // The differences span two steps, hence the 2: a rise of 2 along x with a step of 2
            // gives (-2, 4, 0), a slope of one half.
            glm::vec3 n = glm::normalize(glm::vec3(-hx, 2.0f * step, -hz));
            mesh.vertices.push_back({p, n, glm::vec4(GroundColour(spec, relief, x, z, p.y, n), 1.0f)});
        }
    }
    for (int j = 0; j + 1 < nz; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            uint32_t a = static_cast<uint32_t>(j * nx + i), b = a + 1;
            uint32_t c = a + static_cast<uint32_t>(nx), d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
        }
    }
    return mesh;
}

// A patch of cellsX x cellsZ fine cells drawn at every `stride`-th sample inside, with every fine
// sample of its edge kept: each coarse cell on the edge is a fan about its centre sample through
// the fine samples of its edge side, so its edge is the fine patch's edge.
template <typename HeightAt>
WorldMesh CoarsePatch(const WorldSpec& spec, const ReliefModel& relief, glm::vec2 origin, int cellsX,
                      int cellsZ, float step, int stride, const HeightAt& height) {
    WorldMesh mesh;
    std::vector<int32_t> index(static_cast<size_t>((cellsX + 1) * (cellsZ + 1)), -1);
    auto vertex = [&](int i, int j) {
        int32_t& at = index[static_cast<size_t>(j * (cellsX + 1) + i)];
        if (at >= 0) return static_cast<uint32_t>(at);
        float x = origin.x + static_cast<float>(i) * step, z = origin.y + static_cast<float>(j) * step;
        glm::vec3 p(x, height(i, j), z);
        float hx = height(i + 1, j) - height(i - 1, j), hz = height(i, j + 1) - height(i, j - 1);
        glm::vec3 n = glm::normalize(glm::vec3(-hx, 2.0f * step, -hz));
        mesh.vertices.push_back({p, n, glm::vec4(GroundColour(spec, relief, x, z, p.y, n), 1.0f)});
        at = static_cast<int32_t>(mesh.vertices.size() - 1);
        return static_cast<uint32_t>(at);
    };
    for (int j0 = 0; j0 < cellsZ; j0 += stride) {
        for (int i0 = 0; i0 < cellsX; i0 += stride) {
            const int i1 = std::min(i0 + stride, cellsX), j1 = std::min(j0 + stride, cellsZ);
            const bool onEdge = i0 == 0 || j0 == 0 || i1 == cellsX || j1 == cellsZ;
            if (!onEdge) {
                uint32_t a = vertex(i0, j0), b = vertex(i1, j0), c = vertex(i0, j1), d = vertex(i1, j1);
                mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
                continue;
            }
            // The cell's outline, in the same turn as the quads above (a, c, d, b): along -x at
            // i0 up in j, along +z at j1 up in i, down at i1, back along j0; fine steps on the edge.
            std::vector<glm::ivec2> ring;
            auto side = [&](glm::ivec2 from, glm::ivec2 to, bool fine) {
                const glm::ivec2 d = to - from;
                const int n = std::max(std::abs(d.x), std::abs(d.y));
                const int steps = fine ? n : 1;
                for (int k = 0; k < steps; ++k)
                    ring.push_back(from + d * k / steps);
            };
            side({i0, j0}, {i0, j1}, i0 == 0);
            side({i0, j1}, {i1, j1}, j1 == cellsZ);
            side({i1, j1}, {i1, j0}, i1 == cellsX);
            side({i1, j0}, {i0, j0}, j0 == 0);
            const uint32_t centre = vertex((i0 + i1) / 2, (j0 + j1) / 2);
            for (size_t k = 0; k < ring.size(); ++k) {
                const glm::ivec2 a = ring[k], b = ring[(k + 1) % ring.size()];
                mesh.indices.insert(mesh.indices.end(), {centre, vertex(a.x, a.y), vertex(b.x, b.y)});
            }
        }
    }
    return mesh;
}

}  // namespace

std::vector<GroundChunk> BuildGround(const WorldSpec& spec, const ReliefModel& relief,
                                     const engine::HeightField& field, int chunkCells, int levels) {
    std::vector<GroundChunk> chunks;
    const int cellsX = field.samplesX - 1, cellsZ = field.samplesZ - 1;
    // The border's odd samples sit on the straight edges of the coarser apron outside, so no crack
    // opens between the two.
    auto drawn = [&](int i, int j) {
        if (i < 0 || j < 0 || i > cellsX || j > cellsZ)
            return relief.Height(static_cast<float>(i) * field.cellSize,
                                 static_cast<float>(j) * field.cellSize);
        const bool edgeX = i == 0 || i == cellsX, edgeZ = j == 0 || j == cellsZ;
        if (edgeZ && i % 2 == 1 && i < cellsX) return 0.5f * (field.At(i - 1, j) + field.At(i + 1, j));
        if (edgeX && j % 2 == 1 && j < cellsZ) return 0.5f * (field.At(i, j - 1) + field.At(i, j + 1));
        return field.At(i, j);
    };
    for (int cz = 0; cz < cellsZ; cz += chunkCells) {
        for (int cx = 0; cx < cellsX; cx += chunkCells) {
            const int nx = std::min(chunkCells, cellsX - cx), nz = std::min(chunkCells, cellsZ - cz);
            const glm::vec2 origin(cx * field.cellSize, cz * field.cellSize);
            auto height = [&](int i, int j) { return drawn(cx + i, cz + j); };
            GroundChunk chunk{Patch(spec, relief, origin, nx, nz, field.cellSize, height), {}};
            for (int level = 1; level < levels; ++level)
                chunk.coarser.push_back(
                    CoarsePatch(spec, relief, origin, nx, nz, field.cellSize, 1 << level, height));
            chunks.push_back(std::move(chunk));
        }
    }
    // The apron: the relief carried on beyond the map's edge (drawn only, never walked), so that no
    // view from the map or from the menu's camera outside it looks past the world's end.
    const float step = field.cellSize * 2.0f, size = field.Width(),
                apron = step * static_cast<float>(chunkCells / 2);
    const int piece = chunkCells / 2;
    // Along the strip its pieces are four times as long as they are deep: far and coarse already,
    // they need few draws more than fine culling.
    auto strip = [&](glm::vec2 origin, int cellsAlongX, int cellsAlongZ) {
        const int pieceX = cellsAlongX > piece ? 4 * piece : piece;
        const int pieceZ = cellsAlongZ > piece ? 4 * piece : piece;
        for (int oz = 0; oz < cellsAlongZ; oz += pieceZ) {
            for (int ox = 0; ox < cellsAlongX; ox += pieceX) {
                glm::vec2 o = origin + glm::vec2(ox, oz) * step;
                chunks.push_back({Patch(spec, relief, o, std::min(pieceX, cellsAlongX - ox),
                                        std::min(pieceZ, cellsAlongZ - oz), step,
                                        [&](int i, int j) {
                                            return relief.Height(o.x + static_cast<float>(i) * step,
                                                                 o.y + static_cast<float>(j) * step);
                                        }),
                                  {}});
            }
        }
    };
    const int across = static_cast<int>(std::lround((size + 2.0f * apron) / step));
    const int inner = static_cast<int>(std::lround(size / step)), deep = piece;
    strip({-apron, -apron}, across, deep);
    strip({-apron, size}, across, deep);
    strip({-apron, 0.0f}, deep, inner);
    strip({size, 0.0f}, deep, inner);
    return chunks;
}

std::vector<WorldMesh> BuildWater(const WorldSpec& spec, const ReliefModel& relief) {
    std::vector<WorldMesh> sheets;
    const Water& w = spec.water;
    const glm::vec3 up(0, 1, 0);
    for (const Lake& lake : w.lakes) {
        WorldMesh mesh;
        constexpr int Sides = 48, Rings = 6;
        mesh.vertices.push_back({{lake.center.x, w.level, lake.center.y}, up, WaterColour(w, 0.0f)});
        for (int r = 1; r <= Rings; ++r) {
            float t = static_cast<float>(r) / Rings;
            for (int s = 0; s < Sides; ++s) {
                float a = glm::two_pi<float>() * static_cast<float>(s) / Sides;
                glm::vec2 p =
                    lake.center + lake.radii * SheetOverlap * t * glm::vec2(std::cos(a), std::sin(a));
                mesh.vertices.push_back({{p.x, w.level, p.y}, up, WaterColour(w, t * SheetOverlap)});
            }
        }
        for (int s = 0; s < Sides; ++s) {
            uint32_t a = 1 + static_cast<uint32_t>(s), b = 1 + static_cast<uint32_t>((s + 1) % Sides);
            mesh.indices.insert(mesh.indices.end(), {0, b, a});
        }
        for (int r = 1; r < Rings; ++r) {
            for (int s = 0; s < Sides; ++s) {
                uint32_t a = 1 + static_cast<uint32_t>((r - 1) * Sides + s);
                uint32_t b = 1 + static_cast<uint32_t>((r - 1) * Sides + (s + 1) % Sides);
                mesh.indices.insert(mesh.indices.end(), {a, b, b + Sides, a, b + Sides, a + Sides});
            }
        }
        sheets.push_back(std::move(mesh));
    }
    for (size_t k = 0; k < relief.RiverPaths().size(); ++k) {
        const auto& path = relief.RiverPaths()[k];
        const float half = spec.water.rivers[k].width * 0.5f * SheetOverlap;
        constexpr float Across[] = {-1.0f, -0.6f, 0.0f, 0.6f, 1.0f};
        WorldMesh mesh;
        for (size_t i = 0; i < path.size(); ++i) {
            glm::vec2 along = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
            glm::vec2 side = glm::normalize(glm::vec2(-along.y, along.x));
            for (float a : Across) {
                glm::vec2 p = path[i] + side * half * a;
                mesh.vertices.push_back(
                    {{p.x, w.level, p.y}, up, WaterColour(w, std::abs(a) * SheetOverlap)});
            }
        }
        const uint32_t row = 5;
        for (uint32_t i = 0; i + 1 < path.size(); ++i) {
            for (uint32_t s = 0; s + 1 < row; ++s) {
                uint32_t a = i * row + s, b = a + 1, c = a + row, d = c + 1;
                mesh.indices.insert(mesh.indices.end(), {a, d, c, a, b, d});
            }
        }
        sheets.push_back(std::move(mesh));
    }
    return sheets;
}

}  // namespace worldgen
