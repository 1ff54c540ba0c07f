#pragma once
// What a hit looks like on the animal it lands on: the coat flashes, the body flinches back (a
// short offset over the animation, no state of its own) and the damage rises from it as a
// number. HitEvents is where sound and screen effects hear of strikes, misses and bites.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class EnemyManager;

struct StrikeReport {
    EnemyManager* target = nullptr;
    float damage = 0.0f;
    // A blow that takes a large share of the animal's health, or kills it.
    bool heavy = false;
    bool killed = false;
};

struct HitEvents {
    // Each animal the predator's attack lands on, in the order they are hit.
    static inline engine::Event<const StrikeReport&> strikeLanded;
    // An attack with nobody in reach.
    static inline engine::Event<> strikeMissed;
    // An animal's bite landed on the predator, with its damage.
    static inline engine::Event<float> predatorBitten;
};

class HitFeedback : public engine::Component {
public:
    // Starts the flash, the flinch and the number; a hit during the last one starts them over.
    void Show(float damage, bool heavy);
    void Update() override;
    void OnDestroy() override;

    bool Flashing() const { return flashLeft > 0.0f; }
    bool Flinching() const { return flinchLeft > 0.0f; }

    static constexpr float FlashSeconds = 0.18f;
    static constexpr float FlinchSeconds = 0.28f;

private:
    void ApplyFlash(float factor);
    void ApplyFlinch(float amount);

    float flashLeft = 0.0f;
    float flinchLeft = 0.0f;
    float flinchStrength = 1.0f;
    // The brightening applied now, divided out before the next: the coat keeps any tint given
    // meanwhile (a carcass darkens while it still flashes).
    float applied = 1.0f;
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
