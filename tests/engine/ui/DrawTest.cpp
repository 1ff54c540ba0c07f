// What the UI draws, read back from an offscreen frame: fills, group alpha,
// clipping, order, text in both scripts, render textures and world canvases.
#include <memory>
#include <string>

#include "engine/image/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

namespace uitest {
namespace {

using engine::ui::Text;

// Builds small scenes on a 200 x 120 target, renders a frame and compares chosen pixels with the
// colours expected there. In the 1-to-1 canvases one unit is one pixel and the centre is (100,
// 60). UI positions count upwards while pixel rows count downwards, so an image at {-50, 30} is
// centred on pixel (50, 30). A frame is a snapshot, so a test that changes the scene renders again
// before it reads. Some tests also check native sizes, pointer hits and how often text is laid
// out.
const glm::ivec4 Black{0, 0, 0, 255};
const glm::ivec4 Red{255, 0, 0, 255};

// --- Fills: a red 100 x 100 image at the centre (x 50..150, y 10..110) -------------

struct FillCase {
    // Serves as both the test name suffix and the saved picture's name, so it must be unique and
    // use only characters that GoogleTest accepts in names.
    const char* name;
    FillMethod method;
    // The meaning depends on the method: 0 is left, bottom or six o'clock, 1 is right or top for
    // the straight fills, and 2 is twelve o'clock for the radial one.
    int origin;
    bool clockwise;
    float amount;
    glm::ivec2 filled;  // a pixel that must be red (none when negative)
    glm::ivec2 empty;   // one that must stay black
};

class FillDraw : public DrawFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillDraw, CoversTheExpectedPart) {
    const FillCase& c = GetParam();
    Node* canvas = Canvas1to1();
    Image* image = MakeImage(engine, canvas, "Fill", {0, 0}, {100, 100}, {1, 0, 0, 1});
    image->type = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    // engine::Image is the picture read back, while plain Image in these tests is the UI
    // component, so the qualifier matters.
    engine::Image frame = Frame();
    Save(frame, std::string("fill-") + c.name);
    // The empty fill has no red pixel to look for, so its case passes -1 and only the black check
    // runs.
    if (c.filled.x >= 0) {
        EXPECT_TRUE(Near(Pixel(frame, c.filled.x, c.filled.y), Red)) << Pixel(frame, c.filled.x, c.filled.y);
    }
    EXPECT_TRUE(Near(Pixel(frame, c.empty.x, c.empty.y), Black)) << Pixel(frame, c.empty.x, c.empty.y);
}

// The probes sit on both sides of the cut. A 0.3 fill from the left covers x 50..80, so 70 is red
// and 90 black; from the right it covers 120..150. A 0.25 fill from the bottom covers y 85..110,
// and from the top y 10..35. Half a turn clockwise from twelve o'clock fills the right half, and a
// quarter turn anticlockwise fills the upper left.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillDraw,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, true, 0.3f, {70, 60}, {90, 60}},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, true, 0.3f, {130, 60}, {110, 60}},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, true, 0.25f, {100, 100}, {100, 80}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 1, true, 0.25f, {100, 20}, {100, 40}},
        // From six o'clock clockwise a quarter turn: the lower-left quarter.
        FillCase{"RadialBottomClockwise", FillMethod::Radial360, 0, true, 0.25f, {70, 90}, {130, 90}},
        FillCase{"RadialBottomClockwiseRest", FillMethod::Radial360, 0, true, 0.25f, {70, 90}, {70, 30}},
        FillCase{"RadialTopHalf", FillMethod::Radial360, 2, true, 0.5f, {130, 60}, {70, 60}},
        FillCase{"RadialTopAnticlockwise", FillMethod::Radial360, 2, false, 0.25f, {70, 30}, {130, 30}},
        FillCase{"Empty", FillMethod::Horizontal, 0, true, 0.0f, {-1, -1}, {55, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawFixture, GroupAlphaMultipliesIntoChildren) {
    Node* canvas = Canvas1to1();
    // Anchors from 0 to 1 with no offset stretch the group's node over its whole parent, so
    // children placed from its centre keep the canvas coordinates.
    Node* outer = MakeRect(engine, canvas, "Outer", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage(engine, outer, "Half", {-50, 0}, {80, 80});
    Node* inner = MakeRect(engine, outer, "Inner", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage(engine, inner, "Quarter", {50, 0}, {80, 80}, {1, 1, 1, 0.5f});
    engine::Image frame = Frame();
    Save(frame, "group-alpha");
    // One group at 0.5 over black gives 255 x 0.5 = 127.5, which rounds to 128.
    EXPECT_TRUE(Near(Pixel(frame, 50, 60), {128, 128, 128, 255})) << Pixel(frame, 50, 60);
    // 0.5 x 0.5 x the image's own 0.5.
    EXPECT_TRUE(Near(Pixel(frame, 150, 60), {32, 32, 32, 255})) << Pixel(frame, 150, 60);

    // The inner group keeps its 0.5, yet a zero further up makes the whole product zero, so both
    // images must vanish.
    outer->GetComponent<CanvasGroup>()->alpha = 0.0f;
    frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, 50, 60), Black));
    EXPECT_TRUE(Near(Pixel(frame, 150, 60), Black));
}

TEST_F(DrawFixture, MasksClipAndLaterCanvasesAndSiblingsDrawOnTop) {
    Node* front = Canvas1to1();
    // The front canvas is created first, so its place on top has to come from the sorting order
    // and not from creation order.
    front->GetComponent<Canvas>()->sortingOrder = 1;
    Node* back = Canvas1to1();
    // Back canvas: red under green siblings; the front canvas's blue covers part of both.
    MakeImage(engine, back, "Red", {-40, 0}, {100, 100}, {1, 0, 0, 1});
    MakeImage(engine, back, "Green", {0, 0}, {40, 100}, {0, 1, 0, 1});
    // The mask's rect is centred on pixel (160, 60) and spans x 140..180, y 40..80.
    Node* view = MakeRect(engine, front, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 0}, {40, 40});
    view->AddComponent<RectMask>();
    MakeImage(engine, view, "Blue", {0, 0}, {200, 200}, {0, 0, 1, 1});
    engine::Image frame = Frame();
    Save(frame, "order-mask");
    EXPECT_TRUE(Near(Pixel(frame, 30, 60), Red)) << Pixel(frame, 30, 60);
    // Red spans x 10..110 and green x 80..120, so both cover this pixel and the later sibling
    // wins. The blue image would reach it too, from x 60 on, if the mask did not cut it.
    EXPECT_TRUE(Near(Pixel(frame, 100, 60), {0, 255, 0, 255})) << Pixel(frame, 100, 60);
    EXPECT_TRUE(Near(Pixel(frame, 160, 60), {0, 0, 255, 255})) << Pixel(frame, 160, 60);
    // The blue image reaches far past its mask.
    EXPECT_TRUE(Near(Pixel(frame, 160, 30), Black)) << Pixel(frame, 160, 30);
    EXPECT_TRUE(Near(Pixel(frame, 185, 60), Black)) << Pixel(frame, 185, 60);
}

