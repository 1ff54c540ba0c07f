#pragma once
// An engine with a tween system, run in frames of chosen length.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

class TweenTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::TweenSystem& system = engine.AddSystem(std::make_unique<engine::TweenSystem>());

    // Frames of dt seconds of real time (the clock caps a frame at 0.25 s).
    void Run(double dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.RunFrame(dt);
    }
    engine::Node& MakeNode(const char* name = "n") { return *engine.world.CreateNode(name); }
};

}  // namespace tweentest

namespace tweentest {

// A linear tween of a plain float, the simplest thing to read back.
inline engine::Tween FloatTween(float& value, float end, float duration) {
    return engine::Tweens::To<float>(
               nullptr, [&value] { return value; }, [&value](const float& v) { value = v; }, end, duration)
        .SetEase(engine::Ease::Linear);
}

}  // namespace tweentest
