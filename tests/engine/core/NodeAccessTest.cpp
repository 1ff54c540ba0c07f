// The out-of-line walks of NodeAccess.h against the Node members they stand in for.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/NodeAccess.h"
#include "engine/core/World.h"

namespace {

// Derived is a Probe as well, so a search for Probe must match both types, while a search for
// Derived must pass over a plain Probe.
struct Probe : engine::Component {};
struct Derived : Probe {};

TEST(NodeAccess, LookUpsFindWhatTheNodeMembersFindInTheSameOrder) {
    engine::Engine engine;
    engine::World& world = engine.world;
    engine::Node* root = world.CreateNode("root");
    engine::Node* off = world.CreateNode("off", root);
    // Attached while the node is still active, then switched off with it, so it is a created
    // component in an inactive branch.
    Derived* hidden = off->AddComponent<Derived>();
    off->SetActive(false);
    engine::Node* on = world.CreateNode("on", root);
    Probe* leaving = on->AddComponent<Probe>();
    // Only queued, and no frame runs in this test, so the component stays attached and marked as
    // destroying throughout.
    world.Destroy(leaving);
    ASSERT_TRUE(leaving->IsDestroying());
    engine::Node* leaf = world.CreateNode("leaf", on);
    Derived* derived = leaf->AddComponent<Derived>();
    Probe* plain = leaf->AddComponent<Probe>();

    // The four starting points cover the top, an inactive node, a node with a leaving component
    // and a leaf, each with the flag off and on. Comparing whole vectors checks the order as well.
    for (engine::Node* from : {root, off, on, leaf}) {
        for (bool inactive : {false, true}) {
            SCOPED_TRACE(from->Name() + (inactive ? " with inactive" : ""));
            EXPECT_EQ(engine::FindComponentInChildren<Probe>(*from, inactive),
                      from->GetComponentInChildren<Probe>(inactive));
            EXPECT_EQ(engine::FindComponentsInChildren<Probe>(*from, inactive),
                      from->GetComponentsInChildren<Probe>(inactive));
        }
        EXPECT_EQ(engine::FindComponent<Probe>(*from), from->GetComponent<Probe>());
        EXPECT_EQ(engine::FindComponents<Probe>(*from), from->GetComponents<Probe>());
        EXPECT_EQ(engine::FindComponentInParent<Derived>(*from), from->GetComponentInParent<Derived>());
    }
    // What the members find, spelled out: inactive branches only when asked, leaving components
    // never, base classes match, children in order.
    EXPECT_EQ(engine::FindComponentInChildren<Probe>(*root), derived);
    // The branch off was added before on, so once inactive nodes count its component comes first.
    EXPECT_EQ(engine::FindComponentInChildren<Probe>(*root, true), hidden);
    EXPECT_EQ(engine::FindComponentsInChildren<Probe>(*root), (std::vector<Probe*>{derived, plain}));
    EXPECT_EQ(engine::FindComponentsInChildren<Probe>(*root, true),
              (std::vector<Probe*>{hidden, derived, plain}));
    // The only Probe on this node is the leaving one.
    EXPECT_EQ(engine::FindComponent<Probe>(*on), nullptr);
    EXPECT_EQ(engine::FindComponents<Derived>(*leaf), std::vector<Derived*>{derived});
    // The search upwards begins at the component's own node, where derived also sits.
    EXPECT_EQ(plain->GetComponentInParent<Derived>(), derived);
    // Going up from on meets only on and root. The Derived components are in the sibling branch
    // and in the leaf below, and neither is on that path.
    EXPECT_EQ(engine::FindComponentInParent<Derived>(*on), nullptr);
}

}  // namespace
