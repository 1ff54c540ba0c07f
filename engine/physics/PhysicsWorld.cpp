#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/BodySlab.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {

using detail::ObjectTag;
using detail::TagOf;
using detail::ToBt;
using detail::ToGlm;

namespace {

constexpr float GravityY = -9.81f;
// A dynamic body needs some mass; zero would make Bullet treat it as static.
constexpr float MinMass = 1e-4f;
// Bodies this close to a shape that moves or goes away are woken up, so that
// nothing sleeps in mid-air.
constexpr float WakeMargin = 0.1f;
constexpr int AllGroups = -1;

// Decides which pairs of objects reach the narrowphase: colliding layers,
// and only pairs that can give a contact response or a trigger event.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerCollisionMatrix& layers) : matrix(layers) {}

    // Reads only tags, so a tag must be filled in before its object enters the broadphase. A
    // trigger that follows a body carries the same `body` and never pairs with it. Two solids need
    // a dynamic side, so a kinematic body against a static box gives no pair; with a trigger, one
    // moving side is enough.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectTag* a = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* b = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (a->body && a->body == b->body) return false;
        if (!matrix.Collide(a->layer, b->layer)) return false;
        if (a->trigger || b->trigger) return a->moving || b->moving;
        return a->dynamic || b->dynamic;
    }

private:
    const LayerCollisionMatrix& matrix;
};

// Static and kinematic objects keep the activation state they were placed with. Returning true
// lets the query go on through the rest of the box.
class Waker : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!object->isStaticOrKinematicObject()) object->activate(true);
        return true;
    }
};

// Bullet scales velocity by (1 - damping)^dt, so this value makes it fall as e^(-drag * dt). Drag
// 1 gives a damping of about 0.632 and leaves about 0.368 of the speed after one second. Zero,
// negative and NaN drag give no damping.
btScalar DampingOf(float drag) {
    if (!(drag > 0.0f)) return 0.0f;
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

// The volume of the bounding box, not of the shape; it serves to weigh parts against one another.
// The floor leaves a flat part some weight.
float VolumeOf(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    return std::max(e.x() * e.y() * e.z(), 1e-9f);
}

// The absolute value accepts q and -q, which are the same rotation. The limit allows a turn of
// about 0.16 degrees.
bool NearlyIdentity(const glm::quat& q) {
    return std::abs(q.w) > 0.999999f;
}

// The tolerance absorbs the rounding in a part's pose when it is worked out again after its body
// moved; an exact test would rebuild for nothing.
bool SamePose(const glm::vec3& p0, const glm::quat& q0, const glm::vec3& p1, const glm::quat& q1) {
    return glm::length(p0 - p1) < 1e-6f && std::abs(glm::dot(q0, q1)) > 0.9999999f;
}

// Bullet ends a step with a walk over its moving bodies that hands the awake
// ones to their motion states. The module has none: the same walk lists them
// for the module instead, so the bodies asleep cost nothing of ours. Only
// Bullet's own objects are read here; the components are visited after.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    std::vector<const btRigidBody*> moved;

    // Bullet searches its list of moving bodies from the front, and a herd leaves last to
    // first: found from the back and put first, a leaving body costs no search of the rest.
    void removeRigidBody(btRigidBody* body) override {
        for (int i = m_nonStaticRigidBodies.size() - 1; i > 0; --i) {
            if (m_nonStaticRigidBodies[i] != body) continue;
            m_nonStaticRigidBodies.swap(0, i);
            break;
        }
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }

    // Bodies that a waker could wake (kinematic ones too, which it passes over).
    int MovingBodies() const { return m_nonStaticRigidBodies.size(); }

    void synchronizeMotionStates() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            const btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isActive() && !body->isKinematicObject()) moved.push_back(body);
        }
    }
};

// How many bodies ahead the write-back asks for the memory it will touch:
// the components and nodes of a big herd are far apart and out of cache.
constexpr size_t PrefetchTags = 8;  // also the components the settings check reads
constexpr size_t PrefetchNodes = 4;

void Prefetch(const void* p) {
    __builtin_prefetch(p);
}

}  // namespace

