/*
 * Runs the home screen: wallet texts, navigation and the energy refill. Init seeds a new player's
 * wallet first, then asks the channel layer for its switches, wires the buttons and fills the
 * texts. From then on Update calls GetBrawn, which steps the refill in BrawnManager and redraws
 * the brawn count when one has come back. The amounts live in BrawnManager, so a change made
 * elsewhere needs ChangeCoins or ChangeBrawn to show here.
 */
#include "shell/MainPanel.h"

#include "channel/AdShow.h"
#include "channel/ChannelObj.h"
#include "channel/ClientIde.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/BrawnManager.h"
#include "shell/BrawnPanel.h"
#include "shell/DrawPanel.h"
#include "shell/GetCoinsPanel.h"
#include "shell/GirdPanel.h"
#include "shell/GunShopPanel.h"
#include "shell/LevelPanel.h"
#include "shell/PackPanel.h"
#include "shell/SettingPanel.h"
#include "shell/ShellRoutes.h"
#include "shell/SignPanel.h"
#include "shell/TurnPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(
    MainPanel, BasePanel, engine::Field("coins", &MainPanel::coins),
    engine::Field("brawns", &MainPanel::brawns), engine::Field("brawnsTime", &MainPanel::brawnsTime),
    engine::Field("playOneBtn", &MainPanel::playOneBtn), engine::Field("playTwoBtn", &MainPanel::playTwoBtn),
    engine::Field("privacyBtn", &MainPanel::privacyBtn), engine::Field("moveBtn", &MainPanel::moveBtn),
    engine::Field("settingBtn", &MainPanel::settingBtn), engine::Field("coinsBtn", &MainPanel::coinsBtn),
    engine::Field("brawnBtn", &MainPanel::brawnBtn), engine::Field("signBtn", &MainPanel::signBtn),
    engine::Field("shopBtn", &MainPanel::shopBtn), engine::Field("turnBtn", &MainPanel::turnBtn),
    engine::Field("packBtn", &MainPanel::packBtn), engine::Field("girdBtn", &MainPanel::girdBtn),
    engine::Field("drawBtn", &MainPanel::drawBtn), engine::Field("debugBtn", &MainPanel::debugBtn),
    engine::Field("iconAdBtn", &MainPanel::iconAdBtn), engine::Field("shortcutBtn", &MainPanel::shortcutBtn),
    engine::Field("bgImg", &MainPanel::bgImg), engine::Field("sceneEntrance", &MainPanel::sceneEntrance));

namespace {

// A template because it needs only GetNode, so buttons and texts both fit; an empty handle is
// ignored.
template <class C>
void Show(engine::Handle<C>& control, bool shown) {
    if (C* c = control.Get()) c->GetNode().SetActive(shown);
}

void SetText(engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// Runs its body once per stored profile. Without the marker, each Init would fill the brawns up
// again and set the levels back to 1.
void MainPanel::SeedFirstRun() {
    if (engine::Prefs().GetInt(firstValueName, 0) != 0) return;
    BrawnManager& wallet = BrawnManager::Instance();
    wallet.SetBrawns(wallet.BrawnsMax);
    // Gives the refill a starting stamp before the first Update steps it.
    wallet.SetBrawnsTime(BrawnManager::FormatStamp(wallet.Now()));
    wallet.SetLevels(1);
    engine::PreferenceStore& store = engine::Prefs();
    // The marker is written last, so a seeding cut short before this point is done again at the
    // next start.
    store.SetInt(firstValueName, 1);
    store.Save();
}

void MainPanel::Init() {
    SeedFirstRun();
    // Channel and shortcut answers may come after this panel has been destroyed, so their
    // callbacks hold a handle and test it instead of capturing this.
    engine::Handle<MainPanel> self(this);
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([self](const ChannelObj& channel) {
                                 if (MainPanel* p = self.Get()) p->ApplyChannel(channel);
                             }));
    // A second request for the same information: the first answer sets two buttons, this one the
    // entrance nodes, and neither depends on the other's order.
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([self](const ChannelObj& channel) {
                                 if (MainPanel* p = self.Get()) p->ApplyEntrances(channel);
                             }));

