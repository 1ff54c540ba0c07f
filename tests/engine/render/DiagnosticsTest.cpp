/*
 * Provokes failures on purpose and checks that each one leaves a readable line in the log. Every
 * test starts its log capture before the failing call, searches the captured lines, and then shows
 * that the failure does not linger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/GlCheck.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/ShaderProgram.h"
#include "tests/support/LogCapture.h"

namespace {

using LogLines = testsupport::LogCapture;

struct Diagnostics : rendertest::RenderFixture {};

TEST_F(Diagnostics, FailedShaderCompileLogsTheDriversInfoLog) {
    LogLines log;
    engine::gl::ShaderProgram program;
    const char* vs = "#version 300 es\nvoid main() { gl_Position = vec4(undefinedThing); }\n";
    const char* fs = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1); }\n";
    EXPECT_FALSE(program.Build("broken", vs, fs));
    EXPECT_FALSE(program.Valid());
    const std::string* line = log.Find("Shader broken (vertex) failed to compile");
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->find("undefinedThing"), std::string::npos) << *line;
    // The same object builds again once the source is right.
    const char* fixedVs = "#version 300 es\nvoid main() { gl_Position = vec4(0); }\n";
    EXPECT_TRUE(program.Build("fixed", fixedVs, fs));
    EXPECT_TRUE(program.Valid());
}

TEST_F(Diagnostics, GlErrorsAreLoggedWithThePlaceThatFoundThem) {
    LogLines log;
    // The bad value makes GL record one error. The first CheckErrors takes it out of the error
    // state and returns 1, so the second finds nothing left.
    glEnable(0x1234);  // not a capability
    EXPECT_EQ(engine::gl::CheckErrors("the test"), 1);
    EXPECT_NE(log.Find("GL_INVALID_ENUM at the test"), nullptr);
    EXPECT_EQ(engine::gl::CheckErrors("again"), 0);
}

TEST_F(Diagnostics, ReadPixelsAfterPresentingNeedsKeptFrames) {
    AddCamera();
    // The fixture keeps frames by default, so that is switched off first. RunFrame presents as
    // well as renders, while Render alone leaves the presenting to the caller.
    renderer->SetKeepFrames(false);
    LogLines log;
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(renderer->ReadPixels().Empty());
    EXPECT_NE(log.Find("ReadPixels after the frame was presented"), nullptr);
    // Before the frame is presented the back buffer is still readable.
    renderer->Render();
    EXPECT_FALSE(renderer->ReadPixels().Empty());
    renderer->Present();
}

}  // namespace
