// One press, one click: the shell's button binding plays the click unless the
// handler opted out (it plays its own or none), so no press clicks twice or
// goes silent by accident.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ShellTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "shell/GamePanel.h"
#include "shell/GetCoinsPanel.h"
#include "shell/LevelPanel.h"
#include "shell/LogoutPanel.h"
#include "shell/SettingPanel.h"
#include "shell/SidebarPanel.h"
#include "shell/UnlockPanel.h"

namespace {

using shelltest::ShellFixture;
using Button = engine::Handle<engine::ui::Button>;

struct Press {
    const char* name;
    std::function<Button(UIManagerQ&)> button;  // shows the panel, returns the button
    int clicks;
};
void PrintTo(const Press& press, std::ostream* os) {
    *os << press.name;
}

struct ClickSound : ShellFixture, ::testing::WithParamInterface<Press> {
    int Clicks() const {
        int n = 0;
        for (engine::Node* node : engine.world.AllNodes()) {
            const auto* source = node->GetComponent<engine::AudioSource>();
            if (node->Name() == "SoundTempObj" && source && source->Clip() &&
                source->Clip()->Name() == "Button")
                ++n;
        }
        return n;
    }
};

TEST_P(ClickSound, APressClicksOnceOrNotAtAll) {
    Button button = GetParam().button(ui());
    Frame();
    ASSERT_TRUE(button.Get());
    const int before = Clicks();
    button->Click();
    EXPECT_EQ(Clicks() - before, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ClickSound,
    ::testing::Values(
        // The binding's click, after the action or (unlocking) before it.
        Press{"OfferDeclined", [](UIManagerQ& ui) { return ui.ShowPanel<GetCoinsPanel>()->noBtn; }, 1},
        Press{"OfferAccepted", [](UIManagerQ& ui) { return ui.ShowPanel<GetCoinsPanel>()->freeBtn; }, 1},
        Press{"UnlockAccepted", [](UIManagerQ& ui) { return ui.ShowPanel<UnlockPanel>()->unLockBtn; }, 1},
        Press{"LogoutConfirmed", [](UIManagerQ& ui) { return ui.ShowPanel<LogoutPanel>()->yesBtn; }, 1},
        Press{"Pause", [](UIManagerQ& ui) { return ui.ShowPanel<GamePanel>()->pauseBtn; }, 1},
        // Opted out: the handler clicks itself, once.
        Press{"SoundSwitch", [](UIManagerQ& ui) { return ui.ShowPanel<SettingPanel>()->soundCloseBtn; }, 1},
        Press{"SideBarAccepted", [](UIManagerQ& ui) { return ui.ShowPanel<SidebarPanel>()->okBtm; }, 1},
        // Opted out: closing the level list is silent.
        Press{"LevelListClosed", [](UIManagerQ& ui) { return ui.ShowPanel<LevelPanel>()->CloseBtn; }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
