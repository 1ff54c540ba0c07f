// The game scene's map, as the map builder writes it (build the target generated_assets first),
// placed in an engine with physics, and the scene file that places it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/Terrain.h"
#include "engine/core/World.h"
#include "engine/model/Model.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CustomMesh.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaterLevel.h"
#include "tests/support/TestPaths.h"

namespace toolstest {
namespace {

using nlohmann::json;

// The spawn square of the game flow and the height animals spawn at.
constexpr float SquareMin = 200.0f, SquareMax = 800.0f, SpawnHeight = 10.0f;
// Ground below this, so that an animal dropped at the spawn height lands on it.
constexpr float PlainCeiling = 8.0f;
// How far over the ground a body may be put and still count as standing on it.
constexpr float StandTolerance = 0.3f;
// "Near water": a few bounds of the predator.
constexpr float NearWaterRadius = 25.0f;

// Resolves the path two levels above the fixtures folder. A file that cannot be opened leaves the
// text empty, which json::parse rejects with an exception, so the test fails instead of running on
// empty data.
json ReadSourceJson(const std::string& relative) {
    std::ifstream in(testsupport::FixturesDir() / "../.." / relative);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

bool InSquare(float x, float z) {
    return x >= SquareMin && x <= SquareMax && z >= SquareMin && z <= SquareMax;
}

struct MainWorld : ::testing::Test {
    engine::Engine engine;
    engine::Node* env = nullptr;
    json description = ReadSourceJson("tools/worldgen/worlds/Main.json");

    // The physics system is added before the map is placed, and one frame runs before the tests
    // cast any ray. Fatal assertions cannot be used in a constructor, so a failed load is left to
    // the tests.
    MainWorld() {
        engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
        auto world = engine.resources.LoadTemplate("World/Main");
        if (world) env = engine::Instantiate(*world);
        engine.RunFrame(1.0 / 60.0);
    }

    // A downward probe from above the hills onto the water volumes.
    static bool OverWater(float x, float z) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast({x, 300.0f, z}, {0, -1, 0}, 400.0f, engine::Layers::Mask({"Water"}),
                                        hit, engine::QueryTriggers::Collide);
    }
    static bool NearWater(glm::vec3 p) {
        if (OverWater(p.x, p.z)) return true;
        for (float r = 5.0f; r <= NearWaterRadius; r += 5.0f) {
            for (int k = 0; k < 24; ++k) {
                float a = 6.2831853f * static_cast<float>(k) / 24.0f;
                if (OverWater(p.x + r * std::cos(a), p.z + r * std::sin(a))) return true;
            }
        }
        return false;
    }
    static bool GroundBelow(float x, float z, engine::RaycastHit& hit) {
        return engine::Physics::Raycast({x, 300.0f, z}, {0, -1, 0}, 400.0f, engine::Layers::Mask({"Ground"}),
                                        hit);
    }
    // A body put there stands on the ground: neither in it nor dropping onto it.
    static void ExpectOnTheGround(glm::vec3 p, const std::string& name) {
        engine::RaycastHit hit;
        ASSERT_TRUE(GroundBelow(p.x, p.z, hit)) << name;
        EXPECT_GE(p.y, hit.point.y - 0.02f) << name << " starts in the ground";
        EXPECT_LT(p.y, hit.point.y + StandTolerance) << name << " hovers and drops";
    }
};

TEST_F(MainWorld, ItsModelsLoadAndTheTerrainCoversTheMap) {
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->Name(), "ENV");
    for (const char* part : {"Ground", "Flora", "Landmarks", "WaterSurface"}) {
        engine::Node* node = env->Find(part);
        ASSERT_NE(node, nullptr) << part;
        auto* model = node->GetComponent<engine::Model>();
        ASSERT_NE(model, nullptr) << part;
        EXPECT_GT(model->PartCount(), 0) << part;
    }
    // The spawn and water tests use map coordinates from 0 to 1000, so the terrain has to span
    // that size within one unit each way.
    auto* terrain = env->Find("Terrain")->GetComponent<engine::Terrain>();
    ASSERT_NE(terrain, nullptr);
    const engine::HeightField& field = terrain->Field();
    EXPECT_NEAR(field.Width(), 1000.0f, 1.0f);
    EXPECT_NEAR(field.Depth(), 1000.0f, 1.0f);
    // Hills and a rim around the plain, not a flat sheet.
    EXPECT_GT(field.MaxHeight(), 60.0f);
}

// Every plant tile comes with coarser levels that its LodGroup pairs with it; each level holds fewer
// triangles than the one before, and the farthest keeps something of every tile but the emptiest.
TEST_F(MainWorld, PlantTilesHaveEverCoarserLevelsOfDetail) {
    ASSERT_NE(env, nullptr);
    engine::Node* flora = env->Find("Flora");
    ASSERT_NE(flora, nullptr);
    auto triangles = [&](const std::string& name) -> long {
        engine::Node* part = flora->FindChild(name);
        auto* r = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
        return r && r->customMesh ? static_cast<long>(r->customMesh->Indices().size() / 3) : 0;
    };
    int tiles = 0;
    long full = 0, farthest = 0;
    for (size_t i = 0; i < flora->ChildCount(); ++i) {
        const std::string name = flora->Child(i)->Name();
        if (name.find("_Lod") != std::string::npos) continue;
        ++tiles;
        SCOPED_TRACE(name);
        const long t0 = triangles(name), t1 = triangles(name + "_Lod1"), t2 = triangles(name + "_Lod2");
        EXPECT_GT(t1, 0);
        EXPECT_LT(t1, t0);
        EXPECT_LT(t2, t1);
        full += t0;
        farthest += t2;
    }
    EXPECT_GT(tiles, 20);
    EXPECT_LT(farthest * 4, full) << "the farthest level is a quarter of the full one or less";
    auto* group = flora->GetComponent<engine::LodGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Groups(), tiles);
}