TEST_F(DrawFixture, ShapesAndRenderTexturesInACircle) {
    // A camera that sees only green, into a named texture, shown in a circle (the minimap).
    Node* cameraNode = engine.world.CreateNode("MiniMapCamera");
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->backgroundColor = {0, 1, 0, 1};
    // The image finds the texture by this name, so the string here and in map->renderTexture must
    // match.
    camera->targetTexture = RenderTexture::GetOrCreateNamed("UiTestMiniMap", 64, 64);
    Node* canvas = Canvas1to1();
    Image* map = MakeImage(engine, canvas, "MiniMapCircle", {-50, 0}, {80, 80});
    map->renderTexture = "UiTestMiniMap";
    map->shape = ImageShape::Circle;
    Image* ring = MakeImage(engine, canvas, "Ring", {50, 0}, {80, 80}, {1, 0, 0, 1});
    ring->shape = ImageShape::Ring;
    ring->thickness = 10.0f;
    engine::Image frame = Frame();
    Save(frame, "shapes");
    EXPECT_TRUE(Near(Pixel(frame, 50, 60), {0, 255, 0, 255})) << Pixel(frame, 50, 60);
    // The point is inside the image's rect, x 10..90 and y 20..100, but about 52 pixels from the
    // centre, beyond the radius of 40.
    EXPECT_TRUE(Near(Pixel(frame, 13, 23), Black)) << Pixel(frame, 13, 23);    // outside the circle's corner
    // With radius 40 and thickness 10 the band lies 30 to 40 pixels from the centre (150, 60);
    // this point is 35 away.
    EXPECT_TRUE(Near(Pixel(frame, 150, 25), Red)) << Pixel(frame, 150, 25);    // on the ring
    EXPECT_TRUE(Near(Pixel(frame, 150, 60), Black)) << Pixel(frame, 150, 60);  // its hole

    // The native size comes from the 64 x 64 render texture and replaces the 80 x 80 set above.
    map->SetNativeSize();
    EXPECT_EQ(map->GetRectTransform().Size(), glm::vec2(64, 64));
    // Named textures are reached through static calls, not through this engine, so the test gives
    // its name back itself.
    RenderTexture::ReleaseNamed("UiTestMiniMap");
}

