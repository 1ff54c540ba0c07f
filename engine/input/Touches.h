#pragma once
// The fingers on the screen. Each finger is known by its device and SDL
// finger id and gets a small fingerId of its own; a lifted finger stays in the
// list for the frame of lifting, phase Ended.
#include <cstdint>
#include <optional>
#include <vector>

#include <SDL2/SDL_touch.h>

#include "engine/input/Touch.h"

namespace engine {

class Touches {
public:
    // Each returns the finger's fingerId; moves and lifts of a finger never
    // seen going down return nothing.
    int Down(SDL_TouchID device, SDL_FingerID finger, glm::vec2 position, float pressure);
    std::optional<int> Move(SDL_TouchID device, SDL_FingerID finger, glm::vec2 position, float pressure);
    std::optional<int> Up(SDL_TouchID device, SDL_FingerID finger, glm::vec2 position);
    // Lifts every finger still down (the app lost focus and will not hear the
    // lifts); gives their fingerIds and positions.
    std::vector<Touch> ReleaseAll();
    // Start of a frame: lifted fingers leave, the others start from where they are.
    void RollOver();

    int Count() const { return static_cast<int>(contacts.size()); }
    // In the order the fingers went down; index 0..Count()-1.
    Touch Get(int index) const;
    std::optional<Touch> Find(int fingerId) const;

private:
    struct Contact {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;
        glm::vec2 position;
        glm::vec2 framePosition;
        float pressure;
        bool began;
        bool ended;
    };
    Contact* Live(SDL_TouchID device, SDL_FingerID finger);
    int FreeId() const;
    static Touch ToTouch(const Contact& c);

    std::vector<Contact> contacts;
};

}  // namespace engine
