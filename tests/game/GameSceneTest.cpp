// The game scene's component opens the shell's overlay at creation and the
// escape message before its first frame, in the current language.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/GameScene.h"
#include "shell/GamePanel.h"
#include "shell/MsgPanel.h"
#include "shell/SidebarPanel.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

struct GameSceneShell : shelltest::ShellFixture {};

TEST_F(GameSceneShell, ShowsTheOverlayAtOnceAndTheMessageInTheCurrentLanguage) {
    for (Language language : {Language::English, Language::Chinese}) {
        LanguageManager::mLanguage = language;
        engine::Node* node = engine.world.CreateNode("GameScene");
        node->AddComponent<GameScene>();
        EXPECT_NE(ui().Live("GamePanel"), nullptr);
        EXPECT_EQ(ui().Live("MsgPanel"), nullptr);
        Frame();
        auto* msg = static_cast<MsgPanel*>(ui().Live("MsgPanel"));
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(msg->message->text,
                  language == Language::English ? GameScene::MessageEn : GameScene::MessageZh);
        // Outside a game (no game manager) no battle runs.
        ASSERT_TRUE(SidebarPanel::isBattle);
        EXPECT_FALSE(SidebarPanel::isBattle());
        engine.world.Destroy(node);
        ui().HidePanel<MsgPanel>();
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("MsgPanel"); }));
        EXPECT_FALSE(SidebarPanel::isBattle);
    }
}

}  // namespace
