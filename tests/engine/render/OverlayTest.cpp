/*
 * Checks the 2D overlay from two sides: the pixels it leaves on screen and the draw lists it
 * builds. The pixel tests register a pass with the renderer, render one frame and compare single
 * points of the 160x90 picture within a tolerance. A pass fills a Batch2D with quads, each with a
 * colour, a shape and possibly a texture, and neighbouring quads are merged into runs that cost
 * one draw each. The tests at the end drive a Batch2D directly, without a window, and read its
 * commands and vertices; there Begin has to come before the first quad.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/image/Sprite.h"
#include "engine/render/Batch2D.h"
#include "engine/render/RenderTexture.h"

using engine::Batch2D;
using engine::Rect2D;
using engine::Shape2D;
using engine::Texture2D;
using rendertest::Near;
using rendertest::Pixel;

namespace {

const glm::ivec4 White{255, 255, 255, 255};
const glm::ivec4 Black{0, 0, 0, 255};

// No camera: the screen is cleared to black and only the overlay draws.
struct Overlay : rendertest::RenderFixture {
    // The pass is registered for exactly one frame and removed before the image is returned, so a
    // lambda may capture a test's locals by reference and leaves nothing behind for the next
    // picture.
    engine::Image Draw(std::function<void(Batch2D&)> pass) {
        int id = renderer->AddOverlayPass(std::move(pass));
        engine::Image image = Frame();
        renderer->RemoveOverlayPass(id);
        return image;
    }
};

// White shapes in the square (40, 5)..(120, 85); each point is inside (white)
// or outside (black), away from the anti-aliased edges.
TEST_F(Overlay, ShapesCoverWhatTheyShould) {
    struct Point {
        int x, y;
        bool inside;
    };
    struct Case {
        const char* name;
        Shape2D shape;
        std::vector<Point> points;
    };
    // The square's centre is (80, 45) and its half width 40. The point (42, 7) is about 54 from
    // the centre, so it is outside the ellipse; it is also about 25 from the centre (60, 25) of
    // the rounded corner, whose radius is 20. The ring covers distances 30 to 40, and (80, 9) is
    // at 36. Pies start in degrees from twelve o'clock and run clockwise unless told otherwise, so
    // Pie(90, 0.5) is the lower half. RadialFill sweeps the same way but fills the square out to
    // its corners.
    const Case cases[] = {
        {"rectangle", Shape2D::Rectangle(), {{41, 6, true}, {119, 84, true}, {38, 45, false}}},
        {"rounded",
         Shape2D::RoundedRectangle(20),
         {{42, 7, false}, {80, 45, true}, {42, 45, true}, {80, 6, true}}},
        {"ellipse", Shape2D::Ellipse(), {{80, 45, true}, {42, 7, false}, {80, 7, true}, {117, 45, true}}},
        {"ring", Shape2D::Ring(10), {{80, 45, false}, {80, 9, true}, {44, 45, true}, {42, 7, false}}},
        {"pie quarter",
         Shape2D::Pie(0, 0.25f),
         {{100, 25, true}, {60, 25, false}, {100, 65, false}, {60, 65, false}}},
        {"pie quarter anticlockwise",
         Shape2D::Pie(0, 0.25f, false),
         {{60, 25, true}, {100, 25, false}, {60, 65, false}}},
        {"pie half from three o'clock",
         Shape2D::Pie(90, 0.5f),
         {{100, 65, true}, {60, 65, true}, {100, 25, false}, {60, 25, false}}},
        {"radial fill reaches the corners", Shape2D::RadialFill(0, 0.25f), {{118, 7, true}, {42, 7, false}}},
    };
    for (const Case& c : cases) {
        engine::Image image = Draw([&](Batch2D& b) { b.DrawRect({40, 5, 80, 80}, {1, 1, 1, 1}, c.shape); });
        for (const Point& p : c.points) {
            EXPECT_TRUE(Near(Pixel(image, p.x, p.y), p.inside ? White : Black, 8))
                << c.name << " at " << p.x << "," << p.y << ": " << Pixel(image, p.x, p.y);
        }
    }
}

// At a fraction of 0 not even the centre may show. At 1 the start angle must not matter or leave a
// gap, so a start of 30 is used; the three outer points are 38 from the centre, just inside the
// radius of 40.
TEST_F(Overlay, EmptyPieDrawsNothingAndFullPieIsTheEllipse) {
    engine::Image empty = Draw([](Batch2D& b) {
        b.DrawRect({40, 5, 80, 80}, {1, 1, 1, 1}, Shape2D::Pie(0, 0));
    });
    EXPECT_TRUE(Near(Pixel(empty, 80, 45), Black));
    engine::Image full = Draw([](Batch2D& b) {
        b.DrawRect({40, 5, 80, 80}, {1, 1, 1, 1}, Shape2D::Pie(30, 1));
    });
    for (glm::ivec2 p : {glm::ivec2(80, 45), glm::ivec2(80, 7), glm::ivec2(80, 83), glm::ivec2(42, 45)}) {
        EXPECT_TRUE(Near(Pixel(full, p.x, p.y), White, 8)) << p.x << "," << p.y;
    }
}

// Half red over blue gives 255 * 0.5 = 127.5 in both channels, and the tolerance of 3 takes up the
// rounding. The second point is right of the red quad and below the green one, so it shows plain
// blue.
TEST_F(Overlay, AlphaBlendsAndLaterQuadsDrawOnTop) {
    engine::Image image = Draw([](Batch2D& b) {
        b.DrawRect({0, 0, 160, 90}, {0, 0, 1, 1});
        b.DrawRect({0, 0, 80, 90}, {1, 0, 0, 0.5f});
        b.DrawRect({100, 0, 20, 20}, {0, 1, 0, 1});
    });
    EXPECT_TRUE(Near(Pixel(image, 40, 45), {128, 0, 127, 255}, 3)) << Pixel(image, 40, 45);
    EXPECT_TRUE(Near(Pixel(image, 120 - 1, 45), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(Pixel(image, 110, 10), {0, 255, 0, 255}));
}

TEST_F(Overlay, PassesRunByOrderAndRemovedOnesStop) {
    // Added first but given the higher order: if passes ran as they were added, green would cover
    // it.
    int red = renderer->AddOverlayPass([](Batch2D& b) { b.DrawRect({0, 0, 160, 90}, {1, 0, 0, 1}); }, 5);
    int green = renderer->AddOverlayPass([](Batch2D& b) { b.DrawRect({0, 0, 160, 90}, {0, 1, 0, 1}); }, 0);
    EXPECT_TRUE(Near(Pixel(Frame(), 80, 45), {255, 0, 0, 255})) << "order 5 runs after order 0";
    renderer->RemoveOverlayPass(red);
    EXPECT_TRUE(Near(Pixel(Frame(), 80, 45), {0, 255, 0, 255}));
    // A pass that removes itself and adds another: the new one runs from the next frame.
    int self = 0;
    // The id is known only after this call returns. The lambda captures self by reference and does
    // not run before the next Frame, so it reads the assigned value.
    self = renderer->AddOverlayPass(
        [&](Batch2D& b) {
            b.DrawRect({0, 0, 160, 90}, {0, 0, 1, 1});
            renderer->RemoveOverlayPass(self);
            // Order 9 would paint over everything else, so the blue picture below proves that this
            // pass did not run in the frame that added it. The list of passes changes here while
            // the renderer is going through it.
            renderer->AddOverlayPass([](Batch2D& b2) { b2.DrawRect({0, 0, 160, 90}, {1, 1, 0, 1}); }, 9);
        },
        1);
    EXPECT_TRUE(Near(Pixel(Frame(), 80, 45), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(Pixel(Frame(), 80, 45), {255, 255, 0, 255}));
    renderer->RemoveOverlayPass(green);
}

// A pushed clip can only narrow the one around it, and popping brings the outer one back. The
// point (90, 20) lies in the inner rectangle only and (20, 20) in the outer only, so both stay
// black. After the first pop the red quad is cut at x = 80 again.
TEST_F(Overlay, ClipRectanglesNestAndCut) {
    engine::Image image = Draw([](Batch2D& b) {
        b.PushClip({0, 0, 80, 90});
        b.PushClip({40, 10, 100, 20});  // meets the outer clip in (40, 10)..(80, 30)
        b.DrawRect({0, 0, 160, 90}, {1, 1, 1, 1});
        b.PopClip();
        b.DrawRect({0, 60, 160, 30}, {1, 0, 0, 1});
        b.PopClip();
    });
    EXPECT_TRUE(Near(Pixel(image, 60, 20), White));
    EXPECT_TRUE(Near(Pixel(image, 90, 20), Black));
    EXPECT_TRUE(Near(Pixel(image, 20, 20), Black));
    EXPECT_TRUE(Near(Pixel(image, 60, 40), Black));
    EXPECT_TRUE(Near(Pixel(image, 20, 75), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(image, 120, 75), Black));
}

TEST_F(Overlay, GlyphPagesDrawAsAlphaAndFollowTheirVersion) {
    // 4x2 page: left half opaque, right half empty.
    std::vector<uint8_t> bytes = {255, 255, 0, 0, 255, 255, 0, 0};
    engine::GlyphPage page{bytes.data(), 4, 2, 1};
    auto draw = [&](Batch2D& b) { b.DrawRect({0, 0, 160, 90}, {1, 1, 0, 1}, {}, Texture2D::Glyphs(page)); };
    engine::Image first = Draw(draw);
    EXPECT_TRUE(Near(Pixel(first, 20, 45), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(Pixel(first, 140, 45), Black));
    // Fills columns 2 and 3 of both rows. Each column is 40 pixels wide on screen, so x = 140 is
    // the middle of the last one.
    bytes[2] = bytes[3] = bytes[6] = bytes[7] = 255;
    // The page still points at the same memory, so the new version number is what tells the
    // renderer that the bytes have changed.
    page.version = 2;
    EXPECT_TRUE(Near(Pixel(Draw(draw), 140, 45), {255, 255, 0, 255})) << "new version uploaded";
}

// A quad without a texture can join a run that has one, which saves a draw, but it must then
// ignore that texture. The empty page makes a mistake visible: a quad that sampled it would come
// out black like the first one.
TEST_F(Overlay, UntexturedQuadsShareATexturedRunAndStillShowTheirColour) {
    // A glyph page with nothing on it: a quad that read it would show nothing.
    std::vector<uint8_t> bytes(4, 0);
    engine::GlyphPage page{bytes.data(), 2, 2, 1};
    auto image = std::make_shared<engine::Image>(1, 1, std::vector<uint8_t>{0, 0, 255, 255});
    engine::Image out = Draw([&](Batch2D& b) {
        b.DrawRect({0, 0, 40, 90}, {1, 1, 1, 1}, {}, Texture2D::Glyphs(page));
        b.DrawRect({40, 0, 40, 90}, {1, 0, 0, 1});
        b.DrawRect({80, 0, 40, 90}, {0, 1, 0, 1}, Shape2D::RoundedRectangle(4));
        b.DrawRect({120, 0, 40, 90}, {1, 1, 1, 1}, {}, Texture2D::Of(image));
    });
    EXPECT_TRUE(Near(Pixel(out, 20, 45), Black));
    EXPECT_TRUE(Near(Pixel(out, 60, 45), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(out, 100, 45), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(Pixel(out, 140, 45), {0, 0, 255, 255}));
    // The glyphs with the two untextured quads, then the image.
    EXPECT_EQ(renderer->LastFrameStats().overlayDraws, 2);
}

TEST_F(Overlay, SpritesShowTheirPartOfTheImage) {
    // 2x1 image: red, green; the sprite is the green pixel only.
    auto image = std::make_shared<engine::Image>(2, 1, std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255});
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->image = image;
    sprite->x = 1;
    sprite->w = 1;
    sprite->h = 1;
    std::shared_ptr<const engine::Sprite> constSprite = sprite;
    engine::Image out = Draw([&](Batch2D& b) {
        b.DrawRect({0, 0, 80, 90}, {1, 1, 1, 1}, {}, Texture2D::Of(image));
        b.DrawRect({80, 0, 80, 90}, {1, 1, 1, 1}, {}, Texture2D::Of(constSprite));
    });
    // Each quad is 80 pixels wide. In the first, x = 5 and x = 75 lie beyond the centres of the
    // red and green texels, where no blend of the two is left. The sprite covers only the right
    // half of the image, so x = 125 reads at 0.5 + 0.5 * 45 / 80 = 0.78, just past the green
    // centre at 0.75.
    EXPECT_TRUE(Near(Pixel(out, 5, 45), {255, 0, 0, 255}, 6));
    EXPECT_TRUE(Near(Pixel(out, 75, 45), {0, 255, 0, 255}, 6)) << Pixel(out, 75, 45);
    // Past the green texel's centre, so no red filters in from beside the sprite.
    EXPECT_TRUE(Near(Pixel(out, 125, 45), {0, 255, 0, 255}, 6));
    EXPECT_TRUE(Near(Pixel(out, 158, 45), {0, 255, 0, 255}, 6));
    // Same image, next to each other: one draw.
    EXPECT_EQ(renderer->LastFrameStats().overlayDraws, 1);
}

// A run ends when the clip changes or when a second texture arrives. Quads without a texture fit
// into any run with the same clip.
TEST(Batch2DLists, ConsecutiveQuadsWithTheSameTextureAndClipMerge) {
    auto image = std::make_shared<engine::Image>(1, 1);
    auto other = std::make_shared<engine::Image>(1, 1);
    Batch2D b;
    b.Begin({160, 90});
    b.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1});
    b.DrawRect({0, 0, 10, 10}, {1, 0, 0, 1}, Shape2D::Ellipse());  // shape and colour do not split
    b.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1}, {}, Texture2D::Of(image));
    b.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1}, {}, Texture2D::Of(image));
    b.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1}, {}, Texture2D::Of(other));
    b.PushClip({0, 0, 50, 50});
    b.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1}, {}, Texture2D::Of(other));
    b.PopClip();
    b.DrawRect({0, 0, 10, 10}, {0, 0, 0, 0});  // invisible: dropped
    b.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1});  // untextured, out of the clip: a new run
    b.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1}, {}, Texture2D::Of(other));
    b.DrawRect({0, 0, 10, 10}, {0, 1, 0, 1});  // untextured: joins the textured run
    // Untextured quads take the texture of the run they meet, before or after them.
    ASSERT_EQ(b.Commands().size(), 4u);
    // Run 0 has two plain quads and two with the image, and takes the image as its texture. Run 1
    // is the single quad with the other image; run 2 has the same texture but is clipped. Run 3
    // starts plain, takes on the other image and ends plain. That makes 4 + 1 + 1 + 3 = 9 quads,
    // without the invisible one.
    EXPECT_EQ(b.Commands()[0].quadCount, 4u);
    EXPECT_TRUE(b.Commands()[0].texture.SameTexture(Texture2D::Of(image)));
    EXPECT_EQ(b.Commands()[1].quadCount, 1u);
    EXPECT_TRUE(b.Commands()[2].clipped);
    EXPECT_EQ(b.Commands()[3].quadCount, 3u);
    EXPECT_TRUE(b.Commands()[3].texture.SameTexture(Texture2D::Of(other)));
    EXPECT_EQ(b.QuadCount(), 9u);
    // A batch is reused from frame to frame, so Begin has to drop the commands and any clip of the
    // last one.
    b.Begin({160, 90});
    EXPECT_TRUE(b.Commands().empty());
    EXPECT_FALSE(b.HasClip());
}

TEST(Batch2DLists, RenderTexturesSampleUpsideDownAndSpritesMapIntoTheirWindow) {
    Batch2D b;
    b.Begin({100, 100});
    b.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1}, {}, Texture2D::Of(engine::RenderTexture::Create(8, 8)));
    auto image = std::make_shared<engine::Image>(4, 4);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->image = image;
    sprite->x = 2;
    sprite->y = 0;
    sprite->w = 2;
    sprite->h = 2;
    b.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1}, {},
               Texture2D::Of(std::shared_ptr<const engine::Sprite>(sprite)));
    // Four vertices per quad: 0 and 2 are the top-left and bottom-right corners of the first, 4
    // and 6 those of the second. The sprite takes pixels 2 to 4 across and 0 to 2 down in a 4x4
    // image, so u runs from 0.5 to 1 and v from 0 to 0.5.
    const auto& v = b.Vertices();
    EXPECT_EQ(v[0].uv, glm::vec2(0, 1)) << "top-left of a render target is its last GL row";
    EXPECT_EQ(v[2].uv, glm::vec2(1, 0));
    EXPECT_EQ(v[4].uv, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(v[6].uv, glm::vec2(1.0f, 0.5f));
}

}  // namespace
