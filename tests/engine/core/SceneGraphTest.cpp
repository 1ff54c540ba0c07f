/*
 * Exercises the node tree of a world: lookup by name, path and tag, child order, moving nodes
 * between parents, and the transforms, components, layers and handles that hang on nodes. The
 * fixture gives every test its own engine, so names and destroyed nodes do not carry over from one
 * test to the next. The tests build a small tree through the world, change it, and read the result
 * back through other calls, so a stale cache or a half-updated link shows up.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "CoreTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace {

// The tolerance is absolute and holds for each axis by itself; it absorbs the rounding that
// rotations leave at the small coordinates used here.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

struct SceneGraph : ::testing::Test {
    engine::Engine engine;
    // Refers into the engine above, which must therefore stay declared first.
    engine::World& world = engine.world;
};

TEST_F(SceneGraph, FindsByNamePathAndTag) {
    engine::Node* env = world.CreateNode("ENV");
    engine::Node* init = world.CreateNode("InitPoint", env);
    engine::Node* a = world.CreateNode("A", init);
    a->SetTag("Marker");
    engine::Node* hidden = world.CreateNode("Hidden", env);
    hidden->SetActive(false);

    EXPECT_EQ(world.Find("InitPoint"), init);
    EXPECT_EQ(world.Find("ENV/InitPoint"), init);
    EXPECT_EQ(world.Find("ENV/InitPoint/A"), a);
    EXPECT_EQ(world.Find("InitPoint/A"), a);   // the first name may sit at any depth
    EXPECT_EQ(world.Find("Hidden"), nullptr);  // scene search sees active nodes only
    EXPECT_EQ(env->Find("Hidden"), hidden);    // child paths see inactive ones
    EXPECT_EQ(env->Find("InitPoint/A"), a);
    EXPECT_EQ(env->Find("InitPoint/B"), nullptr);
    EXPECT_EQ(world.FindWithTag("Marker"), a);
    EXPECT_EQ(a->Path(), "ENV/InitPoint/A");
    // Child indices count inactive nodes too, and an index past the end gives null.
    EXPECT_EQ(env->Child(1), hidden);
    EXPECT_EQ(env->Child(2), nullptr);
}

TEST_F(SceneGraph, SiblingOrder) {
    engine::Node* root = world.CreateNode("root");
    engine::Node* a = world.CreateNode("a", root);
    engine::Node* b = world.CreateNode("b", root);
    engine::Node* c = world.CreateNode("c", root);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(root->Child(1), c);
    EXPECT_EQ(root->Child(2), a);
    EXPECT_EQ(a->SiblingIndex(), 2);
}

TEST_F(SceneGraph, ReparentKeepingOrNotKeepingWorldPlacement) {
    engine::Node* p1 = world.CreateNode("p1");
    p1->transform.SetPosition({10, 0, 0});
    engine::Node* p2 = world.CreateNode("p2");
    p2->transform.SetPosition({0, 5, 0});
    // Scale and rotation on the new parent force the local values to be recomputed. World (11, 0,
    // 0) less (0, 5, 0) is (11, -5, 0); undoing the turn gives (0, -5, 11) and halving gives a
    // local position of (0, -2.5, 5.5), with a local scale of 0.5.
    p2->transform.SetLocalScale({2, 2, 2});
    p2->transform.SetEulerAngles({0, 90, 0});
    engine::Node* n = world.CreateNode("n", p1);
    n->transform.SetLocalPosition({1, 0, 0});

    n->SetParent(p2, true);
    EXPECT_TRUE(Near(n->transform.Position(), {11, 0, 0}));
    EXPECT_TRUE(Near(n->transform.LossyScale(), {1, 1, 1}));

    n->SetParent(p1, false);
    // p1 is neither turned nor scaled, so the world position is a plain sum; under p2 it would not
    // be.
    EXPECT_TRUE(Near(n->transform.Position(), p1->transform.Position() + n->transform.LocalPosition()));
}

TEST_F(SceneGraph, ReparentUnderOwnDescendantIsRefused) {
    coretest::LogCapture log;
    engine::Node* a = world.CreateNode("a");
    engine::Node* b = world.CreateNode("b", a);
    // Accepting this would make a and b each other's parent, and a walk up the tree would never
    // end. Both links must stay as they were.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(log.Contains("descendant"));
}

TEST_F(SceneGraph, TransformAxesAndCachedWorldMatrix) {
    engine::Node* p = world.CreateNode("p");
    engine::Node* c = world.CreateNode("c", p);
    c->transform.SetLocalPosition({0, 0, 1});
    p->transform.SetEulerAngles({0, 90, 0});
    // +90 about y turns forward (+z) to the right (+x).
    EXPECT_TRUE(Near(p->transform.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(p->transform.Right(), {0, 0, -1}));
    // The child sits one unit along its parent's forward axis, so the turn carries it from (0, 0,
    // 1) to (1, 0, 0).
    EXPECT_TRUE(Near(c->transform.Position(), {1, 0, 0}));
    p->transform.SetPosition({0, 3, 0});  // child's cached matrix must follow
    EXPECT_TRUE(Near(c->transform.Position(), {1, 3, 0}));

    // The target lies straight along world +z from (1, 3, 0). The parent is still turned by 90
    // degrees, so the local rotation has to make up for that.
    c->transform.LookAt({1, 3, 5});
    EXPECT_TRUE(Near(c->transform.Forward(), {0, 0, 1}));
    c->transform.Rotate({0, 1, 0}, 90.0f, engine::Space::World);
    EXPECT_TRUE(Near(c->transform.Forward(), {1, 0, 0}));
}

TEST_F(SceneGraph, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {0, 270, 0}, {350, 10, 20}, {45, 0, 90}};
    for (const auto& e : cases) {
        glm::quat q = engine::QuatFromEuler(e);
        glm::quat back = engine::QuatFromEuler(engine::EulerFromQuat(q));
        // Different angle triples can mean the same rotation, and q and -q do too, so the
        // quaternions are compared and the sign of their dot product is dropped.
        EXPECT_GT(std::abs(glm::dot(q, back)), 0.9999f) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_TRUE(Near(engine::EulerFromQuat(engine::QuatFromEuler({0, 90, 0})), {0, 90, 0}));
}

TEST_F(SceneGraph, GetComponentMatchesBaseClassesChildrenAndParents) {
    struct Base : engine::Component {};
    struct Derived : Base {};
    engine::Node* root = world.CreateNode("root");
    engine::Node* mid = world.CreateNode("mid", root);
    engine::Node* leaf = world.CreateNode("leaf", mid);
    auto* d = mid->AddComponent<Derived>();
    EXPECT_EQ(mid->GetComponent<Base>(), d);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), d);
    EXPECT_EQ(leaf->GetComponentInParent<Base>(), d);
    mid->SetActive(false);
    // An inactive node hides its components from the search unless the caller passes true.
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), d);
}

TEST_F(SceneGraph, LayersByName) {
    EXPECT_EQ(engine::Layers::LayerToName(engine::Layers::NameToLayer("Enemy")), "Enemy");
    EXPECT_EQ(engine::Layers::NameToLayer("NoSuchLayer"), -1);
    engine::Node* n = world.CreateNode("n");
    n->SetLayer(std::string_view("Water"));
    EXPECT_EQ(n->Layer(), engine::Layers::NameToLayer("Water"));
    EXPECT_EQ(engine::Layers::Mask({"Water", "Enemy"}),
              engine::Layers::Bit(engine::Layers::NameToLayer("Water")) |
                  engine::Layers::Bit(engine::Layers::NameToLayer("Enemy")));
}

TEST_F(SceneGraph, HandlesOfDestroyedComponentsAndCopies) {
    engine::Node* n = world.CreateNode("n");
    auto* q = n->AddComponent<coretest::Quiet>();
    engine::Handle<engine::Component> base(q);
    engine::Handle<coretest::Quiet> typed(q);
    engine::Handle<engine::Node> node(n);
    world.DestroyImmediate(n);
    EXPECT_FALSE(base);
    EXPECT_FALSE(typed);
    EXPECT_FALSE(node);
    // Dereferencing a handle whose target is gone throws, while Get on an empty handle just gives
    // null.
    EXPECT_THROW(*typed, engine::GoneHandleError);
    engine::Handle<engine::Node> empty;
    EXPECT_EQ(empty.Get(), nullptr);
}

}  // namespace
