#pragma once
// How far the music dips under a big effect: down quickly when one starts,
// held while it sounds, then back up slowly enough not to pump.
namespace audio {

class MusicDuck {
public:
    static constexpr float DuckedGain = 0.5f;  // about -6 dB
    static constexpr float AttackSeconds = 0.05f;
    static constexpr float ReleaseSeconds = 0.6f;
    static constexpr float LongestHold = 1.5f;

    // A big effect of the given length starts now.
    void Trigger(float effectSeconds);
    // Moves on by dt seconds; the music's gain for now.
    float Step(float dt);
    float Gain() const { return gain; }

private:
    float hold = 0.0f;
    float gain = 1.0f;
};

}  // namespace audio