TEST_F(DrawFixture, SpritesMapTheirPictureAndFillsCutIt) {
    // Two pixels: red on the left, blue on the right.
    auto picture = std::make_shared<engine::Image>(2, 1);
    picture->SetPixel(0, 0, {255, 0, 0, 255});
    picture->SetPixel(1, 0, {0, 0, 255, 255});
    auto sprite = MakeSprite(picture);
    Node* canvas = Canvas1to1();
    Image* wide = MakeImage(engine, canvas, "Wide", {-50, 30}, {80, 40});
    wide->sprite = sprite;
    Image* half = MakeImage(engine, canvas, "Half", {50, 30}, {80, 40});
    half->sprite = sprite;
    half->type = ImageType::Filled;
    half->fillMethod = FillMethod::Horizontal;
    half->fillAmount = 0.5f;
    Image* boxed = MakeImage(engine, canvas, "Boxed", {-50, -30}, {40, 40});
    boxed->sprite = sprite;
    boxed->preserveAspect = true;
    engine::Image frame = Frame();
    Save(frame, "sprites");
    // The sprite checks allow a difference of 16 and probe the middle of a stretched picture
    // pixel, where blending with its neighbour matters least.
    const glm::ivec4 Blue{0, 0, 255, 255};
    // Wide: x 10..90, y 10..50.
    EXPECT_TRUE(Near(Pixel(frame, 30, 30), Red, 16)) << Pixel(frame, 30, 30);
    EXPECT_TRUE(Near(Pixel(frame, 70, 30), Blue, 16)) << Pixel(frame, 70, 30);
    // Half: x 110..190, only the picture's left half, on the left.
    EXPECT_TRUE(Near(Pixel(frame, 130, 30), Red, 16)) << Pixel(frame, 130, 30);
    EXPECT_TRUE(Near(Pixel(frame, 170, 30), Black)) << Pixel(frame, 170, 30);
    // Boxed: 40 x 20 in the middle of its 40 x 40 rect (x 30..70, y 70..110).
    EXPECT_TRUE(Near(Pixel(frame, 40, 90), Red, 16)) << Pixel(frame, 40, 90);
    // Inside the rect but above the picture, which keeps its 2:1 shape and so covers only y
    // 80..100.
    EXPECT_TRUE(Near(Pixel(frame, 40, 75), Black)) << Pixel(frame, 40, 75);

    // The fill amount has no part in the native size: half the picture is shown, yet the size is
    // the full 2 x 1.
    half->SetNativeSize();
    EXPECT_EQ(half->GetRectTransform().Size(), glm::vec2(2, 1));
}

TEST_F(DrawFixture, WorldCanvasIsDrawnThroughTheMainCamera) {
    Node* cameraNode = engine.world.CreateNode("Main Camera");
    // The tag is what marks this camera as the main one for the world canvas.
    cameraNode->SetTag("MainCamera");
    cameraNode->transform.SetPosition({0, 0, -10});
    cameraNode->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};

    // A bar above a character: 2 x 0.4 world units, drawn at the origin.
    Node* hp = engine.world.CreateNode("HPCanvas");
    hp->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    auto* rt = hp->GetComponent<RectTransform>();
    // The canvas is 200 x 40 units, and the 0.01 scale below turns that into 2 x 0.4 in the world.
    rt->sizeDelta = {200, 40};
    hp->transform.SetLocalScale(glm::vec3(0.01f));
    hp->GetComponent<Canvas>()->faceCamera = true;
    Node* slider = MakeRect(engine, hp, "HPSlider", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    slider->AddComponent<Image>()->color = {1, 0, 0, 1};

    engine::Image frame = Frame();
    Save(frame, "world-canvas");
    EXPECT_TRUE(Near(Pixel(frame, DrawWidth / 2, DrawHeight / 2), Red))
        << Pixel(frame, DrawWidth / 2, DrawHeight / 2);
    EXPECT_TRUE(Near(Pixel(frame, DrawWidth / 2, 10), Black));
    auto r = ScreenRectOf(*slider);
    // The result may be empty, so the test stops here before it is dereferenced.
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->x + r->width / 2, DrawWidth / 2.0f, 0.5f);
    EXPECT_NEAR(r->y + r->height / 2, DrawHeight / 2.0f, 0.5f);
    // Perspective changes the bar's size on screen but not its shape while it faces the camera:
    // 200 / 40 = 5.
    EXPECT_NEAR(r->width / r->height, 5.0f, 0.05f);
    // Pointers hit it through the camera too.
    EXPECT_EQ(ui->Raycast({DrawWidth / 2.0f, DrawHeight / 2.0f}), slider->GetComponent<Graphic>());
}

