// The ten level files as a ramp: each later level is at least as far, its hunters at least as
// strong and its way passes no more water than the one before. Cheap: files and the map's data,
// no game run (tests/app/LevelRampRunTest.cpp plays them).
#include <gtest/gtest.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/GuardSpots.h"
#include "game/LevelData.h"
#include "tests/game/LevelRampFigures.h"

namespace gametest {
namespace {

engine::Resources GameResources() {
    engine::Resources resources;
    resources.SetRoots(engine::Engine::DefaultAssetRoots());
    return resources;
}

TEST(LevelRampData, EachLevelIsFartherWithStrongerHuntersAndLessWaterOnTheWay) {
    engine::Resources resources = GameResources();
    const auto places = ramp::DrinkingPlaces(resources);
    ASSERT_GT(places.size(), 4u) << "the map's lakes and river";
    LevelData first;
    ramp::Hunters firstHunters, lastHunters;
    float firstWater = 0.0f, lastWater = 0.0f, lastWay = 0.0f;
    for (int id = 1; id <= 10; ++id) {
        SCOPED_TRACE(id);
        std::string error;
        const auto json = resources.LoadJson("Levels/Level" + std::to_string(id));
        ASSERT_TRUE(json);
        const auto level = ParseLevel(*json, id, error);
        ASSERT_TRUE(level) << error;
        const ramp::Hunters hunters = ramp::HuntersOf(*level, resources);
        const float water = ramp::WaterOnTheWay(*level, places);
        std::printf(
            "Level %d: way %.0f m, %s; hunters %d with %.0f health, %d at most together; %.0f m "
            "of the way by water\n",
            id, level->Distance(), ramp::GuardsText(*level).c_str(), hunters.count, hunters.health,
            hunters.biggestPack, water);
        if (id == 1) {
            first = *level;
            firstHunters = hunters;
            firstWater = water;
        } else {
            EXPECT_GE(level->Distance(), lastWay);
            EXPECT_GE(hunters.health, lastHunters.health);
            EXPECT_GE(hunters.biggestPack, lastHunters.biggestPack);
            EXPECT_LE(water, lastWater);
        }
        lastWay = level->Distance();
        lastHunters = hunters;
        lastWater = water;
    }
    // A ramp, not a plateau: the last level is harder than the first in every way.
    EXPECT_GT(lastWay, 3 * first.Distance());
    EXPECT_GT(lastHunters.health, 3 * firstHunters.health);
    EXPECT_GT(lastHunters.biggestPack, firstHunters.biggestPack);
    EXPECT_LT(lastWater, firstWater / 2);
    // A newcomer's level: one hunter alone, and water where it starts.
    EXPECT_EQ(firstHunters.biggestPack, 1);
    EXPECT_GT(firstWater, 0.0f);
}

TEST(LevelRampData, WaterOnTheWayCountsTheMetresNearADrinkingPlace) {
    LevelData level;
    level.start = {-50, 0};
    level.escape = {50, 0};
    struct Case {
        const char* name;
        ramp::DrinkingPlace place;
        float metres;
    };
    const glm::quat quarter = engine::QuatFromEuler({0, 90, 0});
    for (const Case& c : {
             Case{"a pool across the way", {{0, 0}, {5, 5}}, 10 + 2 * ramp::NearWater},
             Case{"a stream along the way, turned across it",
                  {{0, 0}, {2, 30}, quarter},
                  60 + 2 * ramp::NearWater},
             Case{"a pool just out of reach", {{0, 20}, {5, 5}}, 0},
             Case{"a pool beyond the escape point", {{60, 0}, {5, 5}}, 5},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ramp::WaterOnTheWay(level, {c.place}), c.metres, 1.0f);
    }
}

TEST(LevelRampData, AGroupWithAShareOfTheWayStandsThereAsAPack) {
    std::string error;
    const auto level = ParseLevel(nlohmann::json::parse(R"({"start": [100, 100], "escape": [100, 300],
        "guards": [{"animal": "Deer", "count": 2}, {"animal": "Wolf", "count": 3, "at": 0.5},
                   {"animal": "Wolf", "count": 1, "at": 1}]})"),
                                  3, error);
    ASSERT_TRUE(level) << error;
    const auto spots = GuardSpots(*level);
    ASSERT_EQ(spots.size(), 6u);
    // The spread deer keep to the way's middle stretch, one on each side of it.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(spots[i].animal, "Deer");
        EXPECT_GE(spots[i].at.y, 100 + 0.35f * 200);
        EXPECT_LE(spots[i].at.y, 100 + 0.9f * 200);
        EXPECT_GE(std::abs(spots[i].at.x - 100), 6.0f);
    }
    EXPECT_LT((spots[0].at.x - 100) * (spots[1].at.x - 100), 0.0f);
    // The pack stands close around the way's middle, its members apart.
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(spots[i].animal, "Wolf");
        EXPECT_LE(glm::distance(spots[i].at, glm::vec2(100, 200)), 4.0f);
        for (int j = 2; j < i; ++j)
            EXPECT_GE(glm::distance(spots[i].at, spots[j].at), 2.0f);
    }
    // A pack of one stands on its point: here the escape point itself.
    EXPECT_EQ(spots[5].at, glm::vec2(100, 300));

    for (const char* share : {"-0.1", "1.5", "\"half\"", "null"}) {
        SCOPED_TRACE(share);
        const auto broken = nlohmann::json::parse(std::string(R"({"start": [0, 0], "escape": [0, 9],
            "guards": [{"animal": "Wolf", "count": 1, "at": )") +
                                                  share + "}]}");
        error.clear();
        EXPECT_FALSE(ParseLevel(broken, 3, error));
        EXPECT_NE(error.find("\"at\""), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace gametest
