#pragma once
// One Bullet shape for every collider of the same kind and size. The
// narrowphase and the bounds update read each body's shape every step;
// thousands of copies of the same box miss the cache where one shared
// shape stays in it. Shared shapes are never changed after they are made.
#include <array>
#include <map>
#include <memory>

class btCollisionShape;

namespace engine::detail {

class ShapeCache {
public:
    std::shared_ptr<btCollisionShape> Box(float halfX, float halfY, float halfZ, float margin);
    std::shared_ptr<btCollisionShape> Sphere(float radius);
    // A capsule along axis 0, 1 or 2 (x, y, z).
    std::shared_ptr<btCollisionShape> Capsule(int axis, float radius, float cylinder);

    // Kinds and sizes with a shape still in use.
    size_t Count() const;

private:
    using Key = std::array<float, 5>;  // kind, then its sizes
    template <typename Make>
    std::shared_ptr<btCollisionShape> Find(const Key& key, Make make);

    std::map<Key, std::weak_ptr<btCollisionShape>> shapes;
    size_t pruneAt = 64;
};

}  // namespace engine::detail