struct PhysicsWorld::Simulation {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    PairFilter filter;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &config};

    explicit Simulation(const LayerCollisionMatrix& matrix) : filter(matrix) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Static shapes sleep; the module refreshes their bounds itself when they move.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, GravityY, 0));
    }
};

PhysicsWorld::PhysicsWorld(Resources* resources) {
    Engine* engine = Engine::CurrentOrNull();
    if (!resources && engine) resources = &engine->resources;
    if (resources && resources->Resolve(LayerMatrixResource, {".json"})) {
        if (auto data = resources->LoadJson(LayerMatrixResource)) matrix.Load(*data, LayerMatrixResource);
    }
    sim = std::make_unique<Simulation>(matrix);
    triggers = std::make_unique<TriggerTracker>();
    if (!engine) return;
    // Components that went live before the system existed join now, bodies first.
    std::vector<Node*> nodes = engine->world.AllNodes();
    for (Node* n : nodes) {
        for (Rigidbody* rb : n->GetComponents<Rigidbody>()) {
            if (rb->IsActiveAndEnabled()) AttachBody(*rb);
        }
    }
    for (Node* n : nodes) {
        for (Collider* c : n->GetComponents<Collider>()) {
            if (c->IsActiveAndEnabled() && !c->world) AttachCollider(*c);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    triggers->Clear();
    // Pairs go first, each on its own: every removal below would walk them all.
    btOverlappingPairCache* pairs = sim->broadphase.getOverlappingPairCache();
    while (pairs->getNumOverlappingPairs() > 0) {
        const btBroadphasePair& last = pairs->getOverlappingPairArray()[pairs->getNumOverlappingPairs() - 1];
        pairs->removeOverlappingPair(last.m_pProxy0, last.m_pProxy1, &sim->dispatcher);
    }
    // Components can outlive the world, so their links to it are cut here. A body still waiting
    // for insertion has no broadphase handle and is not removed from Bullet.
    for (Rigidbody* rb : bodies) {
        rb->GetNode().transform.Unwatch(*rb);
        if (rb->body->getBroadphaseHandle()) sim->world.removeRigidBody(rb->body.get());
        rb->world = nullptr;
        rb->inWorld = false;
        rb->parts.clear();
        rb->slot = rb->dirtySlot = rb->insertSlot = -1;
        rb->followers = 0;
    }
    for (Collider* c : colliders) {
        c->GetNode().transform.Unwatch(*c);
        if (c->object && c->object->getBroadphaseHandle()) sim->world.removeCollisionObject(c->object.get());
        c->object.reset();
        c->mode = Collider::Mode::None;
        c->body.Reset();
        c->world = nullptr;
        c->slot = c->dirtySlot = -1;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<PhysicsWorld>() : nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() {
    return sim->world;
}

size_t PhysicsWorld::TriggerContactCount() const {
    return triggers->Count();
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(sim->world.getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& value) {
    sim->world.setGravity(ToBt(value));
    // Bullet only tells awake bodies; sleeping ones would wake with the old gravity.
    for (Rigidbody* rb : bodies) {
        if (rb->applied.isKinematic || !rb->applied.useGravity) continue;
        rb->body->setGravity(ToBt(value));
        rb->body->activate(true);
    }
}

void PhysicsWorld::SetLayerMatrix(const LayerCollisionMatrix& value) {
    matrix = value;
    // Pairs are filtered when they form: put everything in afresh.
    for (Rigidbody* rb : std::vector<Rigidbody*>(bodies))
        RebuildBody(*rb);
    for (Collider* c : std::vector<Collider*>(colliders)) {
        // Parts are covered by the body rebuilds above; only colliders with an object of their own
        // are left.
        if (c->mode == Collider::Mode::Standalone) RefreshCollider(*c);
    }
}

// --- Frame step --------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (!(dt > 0.0f)) return;
    SyncTransforms();
    // One step of exactly dt: no accumulator, so no dependence on frame timing.
    sim->world.stepSimulation(dt, 0, dt);
    ++steps;
    PullMoved();
    for (auto& h : kinematicMoves) {
        Rigidbody* rb = h.Get();
        // PullMoved leaves out kinematic bodies, so those given a move target are written back
        // here. PullBody clears moveApplied, so a body listed twice is written once.
        if (rb && rb->world == this && rb->moveApplied) PullBody(*rb);
    }
    kinematicMoves.clear();
    triggers->Update(sim->dispatcher);
}

void PhysicsWorld::SyncTransforms() {
    // Settings are plain fields, so they are compared here; the components sit
    // side by side, and their nodes are only visited when they told us.
    const size_t bodyCount = bodies.size();
    for (size_t i = 0; i < bodyCount; ++i) {
        if (i + PrefetchTags < bodyCount) {
            Prefetch(bodies[i + PrefetchTags]);
            Prefetch(&bodies[i + PrefetchTags]->applied);
        }
        Rigidbody* rb = bodies[i];
        if (rb->CurrentSettings() != rb->applied) QueueBody(*rb);
    }
    const size_t colliderCount = colliders.size();
    for (size_t i = 0; i < colliderCount; ++i) {
        if (i + PrefetchTags < colliderCount) {
            // The fields it compares, and the shape's own after the base.
            const Collider* ahead = colliders[i + PrefetchTags];
            Prefetch(ahead);
            Prefetch(&ahead->builtCenter);
            Prefetch(reinterpret_cast<const char*>(ahead) + sizeof(Collider));
        }
        Collider* c = colliders[i];
        if (c->BuiltSettingsChanged()) QueueCollider(*c);
    }
    SyncMoved();
}

void PhysicsWorld::SyncMoved() {
    refreshQueue.clear();
    PushQueued();
    if (!refreshQueue.empty()) {
        std::vector<Handle<Collider>> queue;
        queue.swap(refreshQueue);
        for (auto& h : queue) {
            Collider* c = h.Get();
            if (c && c->world == this) RefreshCollider(*c);
        }
    }
    InsertBodies();
}

template <class T>
void PhysicsWorld::Enqueue(std::vector<T*>& queue, T& item) {
    // dirtySlot is both the mark that an item is queued and its index, which lets a detach blank
    // the entry without a search.
    if (item.dirtySlot >= 0) return;
    item.dirtySlot = static_cast<int>(queue.size());
    queue.push_back(&item);
}

// Reading each node's placement re-arms its watchers (TransformWatcher).
template <class T, class Push>
void PhysicsWorld::Drain(std::vector<T*>& queue, Push push) {
    // Walking by index stays valid if a push adds to the queue, and clearing dirtySlot first lets
    // an item be queued again. Null entries were blanked by a detach.
    for (size_t i = 0; i < queue.size(); ++i) {
        T* item = queue[i];
        if (!item) continue;
        item->dirtySlot = -1;
        item->GetNode().transform.LocalToWorld();
        push(*item);
    }
    queue.clear();
}

void PhysicsWorld::QueueBody(Rigidbody& rb) {
    Enqueue(dirtyBodies, rb);
}

void PhysicsWorld::QueueCollider(Collider& c) {
    Enqueue(dirtyColliders, c);
}

void PhysicsWorld::PushQueued() {
    Drain(dirtyBodies, [this](Rigidbody& rb) { PushBody(rb); });
    Drain(dirtyColliders, [this](Collider& c) { PushCollider(c); });
}

void PhysicsWorld::PushBody(Rigidbody& rb) {
    Node& node = rb.GetNode();
    // A rebuild also puts the body where its node is, so a move needs no handling of its own in
    // that case.
    if (rb.CurrentSettings() != rb.applied || node.Layer() != rb.tag.layer) {
        RebuildBody(rb);
    } else if (node.transform.Version() != rb.syncedVersion) {
        // Moved by code: the body goes where the node is.
        Teleport(rb, node.transform.Position(), node.transform.Rotation());
        rb.syncedVersion = node.transform.Version();
    }
    // Move targets win over the node's placement, and a target not given falls back to it: with
    // only a position set, the node's rotation is used. The node itself has not moved yet; a
    // kinematic body is listed for the write-back after the step, while a dynamic one is woken by
    // Teleport and comes back through PullMoved.
    if (rb.hasMovePosition || rb.hasMoveRotation) {
        glm::vec3 p = rb.hasMovePosition ? rb.movePosition : node.transform.Position();
        glm::quat q = rb.hasMoveRotation ? rb.moveRotation : node.transform.Rotation();
        Teleport(rb, p, q);
        rb.hasMovePosition = rb.hasMoveRotation = false;
        if (rb.applied.isKinematic) {
            rb.moveApplied = true;
            kinematicMoves.emplace_back(&rb);
        }
    }
}

void PhysicsWorld::Teleport(Rigidbody& rb, const glm::vec3& position, const glm::quat& rotation) {
    btRigidBody& body = *rb.body;
    // Bullet places a body by its centre of mass. With the centre 1 above an unrotated node at y =
    // 5, the body goes to y = 6; PullBody takes the same offset off again.
    btTransform t = ToBt(position + rotation * rb.centerOfMass, rotation);
    if (rb.applied.isKinematic) {
        // Bullet derives a kinematic body's velocity from where it was at the
        // last step, so it pushes what it moves into.
        body.setWorldTransform(t);
    } else {
        // Must come before the transform changes, to reach what rests on the body at its old
        // place.
        WakeAround(body);
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        body.activate(true);
    }
    // A body waiting to go in gets its bounds when it does.
    if (body.getBroadphaseHandle()) sim->world.updateSingleAabb(&body);
}

void PhysicsWorld::PushCollider(Collider& c) {
    Node& node = c.GetNode();
    const uint64_t version = node.transform.Version();
    const bool moved = version != c.syncedVersion;
    // A change of shape, trigger state or layer needs a full refresh, which waits until the queues
    // are drained. The scale is compared only after a move, so this relies on a scale change
    // raising the transform version.
    if (c.BuiltSettingsChanged() || node.Layer() != c.builtLayer ||
        (moved && node.transform.LossyScale() != c.builtScale)) {
        refreshQueue.emplace_back(&c);
        return;
    }
    if (!moved) return;
    if (!c.IsController() && FindBodyFor(c) != c.body.Get()) {
        // Re-parented into or out of a body.
        refreshQueue.emplace_back(&c);
        return;
    }
    c.syncedVersion = version;
    if (c.mode == Collider::Mode::Part) {
        if (Rigidbody* rb = c.body.Get()) UpdatePartPose(*rb, c);
    } else if (c.mode == Collider::Mode::Standalone) {
        // A static shape wakes bodies at both ends of its move: those that rested on it and those
        // it now reaches. Moving objects skip this; they are kept active themselves.
        const bool isStatic = !c.tag.moving;
        if (isStatic) WakeAround(*c.object);
        Collider::Pose pose = c.WorldPose();
        c.object->setWorldTransform(ToBt(pose.position, pose.rotation));
        sim->world.updateSingleAabb(c.object.get());
        if (isStatic) WakeAround(*c.object);
    }
}

// Straight after the step: no code of the game has run since Bullet moved them.
void PhysicsWorld::PullMoved() {
    std::vector<const btRigidBody*>& moved = sim->world.moved;
    const size_t n = moved.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + PrefetchTags < n) Prefetch(moved[i + PrefetchTags]->getUserPointer());
        if (i + PrefetchNodes < n) {
            const ObjectTag* ahead = TagOf(moved[i + PrefetchNodes]);
            if (ahead && ahead->body) {
                Prefetch(ahead->body);
                Prefetch(&ahead->body->GetNode().transform);
            }
        }
        const ObjectTag* tag = TagOf(moved[i]);
        if (tag && tag->body && tag->body->world == this) PullBody(*tag->body);
    }
    moved.clear();
}

// Copies the body's placement to its node and records the version this produces, so PushBody does
// not take it for a move by code. Standalone colliders on the node are queued to follow at the
// next sync, and parts on nodes below are marked as up to date.
void PhysicsWorld::PullBody(Rigidbody& rb) {
    rb.moveApplied = false;
    const btTransform& t = rb.body->getWorldTransform();
    glm::quat q = ToGlm(t.getRotation());
    glm::vec3 p = ToGlm(t.getOrigin()) - q * rb.centerOfMass;
    Node& node = rb.GetNode();
    // Not a move by code: the body and the parts on its node are not told.
    node.transform.WritePlacement(p, q);
    rb.syncedVersion = node.transform.Version();
    if (rb.followers > 0) {
        // Its own triggers ride along (those on nodes below heard of the move).
        for (Collider* c : node.GetComponents<Collider>()) {
            if (c->world == this && c->mode == Collider::Mode::Standalone && c->body.Is(&rb))
                QueueCollider(*c);
        }
    }
    if (!rb.childParts) return;
    // The parts below moved with the node; that is not a move by code either.
    for (auto& h : rb.parts) {
        Collider* c = h.Get();
        if (c && &c->GetNode() != &node) c->MarkSynced();
    }
}

// --- Colliders ---------------------------------------------------------------

void PhysicsWorld::AttachCollider(Collider& c) {
    if (c.world == this) return;
    if (c.world) c.world->DetachCollider(c, true);
    c.world = this;
    c.slot = static_cast<int>(colliders.size());
    colliders.push_back(&c);
    c.GetNode().transform.Watch(c);
    PlaceCollider(c);
}

void PhysicsWorld::DetachCollider(Collider& c, bool leaving) {
    if (c.world != this) return;
    Handle<Node> bodyNode;
    // Read before UnplaceCollider clears the link to the body, because the trigger tracker is
    // given the body's node at the end.
    if (Rigidbody* rb = c.AttachedRigidbody()) bodyNode = &rb->GetNode();
    UnplaceCollider(c);
    c.GetNode().transform.Unwatch(c);
    // Blanked rather than erased, since the other queued colliders hold indices into this list.
    if (c.dirtySlot >= 0) dirtyColliders[static_cast<size_t>(c.dirtySlot)] = nullptr;
    c.dirtySlot = -1;
    const size_t i = static_cast<size_t>(c.slot);
    // The last collider fills the gap: with five in the list, removing slot 1 moves slot 4 into
    // it. When c is itself the last, it gets its own slot back for a moment, so c.slot is reset
    // only afterwards.
    if (i < colliders.size()) {
        colliders[i] = colliders.back();
        colliders[i]->slot = static_cast<int>(i);
        colliders.pop_back();
    }
    c.slot = -1;
    c.world = nullptr;
    // After it is out, so handlers see the world without it (and may even re-enable it).
    if (leaving) triggers->Forget(c, bodyNode);
}

// Places the collider anew with its current settings. It keeps its slot and its watch on the node,
// and the trigger tracker is not told to forget it.
void PhysicsWorld::RefreshCollider(Collider& c) {
    if (c.world != this) return;
    UnplaceCollider(c);
    PlaceCollider(c);
}

// The nearest live body wins, starting on the collider's own node. The inWorld test hides a body
// that is being detached, so its colliders move to one further up or become static.
Rigidbody* PhysicsWorld::FindBodyFor(const Collider& c) const {
    for (const Node* n = &c.GetNode(); n; n = n->Parent()) {
        for (const auto& component : n->Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(component.get());
            if (rb && rb->inWorld && rb->world == this && !rb->IsDestroying()) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld::PlaceCollider(Collider& c) {
    Node& node = c.GetNode();
    c.builtTrigger = c.isTrigger && !c.IsController();
    c.builtLayer = node.Layer();
    c.builtScale = node.transform.LossyScale();
    c.builtCenter = c.center;
    c.syncedVersion = node.transform.Version();
    c.shape = c.BuildShape(c.builtScale, shapes);
    Rigidbody* rb = c.IsController() ? nullptr : FindBodyFor(c);
    c.body = rb;
    if (!c.shape) {
        c.mode = Collider::Mode::None;
        return;
    }
    if (rb && !c.builtTrigger && c.CanJoinBody()) {
        c.mode = Collider::Mode::Part;
        rb->parts.emplace_back(&c);
        RebuildBody(*rb);
        return;
    }

    c.mode = Collider::Mode::Standalone;
    if (rb) ++rb->followers;
    const bool moving = rb || c.IsController();
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.IsController()) flags |= btCollisionObject::CF_CHARACTER_OBJECT;
    c.object->setCollisionFlags(flags);
    c.tag = ObjectTag{};
    c.tag.collider = &c;
    c.tag.body = rb;
    c.tag.layer = c.builtLayer;
    c.tag.partLayers = Layers::Bit(c.builtLayer);
    c.tag.trigger = c.builtTrigger;
    c.tag.moving = moving;
    c.object->setUserPointer(&c.tag);
    Collider::Pose pose = c.WorldPose();
    c.object->setWorldTransform(ToBt(pose.position, pose.rotation));
    sim->world.addCollisionObject(c.object.get(), AllGroups, AllGroups);
    // Static shapes never need the narrowphase against sleeping bodies; moving
    // ones always do.
    c.object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    WakeAround(*c.object);
}

void PhysicsWorld::UnplaceCollider(Collider& c) {
    if (c.mode == Collider::Mode::Part) {
        if (Rigidbody* rb = c.body.Get()) {
            auto& parts = rb->parts;
            parts.erase(std::remove_if(parts.begin(), parts.end(),
                                       [&](const Handle<Collider>& h) { return h.Is(&c); }),
                        parts.end());
            // Before the shape goes: the body's shape still points at it. A body whose node goes
            // away leaves the simulation once, with its first part, instead of being rebuilt
            // (and taken out and put back) for every part that leaves.
            if (rb->GetNode().IsDestroying()) {
                TakeOut(*rb);
            } else {
                RebuildBody(*rb);
            }
        }
    } else if (c.mode == Collider::Mode::Standalone && c.object) {
        if (Rigidbody* rb = c.body.Get(); rb && rb->followers > 0) --rb->followers;
        if (c.object->getBroadphaseHandle()) {
            WakeAround(*c.object);
            sim->world.removeCollisionObject(c.object.get());
        }
        c.object.reset();
    }
    c.shape.reset();
    c.mode = Collider::Mode::None;
    c.body.Reset();
}

// --- Bodies --------------------------------------------------------------------

void PhysicsWorld::AttachBody(Rigidbody& rb) {
    if (rb.world == this) return;
    if (rb.world) rb.world->DetachBody(rb);
    rb.world = this;
    rb.inWorld = true;
    rb.slot = static_cast<int>(bodies.size());
    bodies.push_back(&rb);
    if (!rb.body) {
        rb.compound = std::make_unique<btCompoundShape>();
        rb.body = detail::MakeBody(rb.compound.get());
    }
    rb.body->setUserPointer(&rb.tag);
    rb.GetNode().transform.Watch(rb);
    // Colliders already in the simulation below this node now belong to it; the body is built
    // once they all have joined, not once for each.
    adopting = &rb;
    for (Collider* c : rb.GetNode().GetComponentsInChildren<Collider>()) {
        if (c->world == this && !c->IsController() && FindBodyFor(*c) != c->body.Get()) RefreshCollider(*c);
    }
    adopting = nullptr;
    RebuildBody(rb);
}

void PhysicsWorld::DetachBody(Rigidbody& rb) {
    if (rb.world != this) return;
    // Goes false first: from here on FindBodyFor passes this body over and RebuildBody does
    // nothing to it, so refreshing its former colliders cannot join them to it again.
    rb.inWorld = false;
    if (rb.body->getBroadphaseHandle()) {
        WakeAround(*rb.body);
        sim->world.removeRigidBody(rb.body.get());
    }
    rb.GetNode().transform.Unwatch(rb);
    if (rb.dirtySlot >= 0) dirtyBodies[static_cast<size_t>(rb.dirtySlot)] = nullptr;
    if (rb.insertSlot >= 0) insertQueue[static_cast<size_t>(rb.insertSlot)] = nullptr;
    rb.dirtySlot = rb.insertSlot = -1;
    const size_t i = static_cast<size_t>(rb.slot);
    if (i < bodies.size()) {
        bodies[i] = bodies.back();
        bodies[i]->slot = static_cast<int>(i);
        bodies.pop_back();
    }
    rb.slot = -1;
    rb.world = nullptr;

    // Moved out so that UnplaceCollider, which erases from rb.parts, does not change the list
    // being walked below.
    std::vector<Handle<Collider>> members = std::move(rb.parts);
    rb.parts.clear();
    if (rb.followers > 0) {
        for (Collider* c : colliders) {
            if (c->mode == Collider::Mode::Standalone && c->body.Is(&rb)) members.emplace_back(c);
        }
    }
    // The compound and the body hold raw pointers to the part shapes, so both let go before the
    // colliders release them.
    while (rb.compound->getNumChildShapes() > 0)
        rb.compound->removeChildShapeByIndex(rb.compound->getNumChildShapes() - 1);
    rb.body->setCollisionShape(rb.compound.get());

    // A node that stays keeps its colliders as static shapes (or joins them to a
    // body further up); on a node going away they wait for their own OnDisable.
    const bool nodeStays = rb.GetNode().ActiveInHierarchy() && !rb.GetNode().IsDestroying();
    for (auto& h : members) {
        Collider* c = h.Get();
        if (!c || c->world != this) continue;
        if (nodeStays) {
            RefreshCollider(*c);
        } else {
            UnplaceCollider(*c);
        }
    }
    rb.followers = 0;
}

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    if (!rb.inWorld || rb.world != this || &rb == adopting) return;
    btRigidBody& body = *rb.body;
    const btVector3 linear = body.getLinearVelocity();
    const btVector3 angular = body.getAngularVelocity();
    if (body.getBroadphaseHandle()) sim->world.removeRigidBody(&body);

    Node& node = rb.GetNode();
    const glm::vec3 origin = node.transform.Position();
    const glm::quat rotation = node.transform.Rotation();
    const glm::quat inverse = glm::inverse(rotation);

    auto& parts = rb.parts;
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [](const Handle<Collider>& h) {
                                   return !h.Get() || h->mode != Collider::Mode::Part || !h->shape;
                               }),
                parts.end());

    // Centre of mass: the parts' centres weighted by their volume.
    glm::vec3 weighted(0.0f);
    float total = 0.0f;
    LayerMask partLayers = 0;
    rb.childParts = false;
    for (auto& h : parts) {
        Collider& c = *h;
        if (&c.GetNode() != &node) rb.childParts = true;
        Collider::Pose pose = c.WorldPose();
        c.partPosition = inverse * (pose.position - origin);
        c.partRotation = inverse * pose.rotation;
        float volume = VolumeOf(*c.shape);
        weighted += c.partPosition * volume;
        total += volume;
        partLayers |= Layers::Bit(c.GetNode().Layer());
        c.MarkSynced();
    }
    rb.centerOfMass = total > 0.0f ? weighted / total : glm::vec3(0.0f);

    while (rb.compound->getNumChildShapes() > 0)
        rb.compound->removeChildShapeByIndex(rb.compound->getNumChildShapes() - 1);
    btCollisionShape* shape = rb.compound.get();
    rb.compoundInUse = true;
    if (parts.size() == 1 && NearlyIdentity(parts[0]->partRotation)) {
        // A single upright part is the body's shape itself: no compound overhead.
        shape = parts[0]->shape.get();
        rb.compoundInUse = false;
    } else {
        for (auto& h : parts) {
            rb.compound->addChildShape(ToBt(h->partPosition - rb.centerOfMass, h->partRotation),
                                       h->shape.get());
        }
    }
    body.setCollisionShape(shape);

    const Rigidbody::Settings s = rb.CurrentSettings();
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    if (s.isKinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, inertia);
    } else {
        const float m = std::max(s.mass, MinMass);
        if (!parts.empty()) shape->calculateLocalInertia(m, inertia);
        body.setCollisionFlags(flags);
        body.setMassProps(m, inertia);
    }
    body.setDamping(DampingOf(s.drag), DampingOf(s.angularDrag));
    body.setLinearFactor(btVector3(s.freeze[0] ? 0 : 1, s.freeze[1] ? 0 : 1, s.freeze[2] ? 0 : 1));
    body.setAngularFactor(btVector3(s.freeze[3] ? 0 : 1, s.freeze[4] ? 0 : 1, s.freeze[5] ? 0 : 1));
    body.setFlags(s.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                               : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.updateInertiaTensor();

    const btTransform t = ToBt(origin + rotation * rb.centerOfMass, rotation);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);

    rb.tag = ObjectTag{};
    rb.tag.body = &rb;
    rb.tag.layer = node.Layer();
    rb.tag.partLayers = partLayers;
    rb.tag.dynamic = !s.isKinematic;
    rb.tag.moving = true;

    if (s.isKinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        body.setLinearVelocity(linear * body.getLinearFactor());
        body.setAngularVelocity(angular * body.getAngularFactor());
    }
    rb.applied = s;
    rb.syncedVersion = node.transform.Version();
    if (rb.insertSlot < 0) {
        rb.insertSlot = static_cast<int>(insertQueue.size());
        insertQueue.push_back(&rb);
    }
}