// A ground chunk's coarser levels hold fewer triangles and keep every vertex of its edge where
// the full level has it, so two neighbours drawn at different levels meet without a crack.
TEST_F(MainWorld, GroundChunkLevelsKeepTheirEdges) {
    ASSERT_NE(env, nullptr);
    engine::Node* ground = env->Find("Ground");
    ASSERT_NE(ground, nullptr);
    auto mesh = [&](const std::string& name) -> const engine::CustomMesh* {
        engine::Node* part = ground->FindChild(name);
        auto* r = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
        return r ? r->customMesh.get() : nullptr;
    };
    // The mesh's vertices on its bounding rectangle in x and z, rounded to a centimetre.
    auto edge = [](const engine::CustomMesh& m) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.Vertices()) {
            lo = glm::min(lo, glm::vec2(v.position.x, v.position.z));
            hi = glm::max(hi, glm::vec2(v.position.x, v.position.z));
        }
        std::set<std::tuple<long, long, long>> out;
        for (const auto& v : m.Vertices()) {
            const glm::vec2 p(v.position.x, v.position.z);
            if (p.x == lo.x || p.x == hi.x || p.y == lo.y || p.y == hi.y)
                out.insert({std::lround(p.x * 100), std::lround(v.position.y * 100), std::lround(p.y * 100)});
        }
        return out;
    };
    int chunksWithLevels = 0;
    for (size_t i = 0; i < ground->ChildCount(); ++i) {
        const std::string name = ground->Child(i)->Name();
        if (name.find("_Lod") != std::string::npos) continue;
        const engine::CustomMesh* full = mesh(name);
        ASSERT_NE(full, nullptr) << name;
        size_t triangles = full->Indices().size();
        for (const char* level : {"_Lod1", "_Lod2"}) {
            const engine::CustomMesh* coarse = mesh(name + level);
            if (!coarse) continue;
            SCOPED_TRACE(name + level);
            ++chunksWithLevels;
            EXPECT_LT(coarse->Indices().size(), triangles);
            triangles = coarse->Indices().size();
            EXPECT_EQ(edge(*coarse), edge(*full));
        }
    }
    EXPECT_GT(chunksWithLevels, 0);
    EXPECT_NE(ground->GetComponent<engine::LodGroup>(), nullptr);
}

