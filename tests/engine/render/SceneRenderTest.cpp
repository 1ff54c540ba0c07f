/*
 * Builds small scenes out of nodes, cameras, lights and meshes, renders them offscreen and checks
 * chosen pixels or the frame statistics. SceneRender supplies boxes and suns; ShadowRender adds a
 * fixed scene whose shadow switches its tests turn on and off. A typical test places everything,
 * calls Frame to render and read back one picture, and uses the camera's WorldToScreenPoint to
 * find the pixel an object should cover. Some pictures are also saved for a person to look at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "RenderTestSupport.h"
#include "ShowcaseScene.h"
#include "engine/core/Terrain.h"
#include "engine/image/PngWriter.h"
#include "engine/image/Sprite.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TerrainRenderer.h"

using rendertest::Near;
using rendertest::Pixel;

namespace {

struct SceneRender : rendertest::RenderFixture {
    // Pass lit = false to compare exact colours: the pixel then equals the material colour,
    // whatever lights the scene has. A see-through colour also needs material.transparent, which
    // the caller sets on the result.
    engine::MeshRenderer* AddBox(glm::vec3 position, glm::vec4 color, float size = 1.0f, bool lit = true) {
        engine::Node* n = engine.world.CreateNode("Box");
        n->transform.SetPosition(position);
        auto* mr = n->AddComponent<engine::MeshRenderer>();
        mr->size = glm::vec3(size);
        mr->material.color = color;
        mr->material.lit = lit;
        return mr;
    }
    engine::Light* AddSun(glm::vec3 euler) {
        engine::Node* n = engine.world.CreateNode("Sun");
        n->transform.SetEulerAngles(euler);
        return n->AddComponent<engine::Light>();
    }
    // Height in pixels of the red run through the centre column.
    static int RedRun(const engine::Image& image) {
        int run = 0;
        for (int y = 0; y < image.Height(); ++y) {
            glm::ivec4 p = Pixel(image, image.Width() / 2, y);
            // Counts the red pixels of the column whether they touch or not, so the sum is a
            // height only while a single red object crosses the centre.
            if (p.x > 200 && p.y < 50) ++run;
        }
        return run;
    }
};

TEST_F(SceneRender, ClearColourReachesReadPixels) {
    AddCamera({0, 0, -10}, {0, 0, 0}, {1, 0.5f, 0, 1});
    engine::Image image = Frame();
    ASSERT_EQ(image.Width(), rendertest::Width);
    ASSERT_EQ(image.Height(), rendertest::Height);
    EXPECT_EQ(renderer->DrawableSize(), glm::ivec2(rendertest::Width, rendertest::Height));
    EXPECT_TRUE(Near(Pixel(image, 0, 0), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(Pixel(image, 159, 89), {255, 128, 0, 255}));
}

TEST_F(SceneRender, LitRedBoxShowsAtTheCentre) {
    AddCamera({2, 3, -5}, {0, 0, 0}, {0, 0, 1, 1});
    AddSun({50, -30, 0});
    AddBox({0, 0, 0}, {1, 0, 0, 1});
    engine::Image image = Frame();
    rendertest::Save(image, "lit-box");
    glm::ivec4 centre = Pixel(image, 80, 45);
    EXPECT_GT(centre.x, 100) << centre;
    EXPECT_LT(centre.y, 20) << centre;
    EXPECT_LT(centre.z, 20) << centre;
    EXPECT_TRUE(Near(Pixel(image, 0, 0), {0, 0, 255, 255}));
    // The sun lights the faces turned to it more than the others.
    glm::ivec4 top = Pixel(image, 80, 33);
    // These two pixels lie on different faces only for this camera position and window size;
    // change either and they must be chosen again. Both faces share one material, so a difference
    // in red comes from the light.
    glm::ivec4 side = Pixel(image, 73, 52);
    EXPECT_NE(top.x, side.x) << top << side;
}

// A 2-unit box seen from two distances: the perspective picture halves, the
// orthographic one (view 10 units high) stays 2/10 of the 90-pixel height.
TEST_F(SceneRender, OrthographicKeepsSizePerspectiveShrinksWithDistance) {
    struct Case {
        bool orthographic;
        float distance;
        float expectedPixels;
    };
    // Belongs to a vertical field of view of 60 degrees. The front face is 1 unit nearer than the
    // box's centre, so distance 6 is measured at 5: the view there is 2 * 5 * 0.577 = 5.77 units
    // high and the box takes 2 / 5.77 * 90 = 31.2 pixels. At 11 it takes 15.6.
    const float tan30 = std::tan(glm::radians(30.0f));
    const Case cases[] = {{false, 6, 2.0f / (2 * 5 * tan30) * 90},
                          {false, 11, 2.0f / (2 * 10 * tan30) * 90},
                          {true, 6, 18},
                          {true, 11, 18}};
    engine::Camera* cam = AddCamera();
    cam->orthographicSize = 5;
    AddBox({0, 0, 0}, {1, 0, 0, 1}, 2.0f, false);
    for (const Case& c : cases) {
        cam->orthographic = c.orthographic;
        cam->GetTransform().SetPosition({0, 0, -c.distance});
        EXPECT_NEAR(RedRun(Frame()), c.expectedPixels, 1.5f)
            << (c.orthographic ? "orthographic " : "perspective ") << c.distance;
    }
}

TEST_F(SceneRender, CullingMaskHidesALayer) {
    engine::Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1});
    AddBox({-2, 0, 0}, {1, 0, 0, 1}, 2.0f, false)->GetNode().SetLayer("Enemy");
    AddBox({2, 0, 0}, {0, 1, 0, 1}, 2.0f, false);
    cam->cullingMask = engine::Layers::All & ~engine::Layers::Mask({"Enemy"});
    engine::Image hidden = Frame();
    int enemyX = static_cast<int>(cam->WorldToScreenPoint({-2, 0, 0}).x);
    int otherX = static_cast<int>(cam->WorldToScreenPoint({2, 0, 0}).x);
    EXPECT_TRUE(Near(Pixel(hidden, enemyX, 45), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(Pixel(hidden, otherX, 45), {0, 255, 0, 255}));
    cam->cullingMask = engine::Layers::All;
    EXPECT_TRUE(Near(Pixel(Frame(), enemyX, 45), {255, 0, 0, 255}));
}

TEST_F(SceneRender, LinearFogPullsFarObjectsTowardsTheFogColour) {
    engine::Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1}, {0, 0, 0, 1});
    cam->farClipPlane = 200;
    auto* settings = engine.world.CreateNode("Env")->AddComponent<engine::RenderSettings>();
    settings->fogColor = {0, 1, 0};
    settings->fogStart = 10;
    settings->fogEnd = 60;
    auto* box = AddBox({0, 0, 0}, {1, 0, 0, 1}, 2.0f, false);
    struct Case {
        engine::FogMode mode;
        float distance;  // to the box's front face
        float fogAmount;
    };
    // Linear fog grows from 0 at 10 to 1 at 60, so 35 gives (35 - 10) / 50 = 0.5, while 5 and 80
    // clamp to 0 and 1. At 49 the linear amount would be 0.78, so the first case shows that None
    // ignores start and end.
    const Case cases[] = {{engine::FogMode::None, 49, 0.0f},
                          {engine::FogMode::Linear, 5, 0.0f},
                          {engine::FogMode::Linear, 35, 0.5f},
                          {engine::FogMode::Linear, 80, 1.0f}};
    for (const Case& c : cases) {
        settings->fogMode = c.mode;
        // The box is 2 units deep, so its centre goes 1 unit behind the wanted front-face
        // distance. With a red box and green fog, the two channels give the unfogged and fogged
        // shares directly.
        box->GetTransform().SetPosition({0, 0, c.distance + 1});
        glm::ivec4 p = Pixel(Frame(), 80, 45);
        EXPECT_NEAR(p.x, 255 * (1 - c.fogAmount), 4) << c.distance;
        EXPECT_NEAR(p.y, 255 * c.fogAmount, 4) << c.distance;
    }
}

// The shadow test scene: flat terrain, a box floating above it, the sun
// slanting so the shadow falls beside the box and stays in view.
struct ShadowRender : SceneRender {
    engine::Light* sun = nullptr;
    engine::MeshRenderer* caster = nullptr;
    engine::TerrainRenderer* ground = nullptr;
    engine::Camera* cam = nullptr;

    void SetUp() override {
        SceneRender::SetUp();
        engine::Node* t = engine.world.CreateNode("Ground");
        t->transform.SetPosition({-16, 0, -16});
        auto* terrain = t->AddComponent<engine::Terrain>();
        engine::HeightField flat;
        flat.samplesX = flat.samplesZ = 33;
        flat.heights.assign(33 * 33, 0.0f);
        terrain->SetField(flat);
        ground = t->AddComponent<engine::TerrainRenderer>();
        ground->coloring.waterHeight = -10;
        caster = AddBox({0, 1.5f, 0}, {1, 1, 1, 1});
        sun = AddSun({60, 0, 0});
        cam = AddCamera({8, 7, -4}, {0, 0, 1}, {0, 0, 0, 1});
    }
    // Green of the ground where the shadow falls.
    int ShadowSpot() {
        engine::Image image = Frame();
        // The sun slants 60 degrees down towards +z, so a point at height h throws its shadow h /
        // tan 60 = 0.577h further on. The box spans heights 1 to 2 and z from -0.5 to 0.5, which
        // puts its shadow between z = 0.08 and about 1.65, with 1.1 inside. Moving the caster or
        // the sun means working out this spot again.
        glm::vec3 s = cam->WorldToScreenPoint({0, 0, 1.1f});
        return Pixel(image, static_cast<int>(s.x), static_cast<int>(s.y)).y;
    }
    // Measures the same spot in a frame of its own with the sun's shadows off, then switches them
    // back on so that a later ShadowSpot sees the shadow again.
    int Unshadowed() {
        sun->shadows = false;
        int value = ShadowSpot();
        sun->shadows = true;
        return value;
    }
};

TEST_F(ShadowRender, ACasterDarkensTheGroundUnderTheSun) {
    int lit = Unshadowed();
    int shadowed = ShadowSpot();
    // ReadPixels gives the last frame drawn, so the shadowed measurement must come second for the
    // saved picture to show the shadow.
    rendertest::Save(renderer->ReadPixels(), "shadow");
    EXPECT_LT(shadowed, lit * 0.75f) << shadowed << " vs " << lit;
}

TEST_F(ShadowRender, CasterAndReceiverSwitchesTurnTheShadowOff) {
    const int lit = Unshadowed();
    caster->material.castShadows = false;
    EXPECT_NEAR(ShadowSpot(), lit, 2) << "caster does not cast";
    // Casting is restored first, so the second check rests on the receiver switch alone.
    caster->material.castShadows = true;
    ground->receiveShadows = false;
    EXPECT_NEAR(ShadowSpot(), lit, 2) << "ground does not receive";
}

TEST_F(SceneRender, TransparentObjectsBlendOverWhatIsBehind) {
    AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1});
    auto* glass = AddBox({-1, 0, -2}, {1, 0, 0, 0.5f}, 2.0f, false);
    glass->material.transparent = true;
    AddBox({1, 0, 2}, {0, 1, 0, 1}, 4.0f, false);  // opaque, behind the glass, added after it
    engine::Image image = Frame();
    engine::Camera* cam = engine::Camera::Main();
    // Both points are on the glass's front face at z = -3. Seen from z = -10, the line through x =
    // -0.3 meets the green box's face at z = 0 with x = -0.43, within its -1 to 3, while the line
    // through -1.7 passes at -2.43. Drawn in the order added, the glass would blend with blue in
    // both places.
    glm::vec3 overBackground = cam->WorldToScreenPoint({-1.7f, 0, -3});
    glm::vec3 overBox = cam->WorldToScreenPoint({-0.3f, 0, -3});
    rendertest::Save(image, "transparent");
    EXPECT_TRUE(Near(Pixel(image, static_cast<int>(overBackground.x), 45), {128, 0, 128, 255}, 4))
        << Pixel(image, static_cast<int>(overBackground.x), 45) << overBackground.x;
    EXPECT_TRUE(Near(Pixel(image, static_cast<int>(overBox.x), 45), {128, 128, 0, 255}, 4))
        << Pixel(image, static_cast<int>(overBox.x), 45) << overBox.x;
}

TEST_F(SceneRender, CamerasDrawByDepthIntoTheirRects) {
    // The cameras are created as back, front, first, but by depth they draw as first, back, front.
    // Drawn as created, first would clear the whole screen to green at the end.
    engine::Camera* back = AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1});
    engine::Camera* front = AddCamera({0, 0, -10}, {0, 0, 0}, {1, 0, 0, 1});
    engine::Camera* first = AddCamera({0, 0, -10}, {0, 0, 0}, {0, 1, 0, 1});
    first->depth = -1;  // drawn first, then covered by the full-screen camera
    back->depth = 0;
    front->depth = 1;
    front->rect = {0, 0, 0.5f, 0.5f};  // top-left quarter
    engine::Image image = Frame();
    EXPECT_TRUE(Near(Pixel(image, 10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(image, 10, 80), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(Pixel(image, 150, 10), {0, 0, 255, 255}));

    // A depth-only camera draws over the picture before it without clearing it.
    front->rect = {0, 0, 1, 1};
    front->clearFlags = engine::CameraClearFlags::DepthOnly;
    AddBox({0, 0, 0}, {1, 1, 0, 1}, 2.0f, false)->GetNode().SetLayer("UI");
    // With an empty mask the back camera only clears to blue, and the front one draws just the UI
    // box. A colour clear by the front camera would turn (10, 10) red.
    back->cullingMask = 0;
    front->cullingMask = engine::Layers::Mask({"UI"});
    image = Frame();
    EXPECT_TRUE(Near(Pixel(image, 10, 10), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(Pixel(image, 80, 45), {255, 255, 0, 255}));
}

// The minimap: a camera into a render texture, shown by the overlay in a circle.
TEST_F(SceneRender, RenderTextureShownInACircleByTheOverlay) {
    engine::Camera* main = AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1});
    main->cullingMask = engine::Layers::Mask({"Default"});
    engine::Camera* mapCam = AddCamera({0, 0, -10}, {0, 0, 0}, {1, 0, 0, 1});
    mapCam->GetNode().SetTag("Untagged");
    mapCam->targetTexture = engine::RenderTexture::Create(64, 64);
    mapCam->cullingMask = engine::Layers::Mask({"Decoration"});
    AddBox({3, 0, 0}, {0, 1, 0, 1}, 1.5f, false)->GetNode().SetLayer("Decoration");  // right
    AddBox({0, 3, 0}, {1, 1, 0, 1}, 1.5f, false)->GetNode().SetLayer("Decoration");  // up
    auto map = mapCam->targetTexture;
    // The pass stays registered after the test body ends, so it holds the texture by value instead
    // of referring to a local.
    renderer->AddOverlayPass([map](engine::Batch2D& b) {
        b.DrawRect({35, 0, 90, 90}, {1, 1, 1, 1}, engine::Shape2D::TexturedCircle(),
                   engine::Texture2D::Of(map));
    });
    engine::Image image = Frame();
    rendertest::Save(image, "minimap");
    EXPECT_TRUE(Near(Pixel(image, 80, 45), {255, 0, 0, 255})) << "centre shows the map camera's picture";
    EXPECT_TRUE(Near(Pixel(image, 37, 2), {0, 0, 255, 255})) << "corner of the quad is outside the circle";
    EXPECT_TRUE(Near(Pixel(image, 122, 87), {0, 0, 255, 255}));
    // Not mirrored or upside down: +x on the right, +y up.
    glm::vec3 right = mapCam->WorldToScreenPoint({3, 0, 0});
    glm::vec3 up = mapCam->WorldToScreenPoint({0, 3, 0});
    // Scales the 64-pixel map to the 90-pixel quad at x = 35: the map's centre, 32, lands on 35 +
    // 45 = 80 across and 45 down.
    auto onScreen = [](glm::vec3 p) { return glm::ivec2(35 + p.x / 64 * 90, p.y / 64 * 90); };
    EXPECT_TRUE(Near(Pixel(image, onScreen(right).x, onScreen(right).y), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(Pixel(image, onScreen(up).x, onScreen(up).y), {255, 255, 0, 255}));
}

TEST_F(SceneRender, EqualMeshesShareOneInstancedDrawAndHiddenOnesAreCulled) {
    AddCamera({0, 10, -40}, {0, 0, 0});
    for (int i = 0; i < 60; ++i) {
        AddBox({(i % 10) * 2.0f - 9, (i / 10) * 2.0f - 5, 0}, {0.5f + (i % 3) * 0.2f, 0.3f, 0.2f, 1});
    }
    for (int i = 0; i < 40; ++i) {
        AddBox({(i % 10) * 2.0f - 9, (i / 10) * 2.0f, 5}, {0.2f, 0.8f, 0.3f, 1})->mesh =
            engine::PrimitiveMesh::Sphere;
    }
    for (int i = 0; i < 7; ++i)
        AddBox({0, 0, -60.0f - i}, {1, 1, 1, 1});  // behind the camera
    Frame();
    const engine::RenderStats& s = renderer->LastFrameStats();
    // Sixty boxes and forty spheres make one draw per mesh although their colours differ, so
    // colour must not split a draw. All 100 have to stay in view, or culled would exceed the 7
    // behind the camera.
    EXPECT_EQ(s.drawCalls, 2);  // no light, so no shadow pass
    EXPECT_EQ(s.instances, 100);
    EXPECT_EQ(s.culled, 7);
}

// A quad facing the camera shows its texture the right way round, whether
// the texture is given as a sprite or found by resource path on first draw.
TEST_F(SceneRender, TexturedMeshesShowTheirImageUnmirrored) {
    // 2x2: red, green on top; blue, white below.
    auto image = std::make_shared<engine::Image>(
        2, 2, std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "render-test-textures";
    std::filesystem::create_directories(root / "Textures");
    ASSERT_TRUE(engine::SavePng(*image, root / "Textures" / "Quarters.png"));
    // Has to be set before Frame, because texturePath below names neither the root nor the file's
    // ending.
    engine.resources.SetRoots({root});

    AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    auto* bySprite = AddBox({-2.5f, 0, 0}, {1, 1, 1, 1}, 4.0f, false);
    bySprite->mesh = engine::PrimitiveMesh::Quad;
    bySprite->material.texture = engine::MakeSprite(image);
    auto* byPath = AddBox({2.5f, 0, 0}, {1, 1, 1, 1}, 4.0f, false);
    byPath->mesh = engine::PrimitiveMesh::Quad;
    byPath->material.texturePath = "Textures/Quarters";
    engine::Image frame = Frame();
    rendertest::Save(frame, "textured");
    engine::Camera* cam = engine::Camera::Main();
    for (float x : {-2.5f, 2.5f}) {
        auto at = [&](float dx, float dy) {
            glm::vec3 p = cam->WorldToScreenPoint({x + dx, dy, 0});
            return Pixel(frame, static_cast<int>(p.x), static_cast<int>(p.y));
        };
        // The quad is 4 units wide with its texel centres 1 unit from the middle, so 1.8 lies
        // beyond them, where no neighbour's colour mixes in.
        EXPECT_TRUE(Near(at(-1.8f, 1.8f), {255, 0, 0, 255}, 6)) << x << at(-1.8f, 1.8f);
        EXPECT_TRUE(Near(at(1.8f, 1.8f), {0, 255, 0, 255}, 6)) << x;
        EXPECT_TRUE(Near(at(-1.8f, -1.8f), {0, 0, 255, 255}, 6)) << x;
        EXPECT_TRUE(Near(at(1.8f, -1.8f), {255, 255, 255, 255}, 6)) << x;
    }
    std::filesystem::remove_all(root);
}

TEST_F(SceneRender, TheSameSceneRendersToTheSamePixels) {
    rendertest::BuildShowcase(engine);
    engine::Image first = Frame();
    engine::Image second = Frame();
    // Two empty images would compare equal, so that is ruled out first. The comparison after it
    // has no tolerance, and the frames are a time step apart, so nothing drawn may change with
    // time.
    ASSERT_FALSE(first.Empty());
    EXPECT_EQ(first.Pixels(), second.Pixels());
}

struct ShowcaseRender : rendertest::RenderFixture {
    ShowcaseRender() { windowSize = {640, 360}; }
};

// A frame in the game's style for a person to look at (/tmp/render-showcase.png);
// the checks are the ones a glance would make.
TEST_F(ShowcaseRender, GameStyleFrame) {
    rendertest::Showcase s = rendertest::BuildShowcase(engine);
    engine::Node* top = engine.world.CreateNode("MiniMapCamera");
    top->transform.SetPosition(s.predator->transform.Position() + glm::vec3(0, 60, 0));
    top->transform.SetEulerAngles({90, 0, 0});
    auto* mini = top->AddComponent<engine::Camera>();
    mini->orthographic = true;
    // This is half the view height, so the map shows 60 by 60 units around the predator.
    mini->orthographicSize = 30;
    mini->targetTexture = engine::RenderTexture::Create(128, 128, "MiniMap");
    auto map = mini->targetTexture;
    renderer->AddOverlayPass([map](engine::Batch2D& b) {
        using engine::Shape2D;
        b.DrawRect({500, 20, 120, 120}, {1, 1, 1, 1}, Shape2D::TexturedCircle(), engine::Texture2D::Of(map));
        // The ring covers 59 to 64 pixels from its centre (560, 80) and so overlaps the edge of
        // the map's circle, whose radius is 60.
        b.DrawRect({496, 16, 128, 128}, {0.1f, 0.1f, 0.1f, 0.9f}, Shape2D::Ring(5));
        b.DrawRect({20, 20, 200, 18}, {0, 0, 0, 0.5f}, Shape2D::RoundedRectangle(9));
        b.DrawRect({22, 22, 140, 14}, {0.85f, 0.15f, 0.15f, 1}, Shape2D::RoundedRectangle(7));
        b.DrawRect({540, 260, 80, 80}, {0.2f, 0.2f, 0.2f, 0.6f}, Shape2D::Ellipse());
        b.DrawRect({540, 260, 80, 80}, {1, 0.8f, 0.2f, 0.8f}, Shape2D::Pie(0, 0.3f));
    });
    engine::Image image = Frame();
    rendertest::Save(image, "showcase");
    // Sky at the top, grass beside the predator, the minimap's ring dark.
    glm::ivec4 sky = Pixel(image, 320, 2);
    EXPECT_GT(sky.z, sky.x);
    glm::vec3 aside = s.camera->WorldToScreenPoint(s.predator->transform.Position() + glm::vec3(-4, 0, -1));
    glm::ivec4 grass = Pixel(image, static_cast<int>(aside.x), static_cast<int>(aside.y));
    EXPECT_GT(grass.y, grass.x);
    EXPECT_GT(grass.y, grass.z);
    // This is 62 from the ring's centre, inside its band. Opacity 0.9 gives 0.9 * 25.5 = 23, plus
    // at most 0.1 * 255 = 25.5 from behind, which stays under 60.
    glm::ivec4 ring = Pixel(image, 560, 18);
    EXPECT_LT(ring.x, 60) << ring;
}

}  // namespace
