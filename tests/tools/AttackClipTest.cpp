// The attack clips as the model builder writes them (build the target generated_assets first): the
// strike is what the player sees land, and the damage is dealt on the press, so the strike comes
// at the clip's start, well before the predator returns to idle half a second before its end.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/support/TestPaths.h"

namespace toolstest {
namespace {

using nlohmann::json;

json Clip(const std::string& creature, const std::string& name) {
    std::ifstream in(testsupport::BinaryDir() / "generated-assets/Animations" / creature / (name + ".json"));
    return in ? json::parse(in) : json();
}

glm::vec3 Vec(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// When the pose is farthest from the clip's first pose: a degree of turn weighs as much as a centimetre of
// move.
float StrikeTime(const json& clip) {
    std::map<float, float> away;
    for (const json& track : clip["tracks"]) {
        const json& keys = track["keys"];
        const float weight = track["property"] == "position" ? 100.0f : 1.0f;
        for (const json& key : keys)
            away[key["time"].get<float>()] += glm::length(Vec(key["value"]) - Vec(keys[0]["value"])) * weight;
    }
    float best = -1.0f, when = -1.0f;
    for (const auto& [t, d] : away) {
        if (d > best) best = d, when = t;
    }
    return when;
}

TEST(AttackClip, TheStrikeComesAtTheStartOfEveryAttack) {
    struct Case {
        const char* creature;
        const char* clip;
        float latest;  // seconds into the clip
    };
    // The animals' bite loops every 2 s, the first bite 2 s in: the strike opens each loop.
    for (const Case& c : {Case{"Sabertooth", "Attack", 0.3f}, Case{"Sabertooth", "AttackPaw", 0.3f},
                          Case{"Wolf", "Attack", 0.6f}, Case{"Mammoth", "Attack", 0.6f}}) {
        SCOPED_TRACE(std::string(c.creature) + " " + c.clip);
        const json clip = Clip(c.creature, c.clip);
        ASSERT_TRUE(clip.is_object());
        const float strike = StrikeTime(clip);
        EXPECT_GT(strike, 0.0f);
        EXPECT_LE(strike, c.latest);
        EXPECT_LT(strike, clip["length"].get<float>() - 0.5f);
    }
}

}  // namespace
}  // namespace toolstest
