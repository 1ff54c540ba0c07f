/*
 * Applies a component's enable switch and forwards its storage, name, timed calls and routines to
 * the slab pool, the registry and the current engine's scheduler. The scheduler helpers pass this
 * as the owner and need a running engine, since Engine::Current throws without one.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SlabPool.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void* Component::operator new(std::size_t bytes) {
    return AllocateComponentStorage(bytes);
}

void Component::operator delete(void* p, std::size_t bytes) noexcept {
    FreeComponentStorage(p, bytes);
}

Transform& Component::GetTransform() const {
    return node->transform;
}

std::string Component::TypeName() const {
    return ComponentRegistry::Global().NameOf(*this);
}

void Component::SetEnabled(bool value) {
    // Setting the same value again is a no-op, so OnEnable and OnDisable are not repeated.
    if (enabled == value) return;
    enabled = value;
    // Before OnCreate, or once destruction has begun, only the flag changes. Settings applied
    // during a template build rely on this.
    if (!node || !created || destroying) return;
    World& world = node->GetWorld();
    if (value) {
        // Under an inactive node the flag is just stored.
        if (node->ActiveInHierarchy()) world.ActivateComponent(*this);
    } else {
        world.DeactivateComponent(*this, false);
    }
}

void Component::Invoke(std::function<void()> call, float delaySeconds) {
    Engine::Current().scheduler.Invoke(this, std::move(call), delaySeconds);
}

void Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float intervalSeconds) {
    Engine::Current().scheduler.InvokeRepeating(this, std::move(call), delaySeconds, intervalSeconds);
}

void Component::CancelInvoke() {
    Scheduler& s = Engine::Current().scheduler;
    // Only timed calls: routines are stopped separately.
    s.CancelOwnerCalls(*this);
}

void Component::StartRoutine(Routine routine) {
    Engine::Current().scheduler.StartRoutine(this, std::move(routine));
}

void Component::StopAllRoutines() {
    Engine::Current().scheduler.StopRoutines(*this);
}

}  // namespace engine