void PhysicsWorld::TakeOut(Rigidbody& rb) {
    btRigidBody& body = *rb.body;
    if (body.getBroadphaseHandle()) sim->world.removeRigidBody(&body);
    if (rb.insertSlot >= 0) insertQueue[static_cast<size_t>(rb.insertSlot)] = nullptr;
    rb.insertSlot = -1;
    while (rb.compound->getNumChildShapes() > 0)
        rb.compound->removeChildShapeByIndex(rb.compound->getNumChildShapes() - 1);
    body.setCollisionShape(rb.compound.get());
    rb.compoundInUse = true;
}

void PhysicsWorld::InsertBodies() {
    // Bodies going in together wake only those that were there before: each of them is awake
    // and its clock at zero already, so into an empty world a herd goes in without a search.
    const bool othersThere = sim->world.MovingBodies() > 0;
    for (Rigidbody* rb : insertQueue) {
        if (!rb) continue;
        rb->insertSlot = -1;
        btRigidBody& body = *rb->body;
        sim->world.addRigidBody(&body, AllGroups, AllGroups);
        const Rigidbody::Settings& s = rb->applied;
        body.setGravity(s.useGravity && !s.isKinematic ? sim->world.getGravity() : btVector3(0, 0, 0));
        if (othersThere) WakeAround(body);
    }
    insertQueue.clear();
}

