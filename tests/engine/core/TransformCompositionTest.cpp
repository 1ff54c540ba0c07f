// World matrices and versions of transforms against the general 4x4
// composition, over random hierarchies that are moved, re-parented and read
// in random order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace {

// Rebuilds the world matrix from nothing but the local values and the parent links, multiplying
// translation, rotation and scale at each level and recursing up to the root. It never asks for
// LocalToWorld, so a stale cached matrix cannot slip into both sides of the comparison.
glm::mat4 Reference(const engine::Node& n) {
    const engine::Transform& t = n.transform;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                      glm::scale(glm::mat4(1.0f), t.LocalScale());
    return n.Parent() ? Reference(*n.Parent()) * local : local;
}

// Largest difference relative to the size of the reference's entries.
float RelativeError(const glm::mat4& got, const glm::mat4& want) {
    // Starting the size at 1 avoids a division by zero and keeps matrices of small entries on an
    // absolute scale. With a largest entry of 20, a difference of 2e-5 counts as 1e-6.
    float diff = 0.0f, size = 1.0f;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            diff = std::max(diff, std::abs(got[c][r] - want[c][r]));
            size = std::max(size, std::abs(want[c][r]));
        }
    }
    return diff / size;
}

// Every draw comes from the one generator, so adding, removing or reordering a call changes all
// the values after it and with them the whole hierarchy under test.
class Randomizer {
public:
    explicit Randomizer(uint32_t seed) : rng(seed) {}
    float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // Needs n of at least 1: for 0 the unsigned n - 1 wraps to the largest size_t.
    size_t Index(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }
    bool Chance(float p) { return Range(0.0f, 1.0f) < p; }
    glm::vec3 Position() { return {Range(-20, 20), Range(-20, 20), Range(-20, 20)}; }
    glm::quat Rotation() {
        glm::quat q(Range(-1, 1), Range(-1, 1), Range(-1, 1), Range(-1, 1));
        // A quaternion this short has no dependable direction and normalizing it could divide by
        // zero, so the identity stands in.
        return glm::length(q) < 1e-3f ? glm::quat(1, 0, 0, 0) : glm::normalize(q);
    }
    // Non-uniform, now and then mirrored.
    glm::vec3 Scale() {
        // Keeping each factor away from zero leaves every local matrix invertible, so a world
        // position can still be converted back into a parent's space.
        glm::vec3 s{Range(0.6f, 1.5f), Range(0.6f, 1.5f), Range(0.6f, 1.5f)};
        // Flipping one axis makes the determinant negative, a case that a shortcut through plain
        // rotation and positive scale would get wrong.
        if (Chance(0.1f)) s.x = -s.x;
        return s;
    }

private:
    std::mt19937 rng;
};

// Counts the links up to the root, so a root has depth 0. The node must not be null.
int Depth(const engine::Node* n) {
    int d = 0;
    for (; n->Parent(); n = n->Parent())
        ++d;
    return d;
}

TEST(TransformComposition, MatchesTheGeneralProductThroughMovesReparentingAndPartialReads) {
    testsupport::LogCapture log;  // refused re-parenting is logged
    engine::Engine e;
    Randomizer rnd(20240607);
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < 300; ++i) {
        // Mostly under one of the last few nodes, so chains run deep.
        engine::Node* parent = nullptr;
        if (!nodes.empty() && !rnd.Chance(0.05f)) {
            // Index(back) reaches at most four nodes back: with 10 nodes the parent is one of
            // numbers 6 to 9. As a parent is always older than its child, no loop can arise here.
            size_t back = std::min<size_t>(nodes.size(), 4);
            parent = nodes[nodes.size() - 1 - rnd.Index(back)];
        }
        engine::Node* n = e.world.CreateNode("n" + std::to_string(i), parent);
        n->transform.SetLocalPosition(rnd.Position());
        n->transform.SetLocalRotation(rnd.Rotation());
        n->transform.SetLocalScale(rnd.Scale());
        nodes.push_back(n);
    }
    int deepest = 0;
    for (auto* n : nodes)
        deepest = std::max(deepest, Depth(n));
    // Guards the test itself: a shallow forest would hardly exercise the passing of changes down
    // long chains.
    ASSERT_GE(deepest, 15);

    for (int round = 0; round < 60; ++round) {
        // Several operations run between two full checks, so changes pile up on nodes that are
        // already dirty as well as on freshly read ones.
        for (int op = 0; op < 25; ++op) {
            engine::Node* n = nodes[rnd.Index(nodes.size())];
            // Index(6) yields 0 to 5, so 5 lands in the default branch and about one operation in
            // six is a read.
            switch (rnd.Index(6)) {
                case 0:
                    n->transform.SetLocalPosition(rnd.Position());
                    break;
                case 1:
                    n->transform.SetLocalRotation(rnd.Rotation());
                    break;
                case 2:
                    n->transform.SetLocalScale(rnd.Scale());
                    break;
                case 3:
                    // Unlike case 0 this sets the world position, so the local one has to be
                    // worked out through the parent's current matrix, which may itself be dirty.
                    n->transform.SetPosition(rnd.Position());
                    break;
                case 4: {
                    engine::Node* p = rnd.Chance(0.2f) ? nullptr : nodes[rnd.Index(nodes.size())];
                    // A target below n is passed over because hanging n there would close a loop.
                    // The flag is random so that both ways of re-parenting get mixed in.
                    if (!p || !p->IsChildOf(n)) n->SetParent(p, rnd.Chance(0.5f));
                    break;
                }
                default:
                    // Reads clean some caches and leave the rest dirty.
                    (void)n->transform.LocalToWorld();
            }
        }
        // Checks all nodes, including those no operation touched, since a missed change shows up
        // in descendants. It also leaves the caches read, so the next round starts from there.
        for (size_t i = 0; i < nodes.size(); ++i) {
            ASSERT_LE(RelativeError(nodes[i]->transform.LocalToWorld(), Reference(*nodes[i])), 2e-6f)
                << "round " << round << ", node " << i << " at depth " << Depth(nodes[i]);
        }
    }
}

