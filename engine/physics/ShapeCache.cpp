/*
 * Hands out shared Bullet shapes keyed by kind and exact sizes. Box, Sphere and Capsule each pass
 * a key and a maker to Find, which runs the maker when no live shape has that key. The map holds
 * weak pointers, so a shape lives only as long as someone outside holds it.
 */
#include "engine/physics/ShapeCache.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine::detail {

namespace {
enum Kind { BoxKind, SphereKind, CapsuleXKind, CapsuleYKind, CapsuleZKind };
}  // namespace

template <typename Make>
std::shared_ptr<btCollisionShape> ShapeCache::Find(const Key& key, Make make) {
    auto it = shapes.find(key);
    if (it != shapes.end()) {
        if (auto shape = it->second.lock()) return shape;
    }
    std::shared_ptr<btCollisionShape> shape = make();
    shapes[key] = shape;
    // Expired entries stay in the map until it reaches pruneAt. Setting the next limit to twice
    // the survivors keeps sweeps rare: 40 left give 80, 10 left give 64.
    if (shapes.size() >= pruneAt) {
        std::erase_if(shapes, [](const auto& entry) { return entry.second.expired(); });
        pruneAt = std::max<size_t>(64, shapes.size() * 2);
    }
    return shape;
}

std::shared_ptr<btCollisionShape> ShapeCache::Box(float halfX, float halfY, float halfZ, float margin) {
    // The margin is set on the shared shape, so it has to be part of the key.
    return Find({BoxKind, halfX, halfY, halfZ, margin}, [&] {
        auto box = std::make_shared<btBoxShape>(btVector3(halfX, halfY, halfZ));
        box->setMargin(margin);
        return box;
    });
}

std::shared_ptr<btCollisionShape> ShapeCache::Sphere(float radius) {
    return Find({SphereKind, radius, 0, 0, 0}, [&] { return std::make_shared<btSphereShape>(radius); });
}

std::shared_ptr<btCollisionShape> ShapeCache::Capsule(int axis, float radius, float cylinder) {
    // The axis goes into the kind, so equal sizes along different axes stay apart: axis 2 gives 2
    // + 2 = 4, CapsuleZKind.
    const float kind = static_cast<float>(CapsuleXKind + std::clamp(axis, 0, 2));
    return Find({kind, radius, cylinder, 0, 0}, [&]() -> std::shared_ptr<btCollisionShape> {
        switch (axis) {
            case 0:
                return std::make_shared<btCapsuleShapeX>(radius, cylinder);
            case 2:
                return std::make_shared<btCapsuleShapeZ>(radius, cylinder);
            default:
                return std::make_shared<btCapsuleShape>(radius, cylinder);
        }
    });
}

size_t ShapeCache::Count() const {
    return static_cast<size_t>(std::count_if(shapes.begin(), shapes.end(),
                                             [](const auto& entry) { return !entry.second.expired(); }));
}

}  // namespace engine::detail
