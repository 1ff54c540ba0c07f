#pragma once
// Trigger events. A component that also derives from TriggerListener hears
// every trigger contact of the colliders on its node (and, for a node with a
// Rigidbody, of the colliders that belong to that body):
//
//   class Food : public engine::Component, public engine::TriggerListener {
//       void OnTriggerEnter(engine::Collider& other) override;
//   };
//
// A pair of colliders is in contact when at least one is a trigger, at least
// one has a Rigidbody (dynamic or kinematic; a character controller counts as
// one), their layers collide and their shapes overlap. Both sides hear each
// event. Order within a physics step: exits, then enters, then stays; enter
// comes in the step the overlap begins and stay in every later step it lasts.
//
// When a collider leaves the simulation while inside (disabled, its node
// deactivated or destroyed), the exit is delivered at once to whoever is still
// there; listeners on an inactive or dying node, and disabled listeners, hear
// nothing. Handlers may destroy nodes, disable colliders or switch triggers.
namespace engine {

class Collider;

class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