void PhysicsWorld::UpdatePartPose(Rigidbody& rb, Collider& c) {
    Node& node = rb.GetNode();
    // A part on the body's own node keeps its place in the body however the node moves: only its
    // centre, size or scale move it there, and those rebuild the body already. Worked out from
    // the world poses it would differ by rounding after every turn, and a single part's body would
    // be rebuilt (taken out of Bullet, its contacts dropped) each time.
    if (&c.GetNode() == &node) return;
    const glm::quat inverse = glm::inverse(node.transform.Rotation());
    Collider::Pose pose = c.WorldPose();
    const glm::vec3 p = inverse * (pose.position - node.transform.Position());
    const glm::quat q = inverse * pose.rotation;
    if (SamePose(p, q, c.partPosition, c.partRotation)) return;
    if (!rb.compoundInUse) {
        RebuildBody(rb);
        return;
    }
    for (size_t i = 0; i < rb.parts.size(); ++i) {
        if (!rb.parts[i].Is(&c)) continue;
        c.partPosition = p;
        c.partRotation = q;
        rb.compound->updateChildTransform(static_cast<int>(i), ToBt(p - rb.centerOfMass, q), true);
        if (rb.body->getBroadphaseHandle()) sim->world.updateSingleAabb(rb.body.get());
        rb.body->activate(true);
        return;
    }
}

void PhysicsWorld::WakeAround(const btCollisionObject& object) {
    // Only bodies wake; with none in the world there is nothing to search for.
    if (!object.getCollisionShape() || sim->world.MovingBodies() == 0) return;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 margin(WakeMargin, WakeMargin, WakeMargin);
    Waker waker;
    sim->broadphase.aabbTest(lo - margin, hi + margin, waker);
}

}  // namespace engine
