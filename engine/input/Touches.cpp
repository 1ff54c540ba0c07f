/*
 * Tracks fingers from touch-down until the frame after their lift in one list, contacts. Down,
 * Move and Up find a finger through Live and change its entry, while ToTouch works out phase and
 * movement when asked. Up and ReleaseAll just mark an entry as ended; RollOver erases it, so it
 * has to run between frames, before the new events.
 */
#include "engine/input/Touches.h"

#include <algorithm>

namespace engine {

// Skips ended entries, so a finger that lifts and lands again within one frame gets a second
// entry. The pointer holds only until contacts next grows or shrinks.
Touches::Contact* Touches::Live(SDL_TouchID device, SDL_FingerID finger) {
    for (Contact& c : contacts) {
        if (c.device == device && c.finger == finger && !c.ended) return &c;
    }
    return nullptr;
}

int Touches::FreeId() const {
    int id = 0;
    // Ended entries keep their number until RollOver. With 0 and 2 listed, the next id is 1.
    while (std::any_of(contacts.begin(), contacts.end(), [id](const Contact& c) { return c.id == id; }))
        ++id;
    return id;
}

int Touches::Down(SDL_TouchID device, SDL_FingerID finger, glm::vec2 position, float pressure) {
    // A second down without an up (a lost event): carry on with the same finger.
    if (Contact* c = Live(device, finger)) {
        c->position = position;
        c->pressure = pressure;
        return c->id;
    }
    const int id = FreeId();
    contacts.push_back({device, finger, id, position, position, pressure, true, false});
    return id;
}

std::optional<int> Touches::Move(SDL_TouchID device, SDL_FingerID finger, glm::vec2 position,
                                 float pressure) {
    Contact* c = Live(device, finger);
    if (!c) return std::nullopt;
    c->position = position;
    c->pressure = pressure;
    return c->id;
}

std::optional<int> Touches::Up(SDL_TouchID device, SDL_FingerID finger, glm::vec2 position) {
    Contact* c = Live(device, finger);
    if (!c) return std::nullopt;
    c->position = position;
    c->ended = true;
    return c->id;
}

std::vector<Touch> Touches::ReleaseAll() {
    std::vector<Touch> released;
    for (Contact& c : contacts) {
        if (c.ended) continue;
        c.ended = true;
        // Copied after ended is set, so that the copy carries phase Ended.
        released.push_back(ToTouch(c));
    }
    return released;
}

void Touches::RollOver() {
    std::erase_if(contacts, [](const Contact& c) { return c.ended; });
    for (Contact& c : contacts) {
        c.framePosition = c.position;
        c.began = false;
    }
}

Touch Touches::ToTouch(const Contact& c) {
    Touch t;
    t.fingerId = c.id;
    t.position = c.position;
    t.deltaPosition = c.position - c.framePosition;
    t.pressure = c.pressure;
    // Ended outranks began: a tap that goes down and up within one frame is reported as Ended.
    if (c.ended) {
        t.phase = TouchPhase::Ended;
    } else if (c.began) {
        t.phase = TouchPhase::Began;
    } else {
        t.phase = t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return t;
}

Touch Touches::Get(int index) const {
    if (index < 0 || index >= Count()) return Touch{};
    return ToTouch(contacts[static_cast<size_t>(index)]);
}

std::optional<Touch> Touches::Find(int fingerId) const {
    for (const Contact& c : contacts) {
        if (c.id == fingerId) return ToTouch(c);
    }
    return std::nullopt;
}

}  // namespace engine
