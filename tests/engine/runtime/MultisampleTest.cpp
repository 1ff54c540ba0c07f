// The window's multisampling: asked for a desktop window, not headless unless set, and where the
// driver has none the window still opens, without it, with one line in the log.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Platform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PinLoadedLibraries.h"

namespace {

using engine::Platform;

struct Case {
    const char* name;
    bool headless;
    int multisamples;  // asked
    int expected;      // granted where the driver can
};

class Multisampling : public ::testing::TestWithParam<Case> {};

TEST_P(Multisampling, TheWindowGetsWhatItAsksWhereTheDriverCanAndOpensEitherWay) {
    const Case& c = GetParam();
    testsupport::LogCapture log;
    engine::Engine engine;
    Platform::Config config;
    config.headless = c.headless;
    config.multisamples = c.multisamples;
    config.width = 320;
    config.height = 200;
    auto platform = std::make_unique<Platform>(engine, config);
    ASSERT_TRUE(platform->Ok()) << SDL_GetError();
    testsupport::PinLoadedLibraries();
    const auto fallbacks = std::count_if(log.lines.begin(), log.lines.end(), [](const auto& l) {
        return l.text.find("Multisampling") != std::string::npos;
    });
    if (platform->Multisamples() == 0 && c.expected > 0) {
        EXPECT_EQ(fallbacks, 1) << "the fallback is told once";
    } else {
        EXPECT_EQ(platform->Multisamples(), c.expected);
        EXPECT_EQ(fallbacks, 0);
    }
    // The renderer's context draws with what the window was granted.
    engine::Renderer renderer(platform->Window(), {});
    ASSERT_TRUE(renderer.Ok());
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, platform->Multisamples());
}

INSTANTIATE_TEST_SUITE_P(Windows, Multisampling,
                         ::testing::Values(Case{"DesktopDefault", false, -1, Platform::DefaultMultisamples},
                                           Case{"HeadlessDefault", true, -1, 0},
                                           Case{"HeadlessAsked", true, 4, 4}, Case{"Off", false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
