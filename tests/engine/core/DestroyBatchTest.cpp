// Nodes destroyed in one frame leave their sibling lists together at its end: the
// siblings that stay keep their order, and every handler runs once, whichever of a
// parent and its child was queued first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

using coretest::Recorder;

namespace {

// The journal is declared before the engine so that it is destroyed after it; components torn down
// with the engine still write to it through their pointers.
struct DestroyBatch : ::testing::Test {
    std::vector<std::string> journal;
    engine::Engine engine;

    // The node is active, so OnCreate and OnEnable run inside AddComponent, before the journal is
    // set, and go unrecorded. Entries begin with whatever runs after this returns.
    engine::Node* Make(const std::string& name, engine::Node* parent = nullptr) {
        engine::Node* n = engine.world.CreateNode(name, parent);
        auto* r = n->AddComponent<Recorder>();
        r->journal = &journal;
        r->name = name;
        return n;
    }
    static std::vector<std::string> Names(const std::vector<std::unique_ptr<engine::Node>>& list) {
        std::vector<std::string> names;
        for (const auto& n : list)
            names.push_back(n->Name());
        return names;
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

TEST_F(DestroyBatch, SurvivorsKeepTheirOrderAndEveryHandlerRunsOnce) {
    std::vector<engine::Node*> roots;
    for (int i = 0; i < 6; ++i)
        roots.push_back(Make("r" + std::to_string(i)));
    // Under r1 stand two branches, p with its child c and o with its child d, one for each
    // queueing order below.
    engine::Node* parent = Make("p", roots[1]);
    engine::Node* child = Make("c", parent);
    engine::Node* other = Make("o", roots[1]);
    engine::Node* deep = Make("d", other);
    coretest::RunFrames(engine, 1);
    journal.clear();

    // Child before parent, parent before child, and every other root.
    engine.world.Destroy(child);
    engine.world.Destroy(parent);
    engine.world.Destroy(other);
    engine.world.Destroy(deep);
    for (int i = 0; i < 6; i += 2)
        engine.world.Destroy(roots[i]);
    // The node is already queued but lives until the end of the frame, so a handle can still be
    // taken.
    engine::Handle<engine::Node> watched(deep);
    coretest::RunFrames(engine, 1);

    EXPECT_EQ(Names(engine.world.Roots()), (std::vector<std::string>{"r1", "r3", "r5"}));
    // The raw pointer to r1 is still good: r1 survives, and taking its neighbours out of the root
    // list moves only the owning pointers, not the nodes.
    EXPECT_EQ(roots[1]->ChildCount(), 0u);
    EXPECT_FALSE(watched);
    // c and d are each reached twice, through their own queue entry and through their parent's, so
    // a count of 2 would show a node torn down twice.
    for (const char* name : {"c", "p", "o", "d", "r0", "r2", "r4"}) {
        EXPECT_EQ(Count(std::string(name) + ".OnDestroy"), 1) << name;
        EXPECT_EQ(Count(std::string(name) + ".OnDisable"), 1) << name;
    }
    EXPECT_EQ(Count("r1.OnDestroy") + Count("r3.OnDestroy") + Count("r5.OnDestroy"), 0);
}

TEST_F(DestroyBatch, UnloadKeepsTheKeptRootsInOrder) {
    for (int i = 0; i < 5; ++i) {
        engine::Node* n = Make("r" + std::to_string(i));
        // Only the odd ones, r1 and r3, are kept.
        if (i % 2 == 1) engine.world.KeepAcrossLoads(n);
    }
    // Placed under r0, which isn't kept, so the child has to go along with its parent.
    Make("child", engine.world.Roots()[0].get());
    engine.world.UnloadScene();
    // No frame runs in between: the unload has destroyed its nodes by the time it returns.
    EXPECT_EQ(Names(engine.world.Roots()), (std::vector<std::string>{"r1", "r3"}));
    EXPECT_EQ(Count("child.OnDestroy"), 1);
    EXPECT_EQ(Count("r0.OnDestroy"), 1);
}

}  // namespace
