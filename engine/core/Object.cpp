#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : life(std::make_shared<LifeToken>()), instanceId(nextInstanceId++) {}

Object::~Object() {
    life->alive = false;
}

}  // namespace engine
