/*
 * Loads templates and scenes from fixture files and checks the nodes, settings and references that
 * come out. A probe component, registered with one field of each kind under test, keeps what it
 * was given and notes what it saw when it was created, which shows that settings and references
 * are in place before creation. The same probes then serve for nested templates, broken or missing
 * content, caching and scene changes. The fixture points the probe's shared log at its own list
 * and clears it afterwards.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "tests/support/TestPaths.h"

namespace {

enum class Kind { Gentle = 0, Invasive = 1 };

// Records what its settings and OnCreate saw.
class SettingsProbe : public engine::Component {
public:
    // These starting values differ from what the tests expect to load, so a setting that was not
    // applied shows up. Where a template's content is faulty, the 1.0 must survive.
    float speed = 1.0f;
    int count = 0;
    std::string label;
    Kind kind = Kind::Gentle;
    engine::Handle<engine::Node> target;
    glm::vec3 offset{0.0f};
    std::vector<bool> flags;
    engine::Handle<SettingsProbe> probe;
    // Taken down in OnCreate, since a look at the handle afterwards could not tell whether it was
    // filled in before or after creation.
    bool targetResolvedAtCreate = false;
    // Static because Instantiate makes the probes itself, and a test could not hand them a log
    // before OnCreate runs. Null while no fixture test is running, hence the check before use.
    static inline std::vector<std::string>* created = nullptr;

    void OnCreate() override {
        targetResolvedAtCreate = target.Alive();
        if (created) created->push_back(label);
    }
};

// Ties each setting name in the data to a member. The two members that hold results,
// targetResolvedAtCreate and created, are left out, so data can't set them.
SW_REGISTER_COMPONENT(SettingsProbe, engine::Field("speed", &SettingsProbe::speed),
                      engine::Field("count", &SettingsProbe::count),
                      engine::Field("label", &SettingsProbe::label),
                      engine::Field("kind", &SettingsProbe::kind),
                      engine::Field("target", &SettingsProbe::target),
                      engine::Field("offset", &SettingsProbe::offset),
                      engine::Field("flags", &SettingsProbe::flags),
                      engine::Field("probe", &SettingsProbe::probe));

class KeepMe : public engine::Component {
public:
    // Marks its own node as soon as it is created, so scene data can ask for a node to be kept
    // just by giving it this component.
    void OnCreate() override { GetNode().GetWorld().KeepAcrossLoads(&GetNode()); }
};
SW_REGISTER_COMPONENT(KeepMe);

engine::EngineConfig FixtureConfig() {
    engine::EngineConfig c;
    // Resource names such as "Prefab/Walker" are looked up below this folder.
    c.assetRoots = {testsupport::FixturesDir() / "core"};
    return c;
}

struct Templates : ::testing::Test {
    engine::Engine engine{FixtureConfig()};
    std::vector<std::string> created;
    void SetUp() override { SettingsProbe::created = &created; }
    // The list dies with the fixture, so the static pointer must not outlast it.
    void TearDown() override { SettingsProbe::created = nullptr; }
};

TEST_F(Templates, InstantiateBuildsTreeSettingsAndReferencesBeforeCreation) {
    auto t = engine.resources.LoadTemplate("Prefab/Walker");
    ASSERT_TRUE(t);
    engine::Node* n = engine::Instantiate(*t);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Name(), "Walker");
    EXPECT_EQ(n->Tag(), "Player");
    EXPECT_EQ(n->Layer(), engine::Layers::NameToLayer("Player"));
    EXPECT_NEAR(n->transform.Position().y, 2.0f, 1e-5);
    auto* p = n->GetComponent<SettingsProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(p->kind, Kind::Invasive);
    // The reference must lead to the node in this new tree, the same one a path search from its
    // root finds.
    EXPECT_EQ(p->target.Get(), n->Find("Model/Eye"));
    EXPECT_TRUE(p->targetResolvedAtCreate);
    EXPECT_EQ(p->flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(p->probe.Get(), n->Find("Model")->GetComponent<SettingsProbe>());
    // Inactive children exist but have not been created.
    EXPECT_EQ(created, (std::vector<std::string>{"walker", "model"}));
    EXPECT_FALSE(n->Find("Hidden")->ActiveSelf());
}

TEST_F(Templates, InstantiateAtPlacementAndNestedTemplates) {
    auto t = engine.resources.LoadTemplate("Prefab/Walker");
    // glm takes w first, so this is the identity rotation and forward stays +z.
    engine::Node* n = engine::Instantiate(*t, glm::vec3(500, 10, 300), glm::quat(1, 0, 0, 0));
    EXPECT_NEAR(n->transform.Position().x, 500.0f, 1e-4);
    EXPECT_NEAR(n->transform.Forward().z, 1.0f, 1e-4);

    auto nested = engine.resources.LoadTemplate("Prefab/Nested");
    engine::Node* outer = engine::Instantiate(*nested);
    engine::Node* inner = outer->Find("Inner");
    ASSERT_NE(inner, nullptr);
    // The inner template's references resolve against its own root.
    EXPECT_EQ(inner->GetComponent<SettingsProbe>()->target.Get(), inner->Find("Model/Eye"));
    EXPECT_NEAR(inner->transform.LocalPosition().x, 0.0f, 1e-5);
}

TEST_F(Templates, BrokenMissingAndUnknownContentIsReportedNotFatal) {
    coretest::LogCapture log;
    EXPECT_EQ(engine.resources.LoadTemplate("Prefab/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.json"));
    EXPECT_EQ(engine.resources.LoadTemplate("Prefab/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Prefab/Missing"));
    auto t = engine.resources.LoadTemplate("Prefab/Unknown");
    engine::Node* n = engine::Instantiate(*t);
    // Unknown components and settings are logged and skipped, and the rest of the tree is still
    // built.
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(log.Contains("NoSuchComponent"));
    EXPECT_TRUE(log.Contains("wrong kind"));
    EXPECT_TRUE(log.Contains("no setting \"colour\""));
    EXPECT_FLOAT_EQ(n->GetComponent<SettingsProbe>()->speed, 1.0f);
}

TEST_F(Templates, LoadAllOfAFolderAndPathSafety) {
    auto all = engine.resources.LoadAllTemplates("Prefab/Enemy");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->path, "Prefab/Enemy/Boar");
    // The path leads back to a file that exists, yet it is refused because it climbs out of the
    // asset root.
    EXPECT_EQ(engine.resources.Resolve("../core/Prefab/Walker", {".json"}), std::nullopt);
    // Loading twice gives the same template object, not a second copy.
    EXPECT_EQ(engine.resources.LoadTemplate("Prefab/Walker"), engine.resources.LoadTemplate("Prefab/Walker"));
}

// A template's tree is held once, by the template; the same file asked for as JSON is still there.
TEST_F(Templates, ATemplateIsNotHeldASecondTimeAsJson) {
    auto t = engine.resources.LoadTemplate("Prefab/Walker");
    ASSERT_NE(t, nullptr);
    // Must be read before LoadJson below, which may fill that cache.
    EXPECT_EQ(engine.resources.CachedJsonCount(), 0u);
    auto json = engine.resources.LoadJson("Prefab/Walker");
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(*json, t->root);
    // A failure is remembered for both ways of asking.
    coretest::LogCapture log;
    EXPECT_EQ(engine.resources.LoadTemplate("Prefab/Missing"), nullptr);
    EXPECT_EQ(engine.resources.LoadJson("Prefab/Missing"), nullptr);
    EXPECT_EQ(engine.resources.LoadTemplate("Prefab/Missing"), nullptr);
    // Three requests in two forms, but only the first one reports the missing file.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(Templates, SceneLoadsReplaceTheSceneAndKeepMarkedRoots) {
    // Has to come first: LoadScene(1) below picks its scene by position in this list, and position
    // 1 is "Second".
    ASSERT_TRUE(engine.scenes.LoadSceneList());
    std::vector<std::string> loaded;
    engine.scenes.sceneLoaded.Subscribe([&](const std::string& name) { loaded.push_back(name); });
    // Takes effect at once, unlike LoadScene, so the new nodes can be looked up on the next line.
    ASSERT_TRUE(engine.scenes.LoadSceneNow("First"));
    engine::Node* gm = engine.world.Find("GameManager");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->GetComponent<SettingsProbe>()->target.Get(), engine.world.Find("Other/Child"));

    engine.scenes.LoadScene(1);
    EXPECT_NE(engine.world.Find("GameManager"), nullptr);  // deferred to the end of the frame
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(engine.world.Find("GameManager"), nullptr);
    EXPECT_NE(engine.world.Find("SecondRoot"), nullptr);
    // Marked to be kept, so this root is still there after the change that removed GameManager.
    EXPECT_NE(engine.world.Find("Keeper"), nullptr);
    EXPECT_EQ(engine.scenes.ActiveScene(), "Second");
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));

    coretest::LogCapture log;
    engine.scenes.LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains("Nowhere"));
    // An unknown name is turned down at the call itself; nothing is left waiting for the end of
    // the frame.
    EXPECT_FALSE(engine.scenes.HasPendingLoad());
}

TEST(Registry, NamesOfRegisteredAndUnregisteredComponents) {
    engine::Engine engine;
    engine::Node* n = engine.world.CreateNode("n");
    // No fixture here, so the probe's log pointer is null and its OnCreate records nothing.
    EXPECT_EQ(n->AddComponent<SettingsProbe>()->TypeName(), "SettingsProbe");
    // The name comes without its namespace.
    EXPECT_EQ(n->AddComponent<coretest::Quiet>()->TypeName(), "Quiet");
    EXPECT_NE(engine::ComponentRegistry::Global().Find("SettingsProbe"), nullptr);
}

}  // namespace
