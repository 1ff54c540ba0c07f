/*
 * Builds the whole scene into an engine's world in one call and hands back pointers to the parts
 * that tests move or inspect. The terrain has to come before the objects that stand on it, because
 * the predator, trees, rocks and camera take their heights from it. Compound objects are a plain
 * node with primitive parts hung below it, so moving that node moves the whole shape. Placement
 * follows from fixed numbers and loop indices, not from random ones.
 */
#pragma once
// A small outdoor scene in the game's style (terrain, water, trees, rocks, a
// predator built from primitives, sun with shadows, fog), shared by the tests
// that need a realistic frame.
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"

namespace rendertest {

// The pointers own nothing and are good only while the engine's world keeps these nodes.
struct Showcase {
    engine::Camera* camera = nullptr;
    engine::Node* predator = nullptr;
    engine::Light* sun = nullptr;
    float groundHeight = 0.0f;  // under the predator
};

// The position is relative to the parent; with a null parent, as for the rocks, it serves as the
// world position. The size goes on the renderer and not on the transform, and the renderer is
// returned so that a caller can still turn the part.
inline engine::MeshRenderer* AddPart(engine::World& world, engine::Node* parent, engine::PrimitiveMesh mesh,
                                     glm::vec3 position, glm::vec3 size, glm::vec4 color) {
    engine::Node* n = world.CreateNode("Part", parent);
    n->transform.SetLocalPosition(position);
    auto* mr = n->AddComponent<engine::MeshRenderer>();
    mr->mesh = mesh;
    mr->size = size;
    mr->material.color = color;
    return mr;
}

inline Showcase BuildShowcase(engine::Engine& e) {
    using engine::PrimitiveMesh;
    Showcase s;
    auto& world = e.world;

    engine::Node* env = world.CreateNode("ENV");
    env->AddComponent<engine::RenderSettings>();
    auto* settings = env->GetComponent<engine::RenderSettings>();
    settings->fogMode = engine::FogMode::Linear;
    settings->fogStart = 40.0f;
    settings->fogEnd = 160.0f;

    engine::Node* ground = world.CreateNode("Terrain");
    ground->SetLayer("Ground");
    // 65 samples make 64 cells of 4 units, 256 in all, so starting at -128 centres the ground on
    // the origin.
    ground->transform.SetPosition({-128, -6, -128});
    auto* terrain = ground->AddComponent<engine::Terrain>();
    terrain->shape.samples = 65;
    terrain->shape.cellSize = 4.0f;
    terrain->shape.heightScale = 14.0f;
    terrain->shape.featureSize = 90.0f;
    // The field is generated from the shape, so the shape's values must be set before this line,
    // and the field must be set before any height is sampled.
    terrain->SetField(engine::GenerateHeightField(terrain->shape));
    auto* tr = ground->AddComponent<engine::TerrainRenderer>();
    // The same height as the water plane below; change both together or the sand no longer follows
    // the shoreline.
    tr->coloring.waterHeight = -3.0f;

    engine::Node* water = world.CreateNode("Water");
    water->SetLayer("Water");
    water->transform.SetPosition({0, -3.0f, 0});
    auto* wr = water->AddComponent<engine::MeshRenderer>();
    wr->mesh = PrimitiveMesh::Plane;
    // As wide as the terrain, so the water reaches its edges.
    wr->size = {256, 1, 256};
    wr->material.color = {0.2f, 0.45f, 0.7f, 0.6f};
    wr->material.transparent = true;

    engine::Node* sunNode = world.CreateNode("Sun");
    sunNode->transform.SetEulerAngles({50, -30, 0});
    s.sun = sunNode->AddComponent<engine::Light>();

    s.groundHeight = terrain->SampleHeight({0, 0, 0});
    s.predator = world.CreateNode("Predator");
    s.predator->transform.SetPosition({0, s.groundHeight, 0});
    const glm::vec4 fur{0.78f, 0.52f, 0.22f, 1.0f};
    AddPart(world, s.predator, PrimitiveMesh::Capsule, {0, 1.3f, 0}, {1.1f, 1.1f, 2.6f}, fur)
        ->GetTransform()
        .SetLocalEulerAngles({90, 0, 0});
    AddPart(world, s.predator, PrimitiveMesh::Sphere, {0, 1.7f, 1.5f}, {0.9f, 0.8f, 1.0f}, fur);
    // Turned over by 180 degrees, unlike the upright cones on the trees; this one and the next
    // mirror each other in x.
    AddPart(world, s.predator, PrimitiveMesh::Cone, {0.2f, 1.3f, 1.9f}, {0.12f, 0.5f, 0.12f},
            {1, 1, 0.95f, 1})
        ->GetTransform()
        .SetLocalEulerAngles({180, 0, 0});
    AddPart(world, s.predator, PrimitiveMesh::Cone, {-0.2f, 1.3f, 1.9f}, {0.12f, 0.5f, 0.12f},
            {1, 1, 0.95f, 1})
        ->GetTransform()
        .SetLocalEulerAngles({180, 0, 0});
    // Legs 0.9 high and centred at 0.45 reach down to exactly 0, the ground height at the
    // predator's node.
    for (float x : {-0.35f, 0.35f}) {
        for (float z : {-0.8f, 0.8f}) {
            AddPart(world, s.predator, PrimitiveMesh::Cylinder, {x, 0.45f, z}, {0.3f, 0.9f, 0.3f}, fur);
        }
    }

    // The trees form a widening spiral around z = 12: each step turns 0.9 radians and adds 2.5 to
    // the radius, from 10 for the first to 42.5 for the last, well inside the terrain.
    for (int i = 0; i < 14; ++i) {
        float a = static_cast<float>(i) * 0.9f;
        glm::vec3 p(std::cos(a) * (10.0f + i * 2.5f), 0, std::sin(a) * (10.0f + i * 2.5f) + 12.0f);
        p.y = terrain->SampleHeight(p);
        engine::Node* tree = world.CreateNode("Tree");
        tree->transform.SetPosition(p);
        AddPart(world, tree, PrimitiveMesh::Cylinder, {0, 1.5f, 0}, {0.5f, 3.0f, 0.5f},
                {0.45f, 0.3f, 0.18f, 1});
        // The crown spans 2.5 to 6.5 and the trunk 0 to 3, so they overlap and show no gap.
        AddPart(world, tree, PrimitiveMesh::Cone, {0, 4.5f, 0}, {3.0f, 4.0f, 3.0f}, {0.16f, 0.42f, 0.2f, 1});
    }
    for (int i = 0; i < 6; ++i) {
        // x runs from -12 to 13 in steps of 5 while z cycles through 6, 10 and 14, which staggers
        // the rocks. Each is centred on the ground height, so about half of it is buried.
        glm::vec3 p(-12.0f + i * 5.0f, 0, 6.0f + (i % 3) * 4.0f);
        p.y = terrain->SampleHeight(p);
        AddPart(world, nullptr, PrimitiveMesh::Sphere, p, {1.8f, 1.1f, 1.5f}, {0.55f, 0.54f, 0.52f, 1});
    }

    engine::Node* cam = world.CreateNode("Camera");
    cam->SetTag("MainCamera");
    cam->transform.SetPosition({4, s.groundHeight + 5.0f, -9});
    cam->transform.LookAt({0, s.groundHeight + 1.0f, 2});
    s.camera = cam->AddComponent<engine::Camera>();
    s.camera->backgroundColor = {0.62f, 0.70f, 0.78f, 1};
    s.camera->farClipPlane = 400.0f;
    return s;
}

}  // namespace rendertest
