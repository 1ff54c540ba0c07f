/*
 * Gives each object a life token and a run-wide id; destruction marks the token dead for remaining
 * holders.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/SlabPool.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object()
    : life(std::allocate_shared<LifeToken>(SlabAllocator<LifeToken>{})), instanceId(nextInstanceId++) {}

Object::~Object() {
    life->alive = false;
}

}  // namespace engine
