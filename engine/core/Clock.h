#pragma once
// Game time. Real time advances by the frame's measured (or, headless, fixed)
// duration; game time advances by that times the time scale, so a time scale
// of 0 stops everything timed on game time. Physics ticks run in fixed steps of
// game time: several or none per frame.
#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float DefaultFixedStep = 0.02f;
    // A long frame (a stall, a breakpoint) counts as at most this much.
    static constexpr float MaxFrameStep = 0.25f;
    static constexpr int MaxFixedStepsPerFrame = 12;

    // Starts a frame that lasted unscaledSeconds of real time.
    void BeginFrame(double unscaledSeconds);
    // How many fixed steps fit into the game time accumulated so far.
    int TakeFixedSteps();
    // Inside a physics tick DeltaTime() and Time() read the fixed step and fixed time.
    void BeginFixedStep();
    void EndFixedSteps();

    // Scaled duration of this frame (fixed step inside a physics tick).
    float DeltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    // Game time at the start of this frame (fixed time inside a physics tick).
    double Time() const { return inFixedStep ? fixedTime : time; }
    // Real time since start-up, unaffected by the time scale.
    double RealTime() const { return realTime; }
    double FixedTime() const { return fixedTime; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float value) { timeScale = value < 0.0f ? 0.0f : value; }
    float FixedDeltaTime() const { return fixedDeltaTime; }
    void SetFixedDeltaTime(float value) { fixedDeltaTime = value > 0.0f ? value : DefaultFixedStep; }
    // Frames started so far; the first frame is 1.
    int64_t FrameCount() const { return frameCount; }
    bool InFixedStep() const { return inFixedStep; }

private:
    double time = 0.0;
    double realTime = 0.0;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = DefaultFixedStep;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
