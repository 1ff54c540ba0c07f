// A predator template that cannot be built: said once, never built again, and the game goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "app/MainFacade.h"
#include "app/base/ConstTables.h"
#include "characters/PlayerManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/GameFixture.h"

namespace {

// Gives the manager a predator template that is absent, malformed, not an object or endlessly
// nested, then asks for the player again and again while frames run. Each request must return
// null, and the captured log must hold a single report of the missing template.
struct BrokenCase {
    const char* name;
    const char* text;  // nullptr: no file at all
};

class BrokenPlayerTemplate : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPlayerTemplate, IsReportedOnceAndTheCallersGoOnWithoutIt) {
    testsupport::ScopedTempDir assets("broken-player");
    const BrokenCase& c = GetParam();
    if (c.text) {
        std::filesystem::create_directories(assets.path / "Prefab");
        std::ofstream(assets.path / "Prefab" / "Player.json", std::ios::binary) << c.text;
    }
    testsupport::GameWorld game;
    // Only our folder: no predator of the real assets to fall back on.
    game.engine->resources.SetRoots({assets.path});
    // Capturing starts before the manager is added, so errors from its very first attempt count
    // too.
    testsupport::LogCapture log;
    PlayerManager* player = MainFacade::Instance().AddManager<PlayerManager>(ManagerName::PlayerManager);
    ASSERT_NE(player, nullptr);
    // Repeated requests would repeat the error if the failure were not remembered.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(player->playerObj(), nullptr);
        game.Frames(1);
    }
    const auto errors = log.Texts(engine::LogLevel::Error);
    const std::set<std::string> distinct(errors.begin(), errors.end());
    // A set drops duplicates, so equal sizes mean that no error text came twice.
    EXPECT_EQ(distinct.size(), errors.size()) << "an error repeated";
    int reported = 0;
    for (const auto& e : errors)
        reported += e.find("no template \"Prefab/Player\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reported, 1);
}

// TooBig contains itself three times, so its copies would grow 3, 9, 27 and on without end.
INSTANTIATE_TEST_SUITE_P(
    Templates, BrokenPlayerTemplate,
    ::testing::Values(BrokenCase{"Missing", nullptr}, BrokenCase{"Malformed", R"({"name": "Player", )"},
                      BrokenCase{"NoObject", "[1, 2]"},
                      BrokenCase{"TooBig", R"({"name": "Player", "children": [{"template": "Prefab/Player"},
                          {"template": "Prefab/Player"}, {"template": "Prefab/Player"}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