TEST_F(MainWorld, TheSpawnSquareIsLowGroundThatADownwardRayHits) {
    ASSERT_NE(env, nullptr);
    const engine::HeightField& field = env->Find("Terrain")->GetComponent<engine::Terrain>()->Field();
    float highest = -1e9f;
    for (int j = 0; j < field.samplesZ; ++j) {
        for (int i = 0; i < field.samplesX; ++i) {
            if (InSquare(i * field.cellSize, j * field.cellSize)) highest = std::max(highest, field.At(i, j));
        }
    }
    EXPECT_LT(highest, PlainCeiling);

    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(SquareMin, SquareMax);
    for (int k = 0; k < 200; ++k) {
        float x = coordinate(random), z = coordinate(random);
        engine::RaycastHit hit;
        // From the spawn height: the ground is below it everywhere in the square.
        ASSERT_TRUE(engine::Physics::Raycast({x, SpawnHeight, z}, {0, -1, 0}, 50.0f,
                                             engine::Layers::Mask({"Ground"}), hit))
            << x << ", " << z;
        EXPECT_LT(hit.point.y, PlainCeiling);
    }
}

TEST_F(MainWorld, EveryLakeAndTheRiverHaveWaterVolumes) {
    ASSERT_NE(env, nullptr);
    engine::Node* water = env->Find("Water");
    ASSERT_NE(water, nullptr);
    ASSERT_GT(water->ChildCount(), 0u);
    for (const auto& child : water->Children()) {
        auto* box = child->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << child->Name();
        EXPECT_TRUE(box->isTrigger) << child->Name();
        EXPECT_EQ(child->Layer(), engine::Layers::NameToLayer("Water")) << child->Name();
    }
    const json& lakes = description["water"]["lakes"];
    ASSERT_GE(lakes.size(), 2u);
    for (const json& lake : lakes) {
        // The center is given as x and z, the radii along the same axes. Points at 0.8 of a radius
        // lie inside the ellipse, while 1.6 radii along both axes at once is outside even its
        // bounding rectangle.
        float x = lake["center"][0], z = lake["center"][1], rx = lake["radii"][0], rz = lake["radii"][1];
        EXPECT_TRUE(OverWater(x, z)) << lake["name"];
        EXPECT_TRUE(OverWater(x + rx * 0.8f, z)) << lake["name"];
        EXPECT_TRUE(OverWater(x, z - rz * 0.8f)) << lake["name"];
        // Dry land well beyond the shore.
        EXPECT_FALSE(OverWater(x + rx * 1.6f, z + rz * 1.6f)) << lake["name"];
    }
    const json& rivers = description["water"]["rivers"];
    ASSERT_GE(rivers.size(), 1u);
    for (const json& river : rivers) {
        const json& points = river["points"];
        // Writing i + 1 < size avoids the unsigned wrap that size - 1 would give for an empty
        // list. The last point only serves as the end of the final segment.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // Midway between two course points lies near the smoothed course, inside the volume.
            float x = points[i][0], z = points[i][1], x2 = points[i + 1][0], z2 = points[i + 1][1];
            EXPECT_TRUE(OverWater(x, z)) << river["name"] << " point " << i;
            // A midpoint may miss the water when its segment starts outside the spawn square;
            // inside the square the river must be continuous.
            EXPECT_TRUE(OverWater((x + x2) * 0.5f, (z + z2) * 0.5f) || !InSquare(x, z))
                << river["name"] << " after point " << i;
        }
    }
    // The water lies in its beds: the ground under a lake's centre is below the surface.
    engine::RaycastHit ground;
    // The level is one value for the whole map, and the first lake stands in for the others.
    const float level = description["water"]["level"];
    ASSERT_TRUE(GroundBelow(lakes[0]["center"][0], lakes[0]["center"][1], ground));
    EXPECT_LT(ground.point.y, level);
}

// The shortest of the shipped animals, standing: the height of its body.
float ShortestAnimal() {
    float shortest = 1e9f;
    for (const auto& entry :
         std::filesystem::directory_iterator(testsupport::FixturesDir() / "../../assets/Prefab/Enemy")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const json animal = json::parse(in);
        for (const json& c : animal["components"])
            if (c.value("type", "") == "BoxCollider")
                shortest = std::min(shortest, c["size"][1].get<float>());
    }
    return shortest;
}

