/*
 * Answers Bullet's pose query with the transform the body already has.
 */
#include "engine/physics/BodyMotion.h"

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

void BodyMotion::getWorldTransform(btTransform& out) const {
    out = body.getWorldTransform();
}

}  // namespace engine::detail
