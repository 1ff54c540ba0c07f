// Tick lists over slab-stored components: what the passes and the storage
// must keep when components come, go and reuse each other's memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

using coretest::Recorder;

namespace {

// Notes its id in a shared log on every frame tick.
class Ticker : public engine::Component {
public:
    std::vector<int>* log = nullptr;
    int id = 0;
    void Update() override { log->push_back(id); }
};

struct TickStorage : ::testing::Test {
    std::vector<int> ticked;
    std::vector<std::string> journal;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::World& world = engine->world;

    Ticker* AddTicker(engine::Node* n, int id) {
        auto* t = n->AddComponent<Ticker>();
        t->log = &ticked;
        t->id = id;
        return t;
    }
    std::vector<int> Frame() {
        ticked.clear();
        engine->RunFrame(1.0 / 60);
        return ticked;
    }
};

TEST_F(TickStorage, SlotsOfDestroyedComponentsAreReusedForwardsWhileOldHandlesReadGone) {
    engine::Node* first = world.CreateNode("first");
    std::vector<engine::Handle<Ticker>> old;
    std::vector<const void*> oldAddresses;
    for (int i = 0; i < 40; ++i) {
        old.emplace_back(AddTicker(first, i));
        oldAddresses.push_back(old.back().Get());
    }
    size_t backwards = 0;
    for (size_t i = 1; i < oldAddresses.size(); ++i) {
        if (oldAddresses[i] < oldAddresses[i - 1]) ++backwards;
    }
    EXPECT_LE(backwards, 1u);  // at most a step into a new chunk

    world.DestroyImmediate(first);
    engine::Node* second = world.CreateNode("second");
    std::vector<Ticker*> fresh;
    for (int i = 0; i < 40; ++i)
        fresh.push_back(AddTicker(second, 100 + i));

    // The new components fill the freed memory in the same order...
    for (size_t i = 0; i < fresh.size(); ++i) {
        ASSERT_EQ(static_cast<const void*>(fresh[i]), oldAddresses[i]) << i;
        // ...and a handle made before that still tells them apart.
        EXPECT_FALSE(old[i].Alive());
        EXPECT_EQ(old[i].Get(), nullptr);
        EXPECT_FALSE(old[i] == engine::Handle<Ticker>(fresh[i]));
        EXPECT_FALSE(old[i].Is(fresh[i]));
        EXPECT_THROW(static_cast<void>(old[i]->id), engine::GoneHandleError);
    }
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i)
        expected.push_back(100 + i);
    EXPECT_EQ(Frame(), expected);
}

// Whatever a handler does to the tick list during a pass, the pass calls only
// components that were listed, started and still there when their turn came.
class Meddler : public engine::Component {
public:
    std::vector<int>* log = nullptr;
    std::function<void()> once;
    void Update() override {
        log->push_back(-1);
        if (once) std::exchange(once, nullptr)();
    }
};

TEST_F(TickStorage, PassSurvivesTheChangesItsHandlersMake) {
    engine::Node* n = world.CreateNode("n");
    auto* meddler = n->AddComponent<Meddler>();
    meddler->log = &ticked;
    Ticker* destroyed = AddTicker(n, 1);
    Ticker* disabled = AddTicker(n, 2);
    AddTicker(n, 3);
    engine::Node* other = world.CreateNode("other");
    Ticker* later = AddTicker(other, 4);
    Frame();

    engine::Node* spawned = world.CreateNode("spawned");
    std::vector<Ticker*> added;
    engine::Handle<Ticker> destroyedHandle(destroyed);
    meddler->once = [&] {
        world.DestroyImmediate(destroyed);
        disabled->SetEnabled(false);
        // Enough new entries to move the list's storage under the pass.
        for (int i = 0; i < 3000; ++i)
            added.push_back(AddTicker(spawned, 1000 + i));
        added[1]->SetEnabled(false);
        later->SetEnabled(false);
        later->SetEnabled(true);  // back at the end of the list
    };
    EXPECT_EQ(Frame(), (std::vector<int>{-1, 3}));
    EXPECT_FALSE(destroyedHandle.Alive());

    std::vector<int> expected{-1, 3};
    for (int i = 0; i < 3000; ++i) {
        if (i != 1) expected.push_back(1000 + i);
    }
    expected.push_back(4);
    EXPECT_EQ(Frame(), expected);
    EXPECT_EQ(world.TickListSize(0), expected.size());
    for (size_t i = 0; i < added.size(); ++i)
        EXPECT_EQ(added[i]->HasStarted(), i != 1) << i;
    EXPECT_FALSE(added[1]->HasStarted());
}

TEST_F(TickStorage, NodeDestroyedNowInItsOwnUpdateLeavesTheRestOfThePass) {
    engine::Node* doomed = world.CreateNode("doomed");
    struct Vanish : engine::Component {
        void Update() override { GetNode().GetWorld().DestroyImmediate(&GetNode()); }
    };
    AddTicker(doomed, 1);
    engine::Handle<Vanish> vanish(doomed->AddComponent<Vanish>());
    engine::Handle<Ticker> sibling(AddTicker(doomed, 2));
    engine::Node* child = world.CreateNode("child", doomed);
    engine::Handle<Ticker> inChild(AddTicker(child, 3));
    AddTicker(world.CreateNode("after"), 4);

    EXPECT_EQ(Frame(), (std::vector<int>{1, 4}));
    EXPECT_FALSE(vanish.Alive());
    EXPECT_FALSE(sibling.Alive());
    EXPECT_FALSE(inChild.Alive());
    EXPECT_EQ(Frame(), (std::vector<int>{4}));
    EXPECT_EQ(world.TickListSize(0), 1u);
}

