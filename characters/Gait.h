#pragma once
// Which locomotion clips play, and how fast, for the speed a body really moves over the ground,
// so that planted feet stay planted: each walk and run clip is made for one ground speed (its
// stride per cycle over its length), and the playback rate scales the stride to the speed.
// The creature builder makes the clips for these speeds (tools/modelgen/creatures, "gait").

// Ground speeds, in units a second, of one cycle of each clip as it is made; 0: no such clip.
struct StrideSpeeds {
    float walk = 0.0f;
    float walkCycle = 1.0f;  // seconds
    float run = 5.0f;
    float runCycle = 1.0f;
};

inline constexpr StrideSpeeds PredatorStrides{2.0f, 0.8f, 8.0f, 0.38f};
// Every animal's run is made for the chase speed.
inline constexpr float AnimalRunSpeed = 5.0f;

struct GaitDrive {
    float blend = 0.0f;  // the controller's "Forwad": 0 idle, 1 walk, 2 run, in between mixed
    float rate = 1.0f;   // the animator's playback speed
};

// Below a fifth of the walking speed the walk fades into the idle; past the run the run plays
// faster; without a walk (walk 0) the run plays at any speed. The rate stays within a quarter and
// three times.
GaitDrive DriveForGroundSpeed(float groundSpeed, const StrideSpeeds& strides);
