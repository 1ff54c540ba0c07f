#pragma once
// A newcomer at a level, played through the game's own input. It reads the screen as a player
// does (the goal's arrow and distance, the bars, the animals around the predator) and answers
// with the stick and the keys, one frame at a time: toward the arrow, a bite at a hunter that
// comes close, a drink when the VP bar runs low at water. Hunters too strong to fight (300 health
// and more) are outrun rather than fought.
#include <string>

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

class Autopilot {
public:
    enum class Outcome { Playing, Won, Lost };

    Autopilot(engine::Engine& engine, engine::InputSystem& input) : engine(engine), input(input) {}
    // After each frame: reads the screen and sets the input of the next frame.
    void Step();

    Outcome outcome = Outcome::Playing;
    double battleStart = -1.0;  // game time the battle began
    double finished = -1.0;     // game time of the result
    float health = 0.0f;        // the HP bar's fill at the end (0 to 1)
    float lowest = 1.0f;        // and at its lowest during the battle
    // A newcomer who first only looks: the stick and the keys stay still this long into the battle.
    double waitFirst = 0.0;
    float healthAfterWait = -1.0f;
    int bites = 0;   // attack presses
    int drinks = 0;  // presses of the drink key (each held until the VP bar is nearly full)

private:
    void Stick(float x, float y);
    void Key(const char* key, bool down, bool& held);

    engine::Engine& engine;
    engine::InputSystem& input;
    bool attackHeld = false;
    bool drinkHeld = false;
};