// Components of several sizes, one of them too large for the slabs, mixed on
// the same nodes: each keeps its own bytes through churn.
template <size_t N>
class Blob : public engine::Component {
public:
    std::array<uint8_t, N> bytes{};
    uint8_t seed = 0;
    bool intact = true;
    void Fill(uint8_t value) {
        seed = value;
        bytes.fill(value);
    }
    void Update() override {
        for (uint8_t b : bytes)
            intact = intact && b == seed;
        Fill(static_cast<uint8_t>(seed + 1));
    }
};

template <size_t N>
Blob<N>* AddBlob(engine::Node* n, int i) {
    auto* b = n->AddComponent<Blob<N>>();
    b->Fill(static_cast<uint8_t>(i * 7 + N));
    return b;
}

template <size_t N>
void ExpectIntact(engine::World& world, size_t count) {
    auto blobs = world.FindComponents<Blob<N>>();
    EXPECT_EQ(blobs.size(), count) << N;
    for (auto* b : blobs) {
        EXPECT_TRUE(b->intact) << N;
        for (uint8_t v : b->bytes)
            ASSERT_EQ(v, b->seed) << N;
    }
}

TEST_F(TickStorage, ManyComponentTypesKeepTheirOwnMemory) {
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < 60; ++i) {
        engine::Node* n = world.CreateNode("n" + std::to_string(i));
        AddBlob<1>(n, i);
        AddBlob<24>(n, i);
        AddBlob<100>(n, i);
        AddBlob<700>(n, i);
        AddBlob<3000>(n, i);
        nodes.push_back(n);
    }
    Frame();
    for (int i = 0; i < 60; i += 3)
        world.Destroy(nodes[i]);
    Frame();
    for (int i = 0; i < 20; ++i) {
        engine::Node* n = world.CreateNode("again" + std::to_string(i));
        AddBlob<3000>(n, i);
        AddBlob<700>(n, i);
        AddBlob<100>(n, i);
        AddBlob<24>(n, i);
        AddBlob<1>(n, i);
    }
    for (int i = 0; i < 3; ++i)
        Frame();
    ExpectIntact<1>(world, 60);
    ExpectIntact<24>(world, 60);
    ExpectIntact<100>(world, 60);
    ExpectIntact<700>(world, 60);
    ExpectIntact<3000>(world, 60);
}

TEST_F(TickStorage, ComponentsAddedDuringOnEnableStartBeforeTheirFirstTick) {
    struct Adder : engine::Component {
        std::vector<std::string>* journal = nullptr;
        void OnEnable() override {
            if (GetNode().GetComponent<Recorder>()) return;
            auto* r = GetNode().AddComponent<Recorder>();
            r->journal = journal;
            r->name = "added";
        }
    };
    // Activated from inside a frame tick: the added one joins the next pass.
    engine::Node* n = world.CreateNode("n");
    n->SetActive(false);
    n->AddComponent<Adder>()->journal = &journal;
    auto* meddler = world.CreateNode("m")->AddComponent<Meddler>();
    meddler->log = &ticked;
    meddler->once = [&] { n->SetActive(true); };

    // Started later in the same frame, before its first tick; not in the
    // frame-tick pass that was running when it was added.
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"added.Start", "added.LateUpdate"}));
    journal.clear();
    Frame();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "added.Update"), journal.end());
}

TEST_F(TickStorage, WorldTeardownOrderAndHandlesSeenDuringIt) {
    struct Watcher : engine::Component {
        std::vector<std::string>* journal = nullptr;
        std::string name;
        engine::Handle<engine::Component> other;
        void OnDisable() override { journal->push_back(name + ".OnDisable"); }
        void OnDestroy() override {
            journal->push_back(name + ".OnDestroy" + (other ? " sees" : " sees none"));
        }
    };
    auto add = [&](engine::Node* n, const std::string& name) {
        auto* w = n->AddComponent<Watcher>();
        w->journal = &journal;
        w->name = name;
        return w;
    };
    engine::Node* a = world.CreateNode("a");
    engine::Node* b = world.CreateNode("b");
    Watcher* a1 = add(a, "a1");
    Watcher* aChild = add(world.CreateNode("ac", a), "ac");
    Watcher* b1 = add(b, "b1");
    Watcher* b2 = add(b, "b2");
    a1->other = b1;      // b goes first: gone by then
    aChild->other = a1;  // same root: still there
    b1->other = b2;      // sibling: still there
    b2->other = a1;      // a goes after b
    Frame();
    journal.clear();
    engine.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"b1.OnDisable", "b2.OnDisable", "b1.OnDestroy sees",
                                                 "b2.OnDestroy sees", "a1.OnDisable", "ac.OnDisable",
                                                 "a1.OnDestroy sees none", "ac.OnDestroy sees"}));
}

}  // namespace
