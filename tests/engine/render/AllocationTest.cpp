// The draw path allocates nothing once the scene and the UI are steady: every
// list keeps its capacity from frame to frame. Allocations are counted by
// replacing the global operator new for this test binary; only the main
// thread's count while a test asks for it matters (driver threads are C).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "RenderTestSupport.h"
#include "ShowcaseScene.h"
#include "engine/render/Batch2D.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/AllocationCounter.h"

namespace {

struct SteadyFrames : rendertest::RenderFixture {};

TEST_F(SteadyFrames, DrawingAllocatesNothing) {
    rendertest::Showcase s = rendertest::BuildShowcase(engine);
    auto map = engine::RenderTexture::Create(64, 64);
    engine::Node* top = engine.world.CreateNode("MiniMapCamera");
    top->transform.SetPosition({0, 60, 0});
    top->transform.SetEulerAngles({90, 0, 0});
    top->AddComponent<engine::Camera>()->targetTexture = map;
    auto icon = std::make_shared<engine::Image>(8, 8);
    std::vector<uint8_t> glyphBytes(16 * 16, 200);
    engine::GlyphPage glyphs{glyphBytes.data(), 16, 16, 1};
    renderer->AddOverlayPass([&](engine::Batch2D& b) {
        using engine::Shape2D;
        b.DrawRect({100, 10, 50, 50}, {1, 1, 1, 1}, Shape2D::TexturedCircle(), engine::Texture2D::Of(map));
        b.PushClip({0, 0, 80, 90});
        for (int i = 0; i < 40; ++i) {
            b.DrawRect({i * 2.0f, 60, 8, 8}, {1, 1, 1, 1}, {}, engine::Texture2D::Glyphs(glyphs));
        }
        b.PopClip();
        b.DrawRect({10, 10, 30, 30}, {1, 1, 1, 0.8f}, Shape2D::Pie(0, 0.4f), engine::Texture2D::Of(icon));
        b.DrawRect({10, 50, 60, 8}, {0.8f, 0.1f, 0.1f, 1}, Shape2D::RoundedRectangle(4));
    });
    for (int i = 0; i < 4; ++i)
        engine.RunFrame(1.0 / 60);

    testsupport::AllocationScope scope;
    for (int i = 0; i < 5; ++i) {
        // Things move, so cached matrices and bounds are recomputed.
        s.predator->transform.SetPosition(s.predator->transform.Position() + glm::vec3(0.05f, 0, 0.05f));
        renderer->Render();
        renderer->Present();
    }
    EXPECT_EQ(scope.Count(), 0);
}

}  // namespace
