// Numbers in scene data that do not fit the field they are meant for are refused, never cast.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/core/Terrain.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Json;

enum class Mode { Off = 0, On = 1 };

template <class T>
std::optional<T> Read(const Json& j) {
    engine::SettingContext ctx;
    T value{};
    if (!engine::ReadSetting(j, value, ctx)) return std::nullopt;
    return value;
}

template <class T>
struct Row {
    const char* text;
    std::optional<T> expected;  // nullopt: refused
};

template <class T>
void Check(std::initializer_list<Row<T>> rows) {
    for (const Row<T>& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Read<T>(Json::parse(row.text)), row.expected);
    }
}

TEST(SettingRange, IntegersOutsideTheirTypeAreRefused) {
    Check<int>({{"1e10", std::nullopt},
                {"-1e10", std::nullopt},
                {"9999999999", std::nullopt},
                {"2147483648", std::nullopt},
                {"18446744073709551615", std::nullopt},
                {"2147483647", 2147483647},
                {"-2147483648", std::numeric_limits<int>::min()},
                {"2147483647.9", 2147483647},
                {"-7.9", -7}});
    Check<int64_t>({{"1e19", std::nullopt},
                    {"-1e19", std::nullopt},
                    {"18446744073709551615", std::nullopt},
                    {"9223372036854775807", std::numeric_limits<int64_t>::max()},
                    {"-9.2e18", static_cast<int64_t>(-9.2e18)}});
    // Enumerations are integers too: a value that only wraps into range is none of theirs.
    Check<Mode>({{"4294967297", std::nullopt}, {"1e300", std::nullopt}, {"1", Mode::On}});
}

TEST(SettingRange, FloatsMustBeFiniteInTheirType) {
    EXPECT_EQ(Read<float>(Json::parse("1e39")), std::nullopt);
    EXPECT_EQ(Read<float>(Json::parse("-1e39")), std::nullopt);
    EXPECT_EQ(Read<float>(Json::parse("3.4e38")), 3.4e38f);
    EXPECT_EQ(Read<float>(Json::parse("1e-50")), 0.0f);
    // JSON text cannot hold them, but values built in code can.
    EXPECT_EQ(Read<float>(Json(std::numeric_limits<double>::quiet_NaN())), std::nullopt);
    EXPECT_EQ(Read<double>(Json(std::numeric_limits<double>::infinity())), std::nullopt);
    EXPECT_EQ(Read<double>(Json::parse("1e300")), 1e300);
    EXPECT_EQ(Read<glm::vec3>(Json::parse("[0, 1e39, 0]")), std::nullopt);
    EXPECT_EQ(Read<glm::quat>(Json::parse("[0, 1e39, 0]")), std::nullopt);
    EXPECT_EQ(Read<glm::vec2>(Json::parse("[1.5, -2]")), glm::vec2(1.5f, -2.0f));
}

TEST(SettingRange, TerrainDataThatDoesNotFitIsRefused) {
    testsupport::ScopedTempDir dir{"terrain-range"};
    const std::pair<const char*, const char*> files[] = {
        {"Wrapped", R"({"samplesX": 4294967298, "samplesZ": 2, "cellSize": 1, "heights": [5, 5, 5, 5]})"},
        {"Flat", R"({"samplesX": 2, "samplesZ": 2, "cellSize": 0, "heights": [5, 5, 5, 5]})"},
        {"Huge", R"({"samplesX": 2, "samplesZ": 2, "cellSize": 1, "heights": [5, 1e39, 5, 5]})"},
    };
    engine::Engine engine{engine::EngineConfig{.assetRoots = {dir.path}}};
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        std::ofstream(dir.path / (std::string(name) + ".json")) << text;
        testsupport::LogCapture log;
        engine::Node* node = engine.world.CreateNode(name);
        node->SetActive(false);  // so the field is built only once it is set up
        auto* terrain = node->AddComponent<engine::Terrain>();
        terrain->heightsResource = name;
        terrain->shape.samples = 3;
        // Refused as a whole: the terrain falls back to its generated shape.
        EXPECT_EQ(terrain->Field().samplesX, 3);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("Malformed height field ") + name));
    }
    // The noise divides by these before it turns positions into integers.
    engine::TerrainShape shape;
    EXPECT_FALSE(Read<engine::TerrainShape>(Json::parse(R"({"featureSize": 0, "cellSize": -1})")));
    EXPECT_FALSE(engine::ReadSetting(Json::parse(R"({"featureSize": 0, "samples": 3})"), shape, {}));
    EXPECT_EQ(shape.featureSize, engine::TerrainShape{}.featureSize);
    EXPECT_EQ(shape.samples, 3);
}

}  // namespace
