#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double unscaledSeconds) {
    double dt = std::clamp(unscaledSeconds, 0.0, static_cast<double>(MaxFrameStep));
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(dt);
    realTime += dt;
    // Sums stay in double so a fixed headless step adds up exactly.
    const double scaled = dt * static_cast<double>(timeScale);
    deltaTime = static_cast<float>(scaled);
    time += scaled;
    accumulator += scaled;
}

int Clock::TakeFixedSteps() {
    // A small tolerance keeps 0.02 from falling just short after rounding.
    const double step = fixedDeltaTime;
    int steps = 0;
    while (accumulator + 1e-9 >= step && steps < MaxFixedStepsPerFrame) {
        accumulator -= step;
        ++steps;
    }
    if (steps == MaxFixedStepsPerFrame) accumulator = std::min(accumulator, step);
    return steps;
}

void Clock::BeginFixedStep() {
    inFixedStep = true;
    fixedTime += fixedDeltaTime;
}

void Clock::EndFixedSteps() {
    inFixedStep = false;
}

}  // namespace engine