// --- Text -------------------------------------------------------------------------

int LitPixels(const engine::Image& frame, int x0, int x1) {
    int lit = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = x0; x < x1; ++x) {
            if (frame.PixelAt(x, y).x > 128) ++lit;
        }
    }
    return lit;
}

TEST_F(DrawFixture, TextDrawsLatinAndChineseGlyphsAndLaysOutOnlyOnChange) {
    // Without a usable font the text draws nothing, so stop with the engine's own error instead of
    // failing on pixels later.
    ASSERT_TRUE(engine.Get<TextEngine>().Ready()) << engine.Get<TextEngine>().Error();
    Node* canvas = Canvas1to1();
    // Stretched over the canvas and 20 smaller each way, the label is 180 x 100.
    Node* n = MakeRect(engine, canvas, "Label", {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    auto* text = n->AddComponent<Text>();
    text->text = "Hi 你好";
    text->fontSize = 32;
    text->alignment = TextAnchor::MiddleCenter;
    engine::Image frame = Frame();
    Save(frame, "text");
    bool latin = false, chinese = false;
    // Pixels alone can't tell which script was drawn, so the laid-out quads are searched for one
    // character of each.
    for (const GlyphQuad& g : text->Layout().quads) {
        latin = latin || g.codepoint == U'H';
        chinese = chinese || g.codepoint == U'你';
    }
    EXPECT_TRUE(latin && chinese);
    // Centred: ink on both halves, none at the far edges.
    EXPECT_GT(LitPixels(frame, 40, 100), 20);
    EXPECT_GT(LitPixels(frame, 100, 160), 20);
    EXPECT_EQ(LitPixels(frame, 0, 20), 0);

    for (int i = 0; i < 3; ++i)
        Frame();
    // Four frames and the direct Layout() call above share one layout.
    EXPECT_EQ(text->LayoutCount(), 1u);
    text->SetText("好");
    Frame();
    EXPECT_EQ(text->LayoutCount(), 2u);
    // Narrowing the rect from 180 to 160 changes the space the text is laid out in, so the same
    // string needs a new layout.
    n->GetComponent<RectTransform>()->sizeDelta = {-40, -20};
    Frame();
    EXPECT_EQ(text->LayoutCount(), 3u);
}

TEST(TextWithoutFont, DrawsNothingAndDoesNotCrash) {
    ScreenGuard screen({DrawWidth, DrawHeight});
    // Declared before the engine so that it is destroyed after it, because the renderer works on
    // this window.
    Window window(DrawWidth, DrawHeight);
    ASSERT_NE(window.window, nullptr);
    Engine engine;
    RendererOptions options;
    options.vsync = false;
    // The frame is read back after RunFrame has returned, so its pixels have to be kept.
    options.keepFrames = true;
    auto& renderer = engine.AddSystem(std::make_unique<Renderer>(window.window, options));
    TextEngineConfig config;
    // A path with no font behind it puts the text engine in the state under test. The service is
    // still registered, so the UI finds one without a font.
    config.fontFile = "/nonexistent/font.ttf";
    engine.AddService(std::make_unique<TextEngine>(config));
    engine.AddSystem(std::make_unique<UISystem>(engine));
    Node* canvas = MakeCanvas(engine);
    Node* n = MakeRect(engine, canvas, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    n->AddComponent<Text>()->text = "Hi 你好";
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(LitPixels(renderer.ReadPixels(), 0, DrawWidth), 0);
}

}  // namespace
}  // namespace uitest
