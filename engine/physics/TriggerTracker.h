#pragma once
// Keeps the set of collider pairs in trigger contact and turns its changes
// into enter, stay and exit events for TriggerListener components (the rules
// are in TriggerListener.h).
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

class btDispatcher;

namespace engine {
class Node;

class Collider;

class TriggerTracker {
public:
    // After a physics step: reads the overlaps from the step's contact
    // manifolds and delivers this step's events.
    void Update(btDispatcher& dispatcher);
    // The collider is leaving the simulation: exits for its contacts, now.
    // bodyNode is the node of the body it belonged to, which hears them too.
    void Forget(const Collider& gone, const Handle<Node>& bodyNode);
    // Drops every contact without events (the simulation is going away).
    void Clear() { inside.clear(); }
    size_t Count() const { return inside.size(); }

private:
    // Instance ids, lower first: a pair sorts the same way in every run.
    using Key = std::pair<uint64_t, uint64_t>;
    enum class Kind { Exit, Enter, Stay };  // delivery order within a step
    struct Contact {
        Handle<Collider> a, b;
        bool announced = false;  // its enter went out; only then does it owe an exit
    };
    struct Found {
        Key key;
        Collider* a;
        Collider* b;
    };
    struct Event {
        Kind kind;
        Key key;
        Handle<Collider> a, b;
    };

    static void Deliver(Kind kind, const Handle<Collider>& a, const Handle<Collider>& b);
    // bodyNode: the node of self's body (by default the one it belongs to now).
    static void Notify(Kind kind, const Handle<Collider>& self, const Handle<Collider>& other,
                       Handle<Node> bodyNode = nullptr);

    std::map<Key, Contact> inside;
    std::vector<Found> found;
};

}  // namespace engine
