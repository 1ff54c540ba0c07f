// The reaches of the shipped animals and of the predator, worked out from their colliders: a
// bite lands when the bodies are about a metre apart, never from across a gap of several.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/support/TestPaths.h"

namespace {

using nlohmann::json;

// The gap between the bodies at which a bite lands.
constexpr float GapMin = 0.5f, GapMax = 1.5f;

std::filesystem::path SourceAssets() {
    return testsupport::FixturesDir() / "../../assets";
}

json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

json ComponentOf(const json& node, const std::string& type) {
    for (const json& c : node.value("components", json::array())) {
        if (c.value("type", "") == type) return c;
    }
    return json();
}

glm::vec3 Vec(const json& j, glm::vec3 otherwise) {
    return j.is_array() ? glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()) : otherwise;
}

// A node's box collider, measured from the node's origin on the ground plane.
struct Body {
    glm::vec3 size, center;
    explicit Body(const json& node) {
        const json box = ComponentOf(node, "BoxCollider");
        size = Vec(box["size"], glm::vec3(1.0f));
        center = Vec(box["center"], glm::vec3(0.0f));
    }
    // Its front, where the muzzle is.
    float Front() const { return center.z + size.z * 0.5f; }
    // Its farthest corner, whichever way it touches another body.
    float Farthest() const {
        return std::hypot(std::abs(center.x) + size.x * 0.5f, std::abs(center.z) + size.z * 0.5f);
    }
};

json Predator() {
    return Read(SourceAssets() / "Prefab/Player.json");
}

TEST(ShippedReach, EveryAnimalBitesAcrossAboutAMetreAndCanReachThePredatorAtAll) {
    const Body predator(Predator());
    int animals = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SourceAssets() / "Prefab/Enemy")) {
        if (entry.path().extension() != ".json") continue;
        ++animals;
        const json animal = Read(entry.path());
        const std::string name = entry.path().stem().string();
        const json settings = ComponentOf(animal, "EnemyManager");
        ASSERT_TRUE(settings.is_object()) << name;
        const float range = settings["attackRange"], sight = settings["sightRange"];
        const Body body(animal);
        // Muzzle to muzzle, the way an animal runs at the predator.
        const float gap = range - (body.Front() + predator.Front());
        EXPECT_GE(gap, GapMin) << name;
        EXPECT_LE(gap, GapMax) << name;
        // Bodies that touch at any angle are within the range: a bite can land.
        EXPECT_GT(range, body.Farthest() + predator.Farthest()) << name;
        EXPECT_GT(sight, range) << name;
        // Its jaws: ahead of its muzzle, across about the gap its range leaves, no narrower than its head.
        const json jaws = ComponentOf(animal, "PredatorReach");
        ASSERT_TRUE(jaws.is_object()) << name;
        const glm::vec3 center = Vec(jaws["center"], glm::vec3(0.0f)),
                        size = Vec(jaws["size"], glm::vec3(0.0f));
        EXPECT_GE(center.z - size.z * 0.5f, body.center.z) << name << " bites behind its middle";
        EXPECT_NEAR(center.z + size.z * 0.5f - body.Front(), gap, 0.5f) << name;
        EXPECT_GE(size.x, body.size.x) << name;
        EXPECT_GE(size.y, predator.size.y) << name << " misses the predator's body";
    }
    EXPECT_GE(animals, 4);
}

TEST(ShippedReach, ThePredatorStrikesInFrontOfItsJawsOnly) {
    const json player = Predator();
    const Body predator(player);
    json reach;
    for (const json& child : player["children"]) {
        if (child.value("name", "") == "SabertoothLP") reach = ComponentOf(child, "PredatorReach");
    }
    ASSERT_TRUE(reach.is_object()) << "the model carries the reach";
    const glm::vec3 center = Vec(reach["center"], glm::vec3(0.0f)),
                    size = Vec(reach["size"], glm::vec3(0.0f));
    EXPECT_GE(center.z - size.z * 0.5f, 0.0f) << "reaches behind its middle";
    const float gap = center.z + size.z * 0.5f - predator.Front();
    EXPECT_GE(gap, GapMin);
    EXPECT_LE(gap, GapMax);
    EXPECT_GE(size.x, predator.size.x) << "narrower than its own head";
}

}  // namespace
