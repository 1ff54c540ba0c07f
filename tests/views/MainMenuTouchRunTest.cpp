// The main menu as the game runs it: a drag on the world beside the menu's panels leaves the
// parked camera where it is (with game time stopped nothing would bring it back).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"

namespace {

glm::vec3 CameraAt(const nlohmann::json& dump) {
    for (const auto& node : dump["nodes"]) {
        if (node["path"] == "Main Camera") {
            const auto& p = node["position"];
            return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
        }
    }
    ADD_FAILURE() << "no camera in the dump";
    return glm::vec3(0.0f);
}

TEST(MainMenuTouchRun, ADragBesideThePanelsLeavesTheParkedCamera) {
    const auto dir = testsupport::TempDir("menutouch");
    const auto script = dir / "drag.txt";
    std::ofstream(script) << "10 pointer-down 1100 500\n"
                             "11 pointer-move 1140 505\n"
                             "12 pointer-move 1180 510\n"
                             "14 pointer-up 1180 510\n";
    const auto dump = dir / "dump.json";
    auto r =
        testsupport::RunGame({"--headless", "--scene", "Main", "--frames", "20", "--script", script.string(),
                              "--dump-at", "20:" + dump.string(), "--data-dir", (dir / "data").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json scene = nlohmann::json::parse(testsupport::ReadFile(dump));
    EXPECT_EQ(scene["timeScale"], 0.0);
    const glm::vec3 camera = CameraAt(scene);
    EXPECT_NEAR(glm::distance(camera, glm::vec3(500, 100, -100)), 0.0f, 1e-3f)
        << camera.x << "," << camera.y << "," << camera.z;
}

}  // namespace