TEST_F(MainWorld, EveryCreatureWadesInTheWaterWithItsBackOut) {
    ASSERT_NE(env, nullptr);
    const float level = description["water"]["level"];
    const float shortest = ShortestAnimal();
    ASSERT_LT(shortest, 1.0f) << "the hare";
    // The sheet tells the camera where the surface is.
    auto* sheet = env->Find("WaterSurface")->GetComponent<engine::WaterLevel>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FLOAT_EQ(sheet->level, level);
    // Points over the water, from the middle of each lake out to its shore, and along the river.
    std::vector<glm::vec2> probes;
    for (const json& lake : description["water"]["lakes"]) {
        const glm::vec2 c(lake["center"][0], lake["center"][1]), r(lake["radii"][0], lake["radii"][1]);
        for (float e : {0.0f, 0.3f, 0.6f, 0.9f, 1.05f}) {
            for (int k = 0; k < 12; ++k) {
                const float a = 6.2831853f * static_cast<float>(k) / 12.0f;
                probes.push_back(c + r * e * glm::vec2(std::cos(a), std::sin(a)));
            }
        }
    }
    for (const json& point : description["water"]["rivers"][0]["points"])
        probes.emplace_back(point[0], point[1]);
    int wet = 0;
    for (const glm::vec2 p : probes) {
        engine::RaycastHit bed;
        ASSERT_TRUE(GroundBelow(p.x, p.y, bed));
        if (bed.point.y >= level) continue;
        ++wet;
        EXPECT_LT(level - bed.point.y, shortest * 0.85f) << p.x << ", " << p.y << " is too deep to wade";
    }
    EXPECT_GT(wet, 200);
}

TEST_F(MainWorld, StartPointsAreSpreadOverThePlainEachNearWaterOnTheGround) {
    ASSERT_NE(env, nullptr);
    engine::Node* points = env->Find("InitPoint");
    ASSERT_NE(points, nullptr);
    ASSERT_GE(points->ChildCount(), 6u);
    std::vector<glm::vec3> placed;
    for (const auto& child : points->Children()) {
        glm::vec3 p = child->transform.Position();
        EXPECT_TRUE(InSquare(p.x, p.z)) << child->Name();
        EXPECT_FALSE(OverWater(p.x, p.z)) << child->Name() << " stands in the water";
        EXPECT_TRUE(NearWater(p)) << child->Name();
        engine::RaycastHit hit;
        ASSERT_TRUE(GroundBelow(p.x, p.z, hit)) << child->Name();
        ExpectOnTheGround(p, child->Name());
        placed.push_back(p);
    }
    // Spread: no two start points share a spot, and they do not all crowd one corner.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (size_t a = 0; a < placed.size(); ++a) {
        lo = glm::min(lo, placed[a]);
        hi = glm::max(hi, placed[a]);
        for (size_t b = a + 1; b < placed.size(); ++b)
            EXPECT_GT(glm::distance(placed[a], placed[b]), 40.0f) << a << " and " << b;
    }
    EXPECT_GT(hi.x - lo.x, 250.0f);
    EXPECT_GT(hi.z - lo.z, 250.0f);
}

// The scene file: the nodes the game flow and the camera find by name, the first animals and
// the predator on dry plain ground near water.
json SceneRoot(const json& scene, const std::string& name) {
    for (const json& root : scene["roots"]) {
        if (root.value("name", "") == name) return root;
    }
    // A missing root gives a null value. Because the result is returned by value and not const,
    // looking up a key in it yields null, so a comparison fails instead of throwing.
    return json();
}

// A root as built: the keys of its template (when that is a source file) under its own.
json Built(const json& root) {
    // The merge is shallow: a key on the root replaces the template's value whole, so a root with
    // its own components list loses the template's list. A template without a source file, such as
    // a generated one, leaves the root as it is.
    const std::string t = root.value("template", "");
    if (t.empty() || !std::filesystem::exists(testsupport::FixturesDir() / "../../assets" / (t + ".json")))
        return root;
    json built = ReadSourceJson("assets/" + t + ".json");
    for (const auto& [key, value] : root.items())
        if (key != "template") built[key] = value;
    return built;
}

