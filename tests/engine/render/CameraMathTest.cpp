#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace {

using engine::Camera;

struct CameraMath : ::testing::Test {
    engine::Engine engine;

    Camera* MakeCamera(glm::vec3 position, glm::vec3 euler, const char* tag = "MainCamera") {
        engine::Node* n = engine.world.CreateNode("Camera");
        n->SetTag(tag);
        n->transform.SetPosition(position);
        n->transform.SetEulerAngles(euler);
        return n->AddComponent<Camera>();
    }
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps, const char* what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
        << ")";
}

TEST_F(CameraMath, ScreenOriginIsTopLeftAndDepthIsDistanceAlongView) {
    // Without a renderer the screen has its default size.
    ASSERT_EQ(engine::Screen::Size(), engine::Screen::DefaultSize);
    Camera* c = MakeCamera({0, 0, -10}, {0, 0, 0});
    glm::vec3 centre = c->WorldToScreenPoint({0, 0, 0});
    ExpectNear(centre, {640, 360, 10}, 1e-3f, "centre");
    // Up in the world is up on screen, which is a smaller y; +x is to the right.
    EXPECT_LT(c->WorldToScreenPoint({0, 1, 0}).y, 360.0f);
    EXPECT_GT(c->WorldToScreenPoint({1, 0, 0}).x, 640.0f);
    EXPECT_LT(c->WorldToScreenPoint({0, 0, -20}).z, 0.0f) << "behind the camera";
}

// Every pixel's ray passes through the world point that maps to that pixel,
// for both projections and for a camera that covers only part of the screen.
TEST_F(CameraMath, WorldToScreenAndScreenPointToRayRoundTrip) {
    struct Case {
        bool orthographic;
        glm::vec4 rect;
    };
    const Case cases[] = {{false, {0, 0, 1, 1}}, {true, {0, 0, 1, 1}}, {false, {0.5f, 0.25f, 0.5f, 0.5f}}};
    const glm::vec3 points[] = {{0, 0, 0}, {3, -2, 5}, {-4, 6, 20}};
    Camera* c = MakeCamera({1, 2, -12}, {10, 20, 0});
    for (const Case& k : cases) {
        c->orthographic = k.orthographic;
        c->rect = k.rect;
        for (glm::vec3 p : points) {
            glm::vec3 s = c->WorldToScreenPoint(p);
            engine::Ray ray = c->ScreenPointToRay({s.x, s.y});
            float t = glm::dot(p - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(t), p, 1e-2f, "ray through pixel");
            ExpectNear(c->ScreenToWorldPoint(s), p, 1e-2f, "screen to world");
            glm::vec3 v = c->WorldToViewportPoint(p);
            ExpectNear(c->ViewportToWorldPoint(v), p, 1e-2f, "viewport to world");
        }
    }
}

TEST_F(CameraMath, OrthographicSizeIsHalfTheViewHeight) {
    Camera* c = MakeCamera({0, 0, -10}, {0, 0, 0});
    c->orthographic = true;
    c->orthographicSize = 5;
    // A point 5 units up sits on the top edge at any distance.
    EXPECT_NEAR(c->WorldToScreenPoint({0, 5, 0}).y, 0.0f, 1e-3f);
    EXPECT_NEAR(c->WorldToScreenPoint({0, 5, 50}).y, 0.0f, 1e-3f);
    c->orthographic = false;
    c->fieldOfView = 90;
    // At 90 degrees the top edge at distance d is d units up.
    EXPECT_NEAR(c->WorldToScreenPoint({0, 10, 0}).y, 0.0f, 1e-2f);
    EXPECT_GT(c->WorldToScreenPoint({0, 10, 10}).y, 100.0f);
}

TEST_F(CameraMath, TargetTextureSetsTheSizeAndAspect) {
    Camera* c = MakeCamera({0, 0, -10}, {0, 0, 0});
    c->targetTexture = engine::RenderTexture::Create(200, 100);
    EXPECT_EQ(c->TargetSize(), glm::ivec2(200, 100));
    EXPECT_FLOAT_EQ(c->Aspect(), 2.0f);
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {100, 50, 10}, 1e-3f, "centre of the texture");
    c->rect = {0, 0.5f, 1, 0.5f};  // lower half, counted from the top
    EXPECT_EQ(c->PixelRect(), glm::vec4(0, 50, 200, 50));
}

TEST_F(CameraMath, MainIsTheFirstEnabledTaggedCameraOnAnActiveNode) {
    Camera* other = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
    (void)other;
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->GetNode().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), first);
    engine.world.DestroyImmediate(&first->GetNode());
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
