/*
 * Places rigid bodies in blocks of 256 slots. MakeBody constructs each body in a free slot of the
 * current block, and the pointer's deleter destroys it and gives the slot back. Each pointer
 * shares ownership of its block, while new bodies come from the current block only, so slots
 * returned to an older one are not refilled.
 */
#include "engine/physics/BodySlab.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>
#include <new>
#include <vector>

namespace engine::detail {

namespace {
constexpr size_t BodiesPerBlock = 256;
}  // namespace

class BodyBlock {
public:
    BodyBlock() {
        free.reserve(BodiesPerBlock);
        for (size_t i = BodiesPerBlock; i > 0; --i)
            free.push_back(i - 1);
    }
    BodyBlock(const BodyBlock&) = delete;
    BodyBlock& operator=(const BodyBlock&) = delete;

    bool Full() const { return free.empty(); }

    // Lowest free slot first, so a block fills in order.
    void* Take() {
        void* p = slots[free.back()].bytes;
        free.pop_back();
        return p;
    }

    void Give(void* p) {
        // The body sits at the very start of its slot, so pointer subtraction yields the slot's
        // index.
        const size_t i = static_cast<size_t>(static_cast<Slot*>(p) - slots.data());
        free.push_back(i);
    }

private:
    struct Slot {
        alignas(16) std::byte bytes[sizeof(btRigidBody)];
    };
    std::array<Slot, BodiesPerBlock> slots;
    std::vector<size_t> free;
};

void BodySlot::operator()(btRigidBody* body) const {
    if (!body) return;
    body->~btRigidBody();
    block->Give(body);
}

BodyPointer MakeBody(btCollisionShape* shape) {
    // The block being filled; older blocks go when their last body does.
    static std::shared_ptr<BodyBlock> current;
    if (!current || current->Full()) current = std::make_shared<BodyBlock>();
    void* p = current->Take();
    // No motion state is attached, and local inertia stays at Bullet's default of zero.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
    return BodyPointer(new (p) btRigidBody(info), BodySlot{current});
}

}  // namespace engine::detail