// Anything but an array reads as the origin, so a node without a position counts as placed at
// zero.
glm::vec3 Vec(const json& j) {
    return j.is_array() ? glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>())
                        : glm::vec3(0.0f);
}

TEST(MainScene, HoldsTheNodesTheFlowAndTheCameraExpect) {
    const json scene = ReadSourceJson("assets/Scenes/Main.json");
    EXPECT_EQ(scene["name"], "Main");
    for (const char* name : {"ClientIdeMessage", "GameManager", "GameMain", "EnemyPoint", "MiniMapCircle",
                             "InitEnemyPosition", "Player", "ENV", "Sun"}) {
        EXPECT_TRUE(SceneRoot(scene, name).is_object()) << name;
    }
    EXPECT_EQ(SceneRoot(scene, "ENV")["template"], "World/Main");
    EXPECT_EQ(SceneRoot(scene, "Player")["template"], "Prefab/Player");
    EXPECT_EQ(SceneRoot(scene, "GameMain")["components"][0]["type"], "GameMain");

    int cameras = 0, decorations = 0;
    for (const json& entry : scene["roots"]) {
        const json root = Built(entry);
        if (root.value("tag", "") == "MainCamera") {
            ++cameras;
            EXPECT_EQ(Vec(root["position"]), glm::vec3(500, 100, -100));
        }
        for (const json& c : root.value("components", json::array()))
            decorations += c.value("type", "") == "FDGameobject";
    }
    EXPECT_EQ(cameras, 1);
    EXPECT_EQ(decorations, 1);

    const json initEnemy = SceneRoot(scene, "InitEnemyPosition")["children"][0];
    EXPECT_EQ(initEnemy["name"], "InitEnemy");
    EXPECT_EQ(initEnemy["active"], false);
    const json& animals = initEnemy["children"];
    EXPECT_GE(animals.size(), 6u);
    EXPECT_LE(animals.size(), 10u);
    std::set<std::string> species;
    for (const json& a : animals)
        species.insert(a.value("template", ""));
    EXPECT_EQ(species, (std::set<std::string>{"Prefab/Enemy/Deer", "Prefab/Enemy/Hare", "Prefab/Enemy/Wolf",
                                              "Prefab/Enemy/Mammoth"}));
}

TEST_F(MainWorld, ThePredatorAndTheFirstAnimalsStartOnDryPlainGroundNearEachOther) {
    ASSERT_NE(env, nullptr);
    const json scene = ReadSourceJson("assets/Scenes/Main.json");
    const glm::vec3 player = Vec(SceneRoot(scene, "Player")["position"]);
    EXPECT_TRUE(InSquare(player.x, player.z));
    EXPECT_FALSE(OverWater(player.x, player.z));
    EXPECT_TRUE(NearWater(player));
    ExpectOnTheGround(player, "the predator");
    // The level scene starts it at the same place.
    const json level = ReadSourceJson("assets/Scenes/GameScene.json");
    EXPECT_EQ(Vec(SceneRoot(level, "Player")["position"]), player);

    const json group = SceneRoot(scene, "InitEnemyPosition");
    const glm::vec3 origin = Vec(group["position"]);
    for (const json& animal : group["children"][0]["children"]) {
        glm::vec3 p = origin + Vec(animal["position"]);
        const std::string name = animal["name"];
        EXPECT_TRUE(InSquare(p.x, p.z)) << name;
        EXPECT_FALSE(OverWater(p.x, p.z)) << name << " starts in the water";
        ExpectOnTheGround(p, name);
        const float apart = glm::distance(glm::vec2(p.x, p.z), glm::vec2(player.x, player.z));
        EXPECT_GT(apart, 15.0f) << name;
        // The hunters of the first group stand farther out, beyond the first look around.
        EXPECT_LT(apart, 180.0f) << name;
    }
}

}  // namespace
}  // namespace toolstest
