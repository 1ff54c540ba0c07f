// The skinned path: a bar of two halves, its outer half on the last joint a skin may have, bent a
// quarter turn at the elbow. The GPU must draw it where the CPU reference puts it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Layers.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using rendertest::Pixel;

constexpr size_t Elbow = engine::SkinMaxJoints - 1;

// A box from x = 0 to 2, 0.4 thick and 0.4 deep, the half past x = 1 on the elbow joint; vertices on the seam
// are shared half and half.
std::shared_ptr<const engine::SkinnedMesh> Bar() {
    std::vector<engine::SkinnedMeshVertex> vertices;
    std::vector<uint32_t> indices;
    auto add = [&](float x, float y, float z) {
        engine::SkinnedMeshVertex v;
        v.position = {x, y, z};
        v.normal = {0, 0, -1};
        const float outer = x > 1.5f ? 1.0f : x > 0.5f ? 0.5f : 0.0f;
        v.joints = {0.0f, static_cast<float>(Elbow), 0.0f, 0.0f};
        v.weights = {1.0f - outer, outer, 0.0f, 0.0f};
        vertices.push_back(v);
    };
    // Three columns of a front face and a back face.
    for (float z : {-0.2f, 0.2f}) {
        for (float x : {0.0f, 1.0f, 2.0f}) {
            add(x, -0.2f, z);
            add(x, 0.2f, z);
        }
    }
    for (uint32_t face : {0u, 6u}) {
        for (uint32_t c = 0; c < 2; ++c) {
            uint32_t a = face + 2 * c;
            // Both windings, so that either face shows whatever the culling.
            indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
            indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    std::vector<glm::mat4> inverseBind(engine::SkinMaxJoints, glm::mat4(1.0f));
    inverseBind[Elbow] = glm::translate(glm::mat4(1.0f), {-1.0f, 0.0f, 0.0f});
    return engine::SkinnedMesh::Make(std::move(vertices), std::move(indices), std::move(inverseBind));
}

struct SkinnedRender : rendertest::RenderFixture {
    engine::Node* root = nullptr;
    engine::Node* elbow = nullptr;
    engine::SkinnedMeshRenderer* renderer = nullptr;

    void SetUp() override {
        RenderFixture::SetUp();
        root = engine.world.CreateNode("Root");
        elbow = engine.world.CreateNode("Elbow", root);
        elbow->transform.SetLocalPosition({1, 0, 0});
        renderer = root->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->levels = {Bar()};
        renderer->joints.assign(engine::SkinMaxJoints, engine::Handle<engine::Node>(root));
        renderer->joints[Elbow] = elbow;
        renderer->material.color = {1, 0, 0, 1};
        renderer->material.lit = false;
    }

    bool Red(const engine::Image& image, const engine::Camera& camera, glm::vec3 world) {
        glm::vec3 s = camera.WorldToScreenPoint(world);
        glm::ivec4 p = Pixel(image, static_cast<int>(s.x), static_cast<int>(s.y));
        return p.x > 200 && p.y < 60 && p.z < 60;
    }
};

TEST_F(SkinnedRender, TheGpuBendsTheMeshAsTheCpuReferenceDoes) {
    engine::Camera* camera = AddCamera({1, 1, -8}, {1, 1, 0}, {0, 0, 1, 1});
    elbow->transform.SetLocalEulerAngles({0, 0, 90});
    engine::Image image = Frame();
    rendertest::Save(image, "skinned-bar");

    std::vector<glm::mat4> world, matrices;
    renderer->JointWorld(world);
    JointMatrices(*renderer->levels[0], world, matrices);
    // The outer end, front face, top corner: (2, 0.2) turned about the elbow to (0.8, 1).
    const engine::SkinnedMeshVertex& tip = renderer->levels[0]->Vertices()[5];
    glm::vec3 bent = engine::SkinVertex(tip, matrices).position;
    EXPECT_NEAR(bent.x, 0.8f, 1e-4f);
    EXPECT_NEAR(bent.y, 1.0f, 1e-4f);
    EXPECT_NEAR(engine::SkinVertex(tip, matrices).normal.z, -1.0f, 1e-4f);

    // Just inside the bent tip the bar shows; where the straight bar's end was, it does not.
    EXPECT_TRUE(Red(image, *camera, {1.0f, 0.85f, -0.2f}));
    EXPECT_TRUE(Red(image, *camera, {0.5f, 0.0f, -0.2f}));
    EXPECT_FALSE(Red(image, *camera, {1.8f, 0.0f, -0.2f}));
    // The bounds follow the pose, so the culling keeps what is drawn.
    engine::Bounds b = renderer->SkinnedWorldBounds();
    EXPECT_NEAR(b.max.y, 1.0f, 1e-3f);
    EXPECT_NEAR(b.max.x, 1.2f, 1e-3f);
}

TEST_F(SkinnedRender, FarAwayDrawsACoarserLevel) {
    struct Case {
        float distance, radius;
        size_t levels, view, shadow;
    };
    // Distances in radii: the first coarser level from 4, then 10 and 20; a shadow goes two
    // coarser than its view, never the finest.
    const Case cases[] = {
        {4.0f, 1.0f, 4, 0, 2},   {7.0f, 1.0f, 4, 1, 3},   {15.0f, 1.0f, 4, 2, 3},
        {200.0f, 1.0f, 4, 3, 3}, {200.0f, 1.0f, 2, 1, 1}, {7.0f, 2.0f, 4, 0, 2},
        {7.0f, 1.0f, 1, 0, 0},   {-1.0f, 1.0f, 3, 0, 1},  {4.0f, 1.0f, 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.distance << " from a radius of " << c.radius << ", " << c.levels << " levels");
        EXPECT_EQ(engine::SkinnedLevelOfDetail(c.distance, c.radius, c.levels), c.view);
        EXPECT_EQ(engine::SkinnedShadowLevelOfDetail(c.distance, c.radius, c.levels), c.shadow);
    }
    EXPECT_TRUE(engine::SkinnedCastsVisibleShadow(29.0f, 1.0f));
    EXPECT_FALSE(engine::SkinnedCastsVisibleShadow(31.0f, 1.0f));
    EXPECT_TRUE(engine::SkinnedCastsVisibleShadow(31.0f, 2.0f)) << "a larger creature casts farther";
    EXPECT_TRUE(engine::SkinnedCastsVisibleShadow(-1.0f, 1.0f)) << "no eye: every caster casts";

    // An empty coarse level draws nothing: seen from far, the bar is gone.
    renderer->levels.push_back(engine::SkinnedMesh::Make({}, {}, {}));
    renderer->levels.push_back(engine::SkinnedMesh::Make({}, {}, {}));
    engine::Camera* camera = AddCamera({1, 0, -4}, {1, 0, 0}, {0, 0, 1, 1});
    EXPECT_TRUE(Red(Frame(), *camera, {0.5f, 0.0f, -0.2f}));
    // A little farther the empty level shows, unless the renderer keeps its detail farther out.
    camera->GetTransform().SetPosition({1, 0, -6});
    EXPECT_FALSE(Red(Frame(), *camera, {0.5f, 0.0f, -0.2f}));
    renderer->detailDistanceScale = 0.5f;
    EXPECT_TRUE(Red(Frame(), *camera, {0.5f, 0.0f, -0.2f}));
    renderer->detailDistanceScale = 1.0f;
    camera->fieldOfView = 2.0f;
    camera->GetTransform().SetPosition({1, 0, -200});
    EXPECT_FALSE(Red(Frame(), *camera, {0.5f, 0.0f, -0.2f}));
}

// A creature's skin sits on the default layer under the node that places it: it counts as its
// owner's kind, for a camera's mask and for the viewer's distance cull alike.
TEST_F(SkinnedRender, CountsAsItsOwnersKind) {
    const int enemy = engine::Layers::NameToLayer("Enemy");
    engine::Node* animal = engine.world.CreateNode("Animal");
    animal->SetLayer(enemy);
    root->SetParent(animal);
    engine::Camera* camera = AddCamera({1, 0, -8}, {1, 0, 0}, {0, 0, 1, 1});
    ASSERT_TRUE(Red(Frame(), *camera, {0.5f, 0.0f, -0.2f}));

    camera->cullingMask &= ~engine::Layers::Bit(enemy);
    EXPECT_FALSE(Red(Frame(), *camera, {0.5f, 0.0f, -0.2f})) << "a map that leaves animals out";

    camera->cullingMask = engine::Layers::All;
    auto* settings = engine.world.CreateNode("Sky")->AddComponent<engine::RenderSettings>();
    settings->layerCullDistances[static_cast<size_t>(enemy)] = 5.0f;
    EXPECT_FALSE(Red(Frame(), *camera, {0.5f, 0.0f, -0.2f})) << "an animal past its kind's distance";
    EXPECT_EQ(renderer->GetNode().Layer(), engine::Layers::Default);
}

}  // namespace
