/*
 * Turns the contact manifolds Bullet holds after a step into enter, stay and exit calls on
 * listener components. Update gathers the overlapping pairs into found, compares them with the
 * pairs remembered in inside, and delivers the differences once the comparison is finished. Forget
 * takes one collider's pairs out of inside between or even during deliveries and sends the exits
 * they still owe. Both end in Notify, which picks the listeners for one side of a pair. Handlers
 * can change the scene while events go out, so handles and inside are checked again before each
 * call.
 */
#include "engine/physics/TriggerTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ObjectTag.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"

namespace engine {

namespace {

bool Listening(const Node& node) {
    return node.ActiveInHierarchy() && !node.IsDestroying();
}

// The array is indexed by the numeric value of Kind, so its order must match the enum: Exit is 0,
// Enter 1, Stay 2.
const char* NameOf(int kind) {
    static const char* names[] = {"OnTriggerExit", "OnTriggerEnter", "OnTriggerStay"};
    return names[kind];
}

}  // namespace

void TriggerTracker::Update(btDispatcher& dispatcher) {
    // found holds raw pointers, which is enough because no handler runs until they have been
    // copied into the handles of events.
    found.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Trigger objects are the ones without contact response: telling them
        // by their flags keeps this walk in Bullet's memory for solid pairs.
        constexpr int NoResponse = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (!((m->getBody0()->getCollisionFlags() | m->getBody1()->getCollisionFlags()) & NoResponse))
            continue;
        const detail::ObjectTag* ta = detail::TagOf(m->getBody0());
        const detail::ObjectTag* tb = detail::TagOf(m->getBody1());
        if (!ta || !tb || (!ta->trigger && !tb->trigger)) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            // Bullet keeps points a little apart as well; only an overlap counts.
            if (point.getDistance() > 0.0f) continue;
            Collider* a = detail::ColliderOf(*ta, point.m_index0);
            Collider* b = detail::ColliderOf(*tb, point.m_index1);
            if (!a || !b || a == b) continue;
            // Bullet may report a pair in either body order. With the lower id first, 7 and 3 give
            // the key (3, 7) both ways, so the pair matches its entry from the last step.
            if (a->InstanceId() > b->InstanceId()) std::swap(a, b);
            found.push_back({{a->InstanceId(), b->InstanceId()}, a, b});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    // One pair can add an entry for each contact point. unique removes only neighbours, so it
    // depends on the sort above.
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Found& x, const Found& y) { return x.key == y.key; }),
                found.end());

    // Both lists are sorted by key: one merge walk tells exits, enters and stays.
    std::vector<Event> events;
    auto it = inside.begin();
    size_t k = 0;
    // With inside holding (1,2) and (1,5), and found holding (1,5) and (3,4), the walk gives an
    // exit for (1,2), a stay for (1,5) and an enter for (3,4).
    while (it != inside.end() || k < found.size()) {
        if (k == found.size() || (it != inside.end() && it->first < found[k].key)) {
            if (it->second.announced && it->second.a && it->second.b) {
                events.push_back({Kind::Exit, it->first, it->second.a, it->second.b});
            }
            it = inside.erase(it);
        } else if (it == inside.end() || found[k].key < it->first) {
            // The new key belongs just before it, so the hint fits and the walk does not meet the
            // new entry again. announced stays false until the enter is about to be delivered.
            inside.emplace_hint(it, found[k].key, Contact{found[k].a, found[k].b, false});
            events.push_back({Kind::Enter, found[k].key, found[k].a, found[k].b});
            ++k;
        } else {
            if (it->second.a && it->second.b) {
                events.push_back({Kind::Stay, it->first, it->second.a, it->second.b});
                ++it;
            } else {
                // A remembered pair with an empty handle goes without an event. Its found entry is
                // used up too, so an overlap that lasts enters on the next step.
                it = inside.erase(it);
            }
            ++k;
        }
    }
    // Sorting by kind puts exits first, and stability keeps key order within each kind.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& x, const Event& y) { return x.kind < y.kind; });

    for (const Event& e : events) {
        if (!e.a || !e.b) continue;
        // Exits are exempt from the lookup because the merge has already erased their contacts.
        if (e.kind != Kind::Exit) {
            // A handler may have taken one of the two out already; its exit went then.
            auto contact = inside.find(e.key);
            if (contact == inside.end()) continue;
            // Set before the handlers run, so that if one of them takes a collider out, Forget
            // finds an enter that is owed an exit.
            if (e.kind == Kind::Enter) contact->second.announced = true;
        }
        Deliver(e.kind, e.a, e.b);
    }
}

