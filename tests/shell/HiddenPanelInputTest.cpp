// A panel that is being hidden takes no more touches, even while its fade
// waits for game time to run again.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "shell/MsgPanel.h"

namespace {

using shelltest::ShellFixture;

TEST_F(ShellFixture, APanelDroppedOutAtTimeScaleZeroLetsTouchesThroughUntilItIsGone) {
    auto& uiSystem = *engine::ui::UISystem::Current();
    const glm::vec2 window{780.0f, 200.0f};  // on the message window
    MsgPanel* msg = ui().ShowPanel<MsgPanel>();
    ASSERT_NE(msg, nullptr);
    Frames(30);
    ASSERT_TRUE(uiSystem.IsPointerOverBlockingUI(window));

    engine.time.SetTimeScale(0.0f);
    ui().HidePanel<MsgPanel>();
    Frames(60);  // the drop-out has ended; the fade waits
    ASSERT_NE(ui().Live("MsgPanel"), nullptr);
    EXPECT_FALSE(uiSystem.IsPointerOverBlockingUI(window));
    EXPECT_FALSE(uiSystem.IsPointerOverBlockingUI({640.0f, 360.0f}));

    // Shown again before the fade ended, it takes touches again.
    ui().ShowPanel<MsgPanel>();
    Frames(30);
    EXPECT_TRUE(uiSystem.IsPointerOverBlockingUI(window));
}

}  // namespace
