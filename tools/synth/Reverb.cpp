/*
 * Adds space to mono sound with circular delay lines. Reverb sends the input through a pre-delay,
 * parallel combs and then all-passes in series; the two WithRoom functions add its output to the
 * dry signal, while Echo is a separate single line. All state lives in the object, so samples must
 * be fed in order.
 */
#include "tools/synth/Reverb.h"

#include <cmath>

namespace synth {
namespace {

// Mutually prime lengths (samples) so the echoes never line up into a buzz.
constexpr std::size_t CombLengths[] = {617, 683, 743, 811, 877};
constexpr std::size_t AllpassLengths[] = {241, 173, 107};
constexpr float AllpassGain = 0.55f;

}  // namespace

Reverb::Reverb(const RoomShape& s) : shape(s) {
    // At least one sample long, since Process reads the line and takes a remainder by its size.
    pre.data.assign(std::max<std::size_t>(1, SampleCount(shape.preDelay)), 0.0f);
    for (std::size_t n : CombLengths)
        combs.push_back(Line{std::vector<float>(n, 0.0f)});
    for (std::size_t n : AllpassLengths)
        allpasses.push_back(Line{std::vector<float>(n, 0.0f)});
}

float Reverb::Process(float x) {
    // Reading before writing makes the delay exactly the line's length.
    float delayed = pre.data[pre.at];
    pre.data[pre.at] = x;
    pre.at = (pre.at + 1) % pre.data.size();

    float sum = 0.0f;
    for (Line& c : combs) {
        float out = c.data[c.at];
        // A one-pole low-pass inside the loop. Its weights add up to 1, so low notes decay by
        // feedback alone and highs faster; feedback must stay below 1 for the tail to die.
        c.damped =
            out * static_cast<float>(1.0 - shape.damping) + c.damped * static_cast<float>(shape.damping);
        c.data[c.at] = delayed + c.damped * static_cast<float>(shape.feedback);
        c.at = (c.at + 1) % c.data.size();
        sum += out;
    }
    sum /= static_cast<float>(combs.size());
    for (Line& a : allpasses) {
        float buffered = a.data[a.at];
        float out = buffered - AllpassGain * sum;
        a.data[a.at] = sum + AllpassGain * out;
        a.at = (a.at + 1) % a.data.size();
        sum = out;
    }
    return sum * shape.wet;
}

Buffer WithRoom(const Buffer& dry, const RoomShape& shape, double tailSeconds) {
    Reverb room(shape);
    Buffer out(dry.size() + SampleCount(tailSeconds), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Silence after the dry sound lets the room ring out into the added tail.
        float x = i < dry.size() ? dry[i] : 0.0f;
        out[i] = x + room.Process(x);
    }
    return out;
}

Buffer WithRoomLooped(const Buffer& loop, const RoomShape& shape) {
    Reverb room(shape);
    Buffer wet = ProcessLoop(loop, [&room](float x) { return room.Process(x); });
    // Process gives the wet signal only, so the dry loop is added back here.
    for (std::size_t i = 0; i < wet.size(); ++i)
        wet[i] += loop[i];
    return wet;
}

Echo::Echo(double delaySeconds, float fb, double tone)
    : data(std::max<std::size_t>(1, SampleCount(delaySeconds)), 0.0f), feedback(fb), toneHz(tone) {}

float Echo::Process(float x) {
    float out = data[at];
    // Each repeat a little darker, like a real echo off rock.
    float a = static_cast<float>(1.0 - std::exp(-TwoPi * toneHz / SampleRate));
    toneState += a * (out - toneState);
    // The filtered copy goes back into the line, so the first repeat returns unfiltered and the
    // darkening starts with the second.
    data[at] = x + toneState * feedback;
    at = (at + 1) % data.size();
    return out;
}

}  // namespace synth