TEST(TransformComposition, VersionFollowsEveryMoveAboveEvenWhileAlreadyDirty) {
    engine::Engine e;
    engine::Node* root = e.world.CreateNode("root");
    engine::Node* mid = e.world.CreateNode("mid", root);
    engine::Node* leaf = e.world.CreateNode("leaf", mid);
    engine::Node* aside = e.world.CreateNode("aside", root);
    (void)leaf->transform.LocalToWorld();

    // Each step leaves the leaf dirty and unread, as a system that only
    // compares versions would.
    std::vector<uint64_t> seen{leaf->transform.Version()};
    // Compares with all versions seen so far, not just the last one, so a number that comes back
    // after a change fails too.
    auto changed = [&] {
        uint64_t v = leaf->transform.Version();
        bool fresh = std::find(seen.begin(), seen.end(), v) == seen.end();
        seen.push_back(v);
        return fresh;
    };
    mid->transform.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(changed());
    root->transform.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    EXPECT_TRUE(changed());
    root->transform.SetLocalScale({2, 2, 2});
    EXPECT_TRUE(changed());
    // The aside node is a sibling of mid, not an ancestor of the leaf, so the leaf's version has
    // to stay.
    aside->transform.SetLocalPosition({5, 5, 5});
    EXPECT_FALSE(changed());
    leaf->SetParent(aside, false);
    EXPECT_TRUE(changed());
    mid->transform.SetLocalPosition({3, 0, 0});  // no longer above it
    EXPECT_FALSE(changed());
    aside->transform.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(changed());
    // The leaf's local position is still zero after the re-parenting, so it sits at aside's (0, 1,
    // 0). The root doubles that to y = 2, and its turn about the y axis leaves y alone.
    EXPECT_TRUE(std::abs(leaf->transform.Position().y - 2.0f) < 1e-5f);
    EXPECT_FALSE(changed());  // reading does not count as a move
}

// The owner of a watched placement (the physics writing a body's pose) does
// not hear its own write; the children's watchers do, and the next move by
// anyone else is heard again.
TEST(TransformComposition, WritePlacementSkipsOnlyTheNodesOwnWatchers) {
    struct Counter : engine::TransformWatcher {
        int heard = 0;
        void TransformChanged() override { ++heard; }
    };
    engine::Engine e;
    engine::Node* parent = e.world.CreateNode("parent");
    // With a turned parent, world and local placement differ, so writing the world values straight
    // into the local ones would fail the checks below.
    parent->transform.SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0)));
    engine::Node* body = e.world.CreateNode("body", parent);
    engine::Node* arm = e.world.CreateNode("arm", body);
    arm->transform.SetLocalPosition({0, 0, 1});
    Counter own, below;
    body->transform.Watch(own);
    arm->transform.Watch(below);
    (void)arm->transform.LocalToWorld();
    const uint64_t before = body->transform.Version();

    const glm::vec3 p(3, 4, 5);
    const glm::quat q = glm::angleAxis(1.1f, glm::normalize(glm::vec3(1, 2, 0)));
    body->transform.WritePlacement(p, q);
    EXPECT_EQ(own.heard, 0);
    EXPECT_EQ(below.heard, 1);
    EXPECT_NE(body->transform.Version(), before);  // what caches placements must see it
    EXPECT_LT(glm::length(body->transform.Position() - p), 1e-5f);
    // q and -q are the same rotation, hence the absolute value of the dot product.
    EXPECT_GT(std::abs(glm::dot(body->transform.Rotation(), q)), 0.99999f);
    EXPECT_LT(glm::length(arm->transform.Position() - (p + q * glm::vec3(0, 0, 1))), 1e-5f);

    body->transform.SetPosition({0, 0, 0});
    EXPECT_EQ(own.heard, 1);
    // The counters are declared after the engine and are destroyed before it, so they are taken
    // off the transforms first.
    body->transform.Unwatch(own);
    arm->transform.Unwatch(below);
}

}  // namespace
