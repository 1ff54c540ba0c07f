#pragma once
// A small space around the sounds: damped feedback combs in parallel, then
// all-passes to thicken the echoes into a tail. Mono in, mono out.
#include <vector>

#include "tools/synth/Buffer.h"

namespace synth {

struct RoomShape {
    double feedback = 0.78;  // tail length
    double damping = 0.35;   // how fast the highs die in the tail
    float wet = 0.25f;
    double preDelay = 0.012;  // seconds before the first echo
};

class Reverb {
public:
    explicit Reverb(const RoomShape& shape);
    // The wet signal only.
    float Process(float x);

private:
    struct Line {
        std::vector<float> data;
        std::size_t at = 0;
        float damped = 0.0f;
    };
    RoomShape shape;
    Line pre;
    std::vector<Line> combs;
    std::vector<Line> allpasses;
};

// Dry plus wet, grown by `tailSeconds` so the tail is not cut.
Buffer WithRoom(const Buffer& dry, const RoomShape& shape, double tailSeconds);
// Dry plus wet for a loop: the end's tail sounds at the start.
Buffer WithRoomLooped(const Buffer& loop, const RoomShape& shape);

// A feedback echo, `delaySeconds` apart, for lead lines.
class Echo {
public:
    Echo(double delaySeconds, float feedback, double toneHz);
    float Process(float x);

private:
    std::vector<float> data;
    std::size_t at = 0;
    float feedback;
    double toneHz;
    float toneState = 0.0f;
};

}  // namespace synth