void TriggerTracker::Forget(const Collider& gone, const Handle<Node>& bodyNode) {
    const uint64_t id = gone.InstanceId();
    std::vector<Contact> left;
    // Contacts are erased before any handler is called: a handler that leads back here cannot
    // disturb this iteration or send the same exit twice.
    for (auto it = inside.begin(); it != inside.end();) {
        if (it->first.first == id || it->first.second == id) {
            if (it->second.announced) left.push_back(it->second);
            it = inside.erase(it);
        } else {
            ++it;
        }
    }
    // Same order as Deliver: the side made first hears it first.
    for (const Contact& c : left) {
        // If collider 7 leaves the contact (3, 7), this is false and 3 hears the exit before 7.
        // Only the leaving side gets bodyNode; the other side looks up its current body.
        const bool goneFirst = c.a.Is(&gone);
        const Handle<Collider>& goneSide = goneFirst ? c.a : c.b;
        const Handle<Collider>& otherSide = goneFirst ? c.b : c.a;
        if (goneFirst) Notify(Kind::Exit, goneSide, otherSide, bodyNode);
        Notify(Kind::Exit, otherSide, goneSide);
        if (!goneFirst) Notify(Kind::Exit, goneSide, otherSide, bodyNode);
    }
}

void TriggerTracker::Deliver(Kind kind, const Handle<Collider>& a, const Handle<Collider>& b) {
    Notify(kind, a, b);
    Notify(kind, b, a);
}

void TriggerTracker::Notify(Kind kind, const Handle<Collider>& self, const Handle<Collider>& other,
                            Handle<Node> bodyNode) {
    Collider* side = self.Get();
    // Also covers the second call of a pair when a handler in the first destroyed either collider.
    if (!side || !other) return;
    // The collider's node hears it, and so does its body's node.
    if (!bodyNode) {
        if (Rigidbody* rb = side->AttachedRigidbody()) bodyNode = &rb->GetNode();
    }
    std::vector<Handle<Node>> nodes{&side->GetNode()};
    // A collider on the same node as its body would otherwise notify that node twice.
    if (bodyNode && !bodyNode.Is(&side->GetNode())) nodes.push_back(bodyNode);
    for (const Handle<Node>& nodeHandle : nodes) {
        Node* node = nodeHandle.Get();
        if (!node || !Listening(*node)) continue;
        // Handlers may add or remove components: walk a snapshot.
        std::vector<Handle<Component>> listeners;
        for (const auto& c : node->Components()) {
            if (dynamic_cast<TriggerListener*>(c.get())) listeners.emplace_back(c.get());
        }
        for (const Handle<Component>& h : listeners) {
            Component* c = h.Get();
            Collider* o = other.Get();
            // Without the other collider there is nothing to pass, so this ends the body's node as
            // well, while a lost listener below is skipped alone.
            if (!o) return;
            if (!c || !c->IsActiveAndEnabled() || c->IsDestroying()) continue;
            auto* listener = dynamic_cast<TriggerListener*>(c);
            // Caught around each call, so one throwing handler does not keep the remaining
            // listeners from hearing the event.
            try {
                switch (kind) {
                    case Kind::Enter:
                        listener->OnTriggerEnter(*o);
                        break;
                    case Kind::Stay:
                        listener->OnTriggerStay(*o);
                        break;
                    case Kind::Exit:
                        listener->OnTriggerExit(*o);
                        break;
                }
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in ") + c->TypeName() + "." +
                           NameOf(static_cast<int>(kind)) + ": " + e.what());
            } catch (...) {
                Log::Error(std::string("Unknown exception in ") + NameOf(static_cast<int>(kind)));
            }
        }
    }
}

}  // namespace engine
