#pragma once
// A service that takes part in the frame (input, physics, UI, tweens,
// animation, audio, rendering, HTTP). The engine calls these hooks at fixed
// points of Engine::RunFrame, in the order the systems were added.
namespace engine {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Start of the frame: device events, results handed over by worker threads.
    virtual void BeginFrame() {}
    // After the components' physics ticks of one fixed step: simulate it and
    // deliver its contact events.
    virtual void FixedStep(float /*dt*/) {}
    // Before the frame tick: UI pointer events, then gestures.
    virtual void BeforeFrameTick() {}
    // After the frame tick, timed calls and routines: tweens, animation.
    virtual void AfterFrameTick() {}
    // After the after-frame tick: audio state, drawing, screenshots.
    virtual void AfterLateTick() {}
    // After deferred destruction and scene loads: the frame is complete.
    virtual void EndFrame() {}
};

}  // namespace engine
