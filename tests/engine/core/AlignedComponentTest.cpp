// Components aligned beyond what the size-class slabs give bypass them; their
// storage must come back through the matching aligned delete.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace {

// Update dereferences ticks unchecked, so the pointer must be set before the first frame runs.
class alignas(64) Wide : public engine::Component {
public:
    int* ticks = nullptr;
    float lanes[16] = {};
    void Update() override { ++*ticks; }
};

TEST(AlignedComponent, KeepsItsAlignmentTicksAndIsFreedByEitherDestroy) {
    auto engine = std::make_unique<engine::Engine>();
    engine::World& world = engine->world;
    engine::Node* node = world.CreateNode("wide");
    int ticks = 0;
    Wide* deferred = node->AddComponent<Wide>();
    Wide* immediate = node->AddComponent<Wide>();
    deferred->ticks = &ticks;
    immediate->ticks = &ticks;
    for (Wide* w : {deferred, immediate})
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(w) % alignof(Wide), 0u);

    engine->RunFrame(1.0 / 60);
    // One frame ticks each of the two components once: 0 + 1 + 1 = 2.
    EXPECT_EQ(ticks, 2);

    // The handle is taken while the component still lives, because the raw pointer can't be asked
    // afterwards. Destroy only queues its component, which goes during the next RunFrame, while
    // DestroyImmediate is done when it returns.
    engine::Handle<Wide> gone(deferred);
    world.Destroy(deferred);
    world.DestroyImmediate(immediate);
    engine->RunFrame(1.0 / 60);
    EXPECT_FALSE(gone.Alive());
}

}  // namespace