    // One play button picks a level (a brawn per start), the other goes on
    // with the current level straight away.
    OnClick(playOneBtn, [] { UIManagerQ::Instance().ShowPanel<LevelPanel>(); });
    OnClick(playTwoBtn, [] { shellroutes::LoadScene("LoadScene"); });
    OnClick(privacyBtn, [] { AdShow::AdYscl(); });
    OnClick(moveBtn, [] { AdShow::AdMore(); });
    OnClick(settingBtn, [] { UIManagerQ::Instance().ShowPanel<SettingPanel>(); });
    using Open = void (*)();
    // The table points at the member handles themselves, so OnClick works on the panel's own
    // fields. The lambdas capture nothing, which lets them convert to the plain function pointer
    // Open.
    const std::pair<engine::Handle<engine::ui::Button>*, Open> panels[] = {
        {&coinsBtn, [] { UIManagerQ::Instance().ShowPanel<GetCoinsPanel>(); }},
        {&brawnBtn, [] { UIManagerQ::Instance().ShowPanel<BrawnPanel>(); }},
        {&signBtn, [] { UIManagerQ::Instance().ShowPanel<SignPanel>(); }},
        {&shopBtn, [] { UIManagerQ::Instance().ShowPanel<GunShopPanel>(); }},
        {&turnBtn, [] { UIManagerQ::Instance().ShowPanel<TurnPanel>(); }},
        {&packBtn, [] { UIManagerQ::Instance().ShowPanel<PackPanel>(); }},
        {&girdBtn, [] { UIManagerQ::Instance().ShowPanel<GirdPanel>(); }},
        {&drawBtn, [] { UIManagerQ::Instance().ShowPanel<DrawPanel>(); }},
    };
    for (const auto& [button, open] : panels) {
        // Copied by an init-capture: clang 14 cannot capture a structured binding.
        OnClick(*button, [open = open] { open(); });
    }
    OnClick(
        debugBtn, [] {}, Click::None);
    OnClick(iconAdBtn, [] { ClientIdeSystem::Control(ClientIde::iconNative, "0_100"); });
    OnClick(shortcutBtn, [self] {
        // Once the shortcut exists the button has nothing left to offer.
        AdShow::AdDesktop(
            [self] {
                // Two things may be gone by now, the panel and its button; either one missing
                // leaves nothing to hide.
                MainPanel* p = self.Get();
                if (engine::ui::Button* b = p ? p->shortcutBtn.Get() : nullptr) b->GetNode().SetActive(false);
            },
            nullptr);
    });

    ChangeCoins();
    ChangeBrawn();
}

void MainPanel::ApplyChannel(const ChannelObj& channel) {
    Show(moveBtn, channel.moreGames);
    Show(privacyBtn, channel.ysclBtn);
}

// Flags and nodes pair up by index, and the shorter list ends the loop. With 5 flags and 3 nodes
// the last 2 flags are ignored; with more nodes than flags the extra nodes keep the state they
// had.
void MainPanel::ApplyEntrances(const ChannelObj& channel) {
    for (size_t i = 0; i < channel.entranceArr.size() && i < sceneEntrance.size(); ++i) {
        if (engine::Node* entrance = sceneEntrance[i].Get()) entrance->SetActive(channel.entranceArr[i]);
    }
}

void MainPanel::ChangeCoins() {
    SetText(coins, std::to_string(BrawnManager::Instance().Coins()));
}

// With a maximum of 5, a count of 3 reads "3/5" and shows the timer, while 5 or more hides it.
void MainPanel::ChangeBrawn() {
    BrawnManager& wallet = BrawnManager::Instance();
    const int count = wallet.Brawns();
    SetText(brawns, std::to_string(count) + "/" + std::to_string(wallet.BrawnsMax));
    Show(brawnsTime, count < wallet.BrawnsMax);
}

// The step runs before the elapsed time is read, so timeSpan and the timer text describe this step
// and not the one before. The timer text is rewritten on each call, the count only after a refill.
void MainPanel::GetBrawn() {
    BrawnManager& wallet = BrawnManager::Instance();
    const bool refilled = wallet.EnergyRefillStep();
    timeSpan = std::chrono::duration<double>(wallet.LastElapsedSeconds());
    SetText(brawnsTime, BrawnManager::ElapsedText(wallet.LastElapsedSeconds()));
    if (refilled) ChangeBrawn();
}

void MainPanel::Update() {
    GetBrawn();
}

void MainPanel::ShowPanel() {
    GetNode().SetActive(true);
    // All four channels go to 0, alpha included, so the image adds no tint of its own while its
    // node stays active.
    if (engine::ui::Image* bg = bgImg.Get()) bg->color = glm::vec4(0.0f);
    AdShow::AdHome();
}

void MainPanel::HidePanel(Callback cellBack) {
    // The node goes inactive at once, before the base class takes over the callback.
    GetNode().SetActive(false);
    BasePanel::HidePanel(std::move(cellBack));
}
