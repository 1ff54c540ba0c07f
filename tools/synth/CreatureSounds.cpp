#include "tools/synth/CreatureSounds.h"

#include <iterator>

#include "tools/synth/Creature.h"
#include "tools/synth/Drums.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Reverb.h"

namespace synth {
namespace {

// A big cat's open-mouthed "aah": low first formant, strong second.
std::vector<Formant> BigCatMouth(double open, double seconds) {
    // The lower two formants peak at 30% of the voice, then sink below where they began. With open
    // = 1 and seconds = 1.1 the first goes from 480 Hz to 760 at 0.33 s and ends at 430; with open
    // = 0 it stays at 480 until the fall.
    return {{Curve{{0.0, 480.0}, {seconds * 0.3, 480.0 + 280.0 * open}, {seconds, 430.0}}, 5.0, 1.0f},
            {Curve{{0.0, 1050.0}, {seconds * 0.3, 1050.0 + 250.0 * open}, {seconds, 880.0}}, 6.0, 0.7f},
            {2500.0, 7.0, 0.25f}};
}

}  // namespace

Buffer PredatorRoar(Rng& rng) {
    // The Roar button's: long and open, a challenge across the field; the attack is a bite.
    VoiceShape roar;
    roar.seconds = 1.1;
    roar.pitch = Curve{{0.0, 95.0}, {0.15, 150.0}, {0.5, 135.0}, {1.1, 80.0}};
    roar.loudness = Curve{{0.0, 0.0}, {0.06, 1.0}, {0.6, 0.85}, {1.1, 0.0}};
    roar.roughness = Curve{{0.0, 0.7}, {0.5, 0.5}, {1.1, 0.8}};
    roar.flutterHz = 32.0;
    roar.breath = Curve{{0.0, 0.5}, {0.2, 0.3}, {1.1, 0.6}};
    roar.jitter = 0.03;
    roar.drive = 2.5;
    roar.formants = BigCatMouth(1.0, roar.seconds);
    return WithRoom(Creature(roar, rng), RoomShape{0.7, 0.4, 0.15f}, 0.4);
}

Buffer PredatorBite(Rng& rng) {
    // Played on every press: short, and at full strength from the first
    // millisecond, so the press and the sound land together.
    VoiceShape snarl;
    snarl.seconds = 0.26;
    snarl.pitch = Curve{{0.0, 200.0}, {0.07, 165.0}, {0.26, 110.0}};
    snarl.loudness = Curve{{0.0, 0.0}, {0.003, 1.0}, {0.09, 0.65}, {0.26, 0.0}};
    snarl.roughness = Curve{{0.0, 0.85}, {0.26, 0.6}};
    snarl.flutterHz = 38.0;
    snarl.breath = 0.5;
    snarl.jitter = 0.03;
    snarl.drive = 2.0;
    snarl.formants = BigCatMouth(0.7, snarl.seconds);
    Buffer out = Creature(snarl, rng);
    // The jaws closing: a bright snap at the start, a duller clack as the teeth meet.
    const Buffer snap = ShapedNoise(0.04, NoiseBand::Band, Curve{{0.0, 3400.0}, {0.04, 2000.0}}, 1.6,
                                    Curve{{0.0, 1.0}, {0.04, 0.0}}, rng);
    const Buffer clack = ShapedNoise(0.05, NoiseBand::Band, Curve{{0.0, 1400.0}, {0.05, 900.0}}, 2.0,
                                     Curve{{0.0, 1.0}, {0.05, 0.0}}, rng);
    MixAt(out, snap, 0.0, 0.9f);
    MixAt(out, clack, 0.11, 0.7f);
    return WithRoom(out, RoomShape{0.5, 0.45, 0.1f}, 0.15);
}

Buffer PredatorJump(Rng& rng) {
    Buffer out = ShapedNoise(0.42, NoiseBand::Band, Curve{{0.0, 400.0}, {0.25, 2200.0}, {0.42, 1200.0}}, 1.2,
                             Curve{{0.0, 0.0}, {0.12, 1.0}, {0.42, 0.0}}, rng);
    VoiceShape grunt;
    grunt.seconds = 0.2;
    grunt.pitch = Curve{{0.0, 170.0}, {0.2, 130.0}};
    grunt.loudness = Curve{{0.0, 0.0}, {0.02, 1.0}, {0.2, 0.0}};
    grunt.breath = 0.4;
    grunt.formants = {{600.0, 5.0, 1.0f}, {1200.0, 6.0, 0.5f}};
    // The grunt ends at 0.21 s, inside the 0.42 s of noise, so the mix keeps the length of the
    // noise.
    MixAt(out, Creature(grunt, rng), 0.01, 0.7f);
    return out;
}

Buffer PredatorDeath(Rng& rng) {
    VoiceShape growl;
    growl.seconds = 1.7;
    growl.pitch = Curve{{0.0, 140.0}, {0.3, 120.0}, {1.7, 55.0}};
    growl.loudness = Curve{{0.0, 0.0}, {0.05, 1.0}, {0.8, 0.6}, {1.7, 0.0}};
    growl.roughness = Curve{{0.0, 0.5}, {1.7, 0.9}};
    growl.flutterHz = 24.0;
    growl.breath = Curve{{0.0, 0.3}, {1.7, 0.7}};
    growl.drive = 2.0;
    growl.formants = {{Curve{{0.0, 600.0}, {1.7, 350.0}}, 5.0, 1.0f},
                      {Curve{{0.0, 1200.0}, {1.7, 800.0}}, 6.0, 0.5f}};
    Buffer out = Creature(growl, rng);
    // The body hits the ground while the growl dies away.
    MixAt(out, Thud(45.0, 0.9, 1.0f, rng), 0.45, 1.1f);
    return WithRoom(out, RoomShape{0.72, 0.45, 0.15f}, 0.4);
}

Buffer PreyAlarm(Rng& rng) {
    // Every animal that breaks into its run plays this, hare and mammoth alike, so no one's
    // voice: a startled snort through the nose and the first strides kicking off the ground.
    VoiceShape snort;
    snort.seconds = 0.22;
    snort.pitch = Curve{{0.0, 260.0}, {0.22, 200.0}};
    snort.loudness = Curve{{0.0, 0.0}, {0.006, 1.0}, {0.08, 0.5}, {0.22, 0.0}};
    snort.roughness = 0.4;
    snort.flutterHz = 30.0;
    snort.breath = 0.85;
    snort.drive = 1.4;
    snort.formants = {{750.0, 3.0, 1.0f}, {1700.0, 4.0, 0.5f}};
    Buffer out = Creature(snort, rng);
    const double strides[] = {0.2, 0.33, 0.44, 0.53};
    for (std::size_t i = 0; i < std::size(strides); ++i) {
        const float weight = 0.9f - 0.12f * static_cast<float>(i);
        MixAt(out, Thud(rng.Range(80.0f, 95.0f), 0.16, 1.0f, rng), strides[i], weight);
    }
    return WithRoom(out, RoomShape{0.6, 0.4, 0.12f}, 0.25);
}

Buffer AnimalFall(Rng& rng) {
    // Every enemy dies to this, hare and mammoth alike: a breathy cry of no
    // one size, then a body of middling weight meeting the ground.
    VoiceShape cry;
    cry.seconds = 0.5;
    cry.pitch = Curve{{0.0, 420.0}, {0.12, 470.0}, {0.5, 240.0}};
    cry.loudness = Curve{{0.0, 0.0}, {0.02, 1.0}, {0.25, 0.6}, {0.5, 0.0}};
    cry.roughness = Curve{{0.0, 0.3}, {0.5, 0.6}};
    cry.breath = 0.6;
    cry.jitter = 0.02;
    cry.drive = 1.5;
    cry.formants = {{900.0, 5.0, 1.0f}, {1800.0, 6.0, 0.5f}};
    Buffer out = Creature(cry, rng);
    MixAt(out, Thud(70.0, 0.45, 0.9f, rng), 0.42, 1.0f);
    MixAt(out,
          ShapedNoise(0.3, NoiseBand::Band, Curve{{0.0, 1200.0}, {0.3, 500.0}}, 0.8,
                      Curve{{0.0, 1.0}, {0.3, 0.0}}, rng),
          0.43, 0.35f);
    return WithRoom(out, RoomShape{0.6, 0.45, 0.12f}, 0.3);
}

Buffer PredatorPurr(Rng& rng) {
    VoiceShape purr;
    purr.seconds = 1.6;
    purr.pitch = 52.0;
    // Out-breath, a pause, in-breath.
    purr.loudness = Curve{{0.0, 0.0},  {0.1, 1.0},  {0.65, 0.8}, {0.75, 0.0},
                          {0.85, 0.0}, {0.95, 0.7}, {1.45, 0.6}, {1.55, 0.0}};
    // At 0.95 the flutter all but shuts off the voiced part about 25 times a second, down to 0.05
    // of its level, which breaks the low tone into pulses.
    purr.roughness = 0.95;
    purr.flutterHz = 25.0;
    purr.breath = 0.45;
    purr.drive = 1.2;
    purr.formants = {{350.0, 3.0, 1.0f}, {800.0, 4.0, 0.4f}};
    return Creature(purr, rng);
}

Buffer PredatorGrunt(Rng& rng) {
    VoiceShape grunt;
    grunt.seconds = 0.45;
    grunt.pitch = Curve{{0.0, 150.0}, {0.1, 135.0}, {0.45, 95.0}};
    grunt.loudness = Curve{{0.0, 0.0}, {0.015, 1.0}, {0.15, 0.7}, {0.45, 0.0}};
    grunt.roughness = 0.4;
    grunt.breath = 0.3;
    grunt.drive = 2.0;
    grunt.formants = {{550.0, 5.0, 1.0f}, {1100.0, 6.0, 0.5f}};
    return WithRoom(Creature(grunt, rng), RoomShape{0.6, 0.4, 0.1f}, 0.2);
}

Buffer PredatorChuff(Rng& rng) {
    VoiceShape chuff;
    chuff.seconds = 0.6;
    chuff.pitch = 110.0;
    // Two quick breathy snorts.
    chuff.loudness = Curve{{0.0, 0.0}, {0.02, 1.0}, {0.15, 0.0}, {0.3, 0.0}, {0.32, 0.9}, {0.5, 0.0}};
    chuff.roughness = 0.2;
    // Leaves 15% of the source to the voiced throat, so the 110 Hz pitch is a faint undertone
    // beneath the noise.
    chuff.breath = 0.85;
    chuff.formants = {{900.0, 3.0, 1.0f}, {2000.0, 4.0, 0.5f}};
    return Creature(chuff, rng);
}

Buffer PredatorGrowl(Rng& rng) {
    VoiceShape growl;
    growl.seconds = 1.3;
    growl.pitch = Curve{{0.0, 78.0}, {0.5, 96.0}, {1.3, 72.0}};
    growl.loudness = Curve{{0.0, 0.0}, {0.2, 0.9}, {1.0, 1.0}, {1.3, 0.0}};
    growl.roughness = 0.75;
    growl.flutterHz = 22.0;
    growl.breath = 0.3;
    growl.drive = 2.2;
    growl.formants = {{Curve{{0.0, 420.0}, {0.6, 520.0}, {1.3, 400.0}}, 5.0, 1.0f}, {900.0, 6.0, 0.5f}};
    return Creature(growl, rng);
}

}  // namespace synth
