// The shops with their templates from the assets: the weapon shop and its
// bars, the coat shop, the role-and-wear shop, the rare coats won by video,
// and what the predator then wears in the game.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "characters/CoatSkin.h"
#include "engine/core/Instantiate.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/GunShopPanel.h"
#include "shell/MsgPanel.h"
#include "shell/ShopPanel.h"
#include "shell/SkinShopPanel.h"
#include "shell/UnlockSkinShopPanel.h"
#include "shell/WearEquip.h"

namespace {

using shelltest::ShellFixture;

// True only if the handle is live and the node and all its parents are active, so an item in a
// hidden tab counts as not shown.
template <class C>
bool Shown(const engine::Handle<C>& c) {
    return c && c->GetNode().ActiveInHierarchy();
}
bool Shown(const engine::Handle<engine::Node>& n) {
    return n && n->ActiveInHierarchy();
}
std::string TextOf(const engine::Handle<engine::ui::Text>& t) {
    // The marker keeps a missing label apart from one whose text is empty.
    return t ? t->text : std::string("<none>");
}
// Returns -99 for a key that is absent, a value the shops' states and positions do not use here.
int Stored(const std::string& key) {
    return engine::Prefs().GetInt(key, -99);
}

struct Shops : ShellFixture {
    template <class T>
    T* Open() {
        T* panel = ui().ShowPanel<T>();
        Frame();  // Init and the items' start
        return panel;
    }
    // The get-coins offer was asked for (its panel lives beside the shops).
    bool GetCoinsAsked() const {
        // Either sign is enough: the live panel itself or a log line that names it.
        return ui_const().Live("GetCoinsPanel") != nullptr || log.Contains("GetCoinsPanel");
    }
    // The fixture's ui() is not const, so const helpers need this way to the manager.
    const UIManagerQ& ui_const() const { return UIManagerQ::Instance(); }
};

// --- weapon shop -------------------------------------------------------------

TEST_F(Shops, TheFirstWeaponIsOwnedAtTheFirstOpeningInBothLanguages) {
    for (Language lang : {Language::English, Language::Chinese}) {
        SCOPED_TRACE(static_cast<int>(lang));
        // Wiping the store makes each round a first opening again.
        engine::Prefs().DeleteAll();
        LanguageManager::mLanguage = lang;
        GunShopPanel* shop = Open<GunShopPanel>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(Stored("Vantrel0"), 1);
        EXPECT_EQ(TextOf(shop->GunPrice), lang == Language::Chinese ? "已拥有" : "Owned");
        EXPECT_EQ(TextOf(shop->GunName), lang == Language::Chinese ? "剑齿獠牙" : "Sabre Fangs");
        EXPECT_FALSE(Shown(shop->buyBtn));
        // The gift of the first weapon must already be written out, not just set in memory.
        EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());

        shop->GetGun(1);
        EXPECT_EQ(TextOf(shop->GunPrice), lang == Language::Chinese ? "800 金币" : "800 Coins");
        EXPECT_TRUE(Shown(shop->buyBtn));
        EXPECT_FALSE(engine::Prefs().HasKey("Vantrel1"));  // showing a weapon writes only the first
        ui().HidePanel<GunShopPanel>();
        // Waits for the panel to leave, so the next round opens it anew in the other language.
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("GunShopPanel"); }));
    }
}

// Checks both sides of the price limit for the weapon that costs 800: with 800 coins the purchase
// goes through and leaves 0, with 799 it is refused and the balance stays.
TEST_F(Shops, AWeaponCostingTheWholeBalanceIsBoughtOneCoinShortOpensTheOffer) {
    struct Case {
        int balance;
        bool bought;
    };
    for (const Case& c : {Case{800, true}, Case{799, false}}) {
        SCOPED_TRACE(c.balance);
        engine::Prefs().DeleteAll();
        BrawnManager::Instance().Reset();
        // GetCoinsAsked also reads the log, so lines from the round before must not answer for
        // this one.
        log.lines.clear();
        BrawnManager::Instance().SetCoins(c.balance);
        GunShopPanel* shop = Open<GunShopPanel>();
        // Choosing through the list button sets selectGunId, the weapon the buy button then acts
        // on.
        shop->gunBtns[1]->Click();
        ASSERT_EQ(shop->selectGunId, 1);
        shop->buyBtn->Click();
        if (c.bought) {
            EXPECT_EQ(BrawnManager::Instance().Coins(), 0);
            EXPECT_EQ(Stored("Vantrel1"), 1);
            EXPECT_EQ(TextOf(shop->GunPrice), "Owned");
            EXPECT_FALSE(Shown(shop->buyBtn));
            EXPECT_EQ(TextOf(shop->coins), "0");
            auto* msg = static_cast<MsgPanel*>(ui().Live("MsgPanel"));
            ASSERT_NE(msg, nullptr);
            EXPECT_EQ(TextOf(msg->message), "Buy item successful!");
        } else {
            EXPECT_EQ(BrawnManager::Instance().Coins(), 799);
            EXPECT_FALSE(engine::Prefs().HasKey("Vantrel1"));
            EXPECT_TRUE(GetCoinsAsked());
            EXPECT_EQ(ui().Live("MsgPanel"), nullptr);
        }
        EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());
        // Only the round that bought something has a message up; hiding both panels lets one
        // clean-up serve both rounds.
        ui().HidePanel<MsgPanel>();
        ui().HidePanel<GunShopPanel>();
        ASSERT_TRUE(FramesUntil([&] { return !ui().Live("GunShopPanel") && !ui().Live("MsgPanel"); }));
    }
}

TEST_F(Shops, BarsFillOnGameTimeAndAnotherChoiceRestartsThemAtItsOwnValues) {
    GunShopPanel* shop = Open<GunShopPanel>();
    shop->GetGun(1);  // damage 0.70
    engine::ui::Image* damage = shop->damageBar.Get();
    // The choice puts the bar at zero at once, before any frame runs.
    EXPECT_EQ(damage->fillAmount, 0.0f);
    // Ten frames are a sixth of a second, long enough for the fill to start and too short for it
    // to reach 0.70.
    Frames(10);
    const float part = damage->fillAmount;
    EXPECT_GT(part, 0.0f);
    EXPECT_LT(part, 0.70f);

    // With the time scale at zero the bar must hold its value exactly, which shows that it runs on
    // game time.
    engine.time.SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(damage->fillAmount, part);
    engine.time.SetTimeScale(1.0f);

    shop->GetGun(2);  // damage 0.60, while the first fill still runs
    EXPECT_EQ(damage->fillAmount, 0.0f);
    // A running fill stays in fills until it ends, so an empty list means that all the bars are
    // done.
    ASSERT_TRUE(FramesUntil([&] { return shop->fills.empty(); }));
    // The last step may pass the target a little, so up to 0.01 above is accepted and only a
    // rounding error below. Had the first fill kept running, the bar would head for 0.70 and miss
    // this range.
    EXPECT_GE(damage->fillAmount, 0.60f - 1e-4f);
    EXPECT_LT(damage->fillAmount, 0.61f);
    EXPECT_GE(shop->bulletsBar->fillAmount, 0.85f - 1e-4f);
    EXPECT_LT(shop->bulletsBar->fillAmount, 0.86f);
}

TEST_F(Shops, AnUnknownWeaponIdChangesNothing) {
    GunShopPanel* shop = Open<GunShopPanel>();
    shop->GetGun(9);
    shop->BuyGun(9);
    // The selection is still the first weapon from the opening, and no key is made for the unknown
    // id.
    EXPECT_EQ(shop->selectGunId, 0);
    EXPECT_FALSE(engine::Prefs().HasKey("Vantrel9"));
}

TEST_F(Shops, TheWeaponShopTabsOpenTheOtherShops) {
    // The three tabs are clicked with no frame between them, so each must open its shop while the
    // weapon shop is still there.
    GunShopPanel* shop = Open<GunShopPanel>();
    shop->skinShopBtn->Click();
    shop->roleShopBtn->Click();
    shop->unlockShopBtn->Click();
    EXPECT_NE(ui().Live("SkinShopPanel"), nullptr);
    EXPECT_NE(ui().Live("ShopPanel"), nullptr);
    EXPECT_NE(ui().Live("UnlockSkinShopPanel"), nullptr);
}

// --- coat shop ---------------------------------------------------------------

TEST_F(Shops, TheFirstCoatIsWornAtTheFirstOpening) {
    SkinShopPanel* shop = Open<SkinShopPanel>();
    // An item's key holds 2 when it is worn and 1 when it is owned but not worn; it is absent
    // until the item is bought or given. CurrentTovelSkinNum holds the position of the coat in
    // use.
    EXPECT_EQ(Stored("TovelItemSkin0"), 2);
    EXPECT_EQ(Stored("CurrentTovelSkinNum"), 0);
    EXPECT_FALSE(engine::Prefs().HasKey("TovelItemSkin1"));
    SkinItem* first = shop->skinItems[0].Get();
    SkinItem* second = shop->skinItems[1].Get();
    EXPECT_TRUE(Shown(first->UsedBtn));
    EXPECT_FALSE(Shown(first->buyBtn));
    EXPECT_FALSE(Shown(first->priceObj));
    EXPECT_TRUE(Shown(second->buyBtn));
    EXPECT_TRUE(Shown(second->priceObj));
    EXPECT_FALSE(Shown(second->UseBtn));
    EXPECT_EQ(TextOf(second->priceText), "X600");
}

TEST_F(Shops, WearingASecondCoatTakesOffTheFirst) {
    // Seeded before the opening, so the shop starts with the first coat worn and the third owned.
    engine::Prefs().SetInt("TovelItemSkin0", 2);
    engine::Prefs().SetInt("TovelItemSkin2", 1);
    SkinShopPanel* shop = Open<SkinShopPanel>();
    SkinItem* first = shop->skinItems[0].Get();
    SkinItem* third = shop->skinItems[2].Get();
    ASSERT_TRUE(Shown(third->UseBtn));
    // One click moves two states: the third coat goes from 1 to 2 and the first from 2 back to 1,
    // so that just one stays worn.
    third->UseBtn->Click();
    EXPECT_EQ(Stored("TovelItemSkin0"), 1);
    EXPECT_EQ(Stored("TovelItemSkin2"), 2);
    EXPECT_EQ(Stored("CurrentTovelSkinNum"), 2);
    EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());
    EXPECT_TRUE(Shown(first->UseBtn));
    EXPECT_FALSE(Shown(first->UsedBtn));
    EXPECT_TRUE(Shown(third->UsedBtn));

    // The same step in reverse, on the buttons the first click has just redrawn.
    first->UseBtn->Click();
    EXPECT_EQ(Stored("TovelItemSkin2"), 1);
    EXPECT_EQ(Stored("CurrentTovelSkinNum"), 0);
}

TEST_F(Shops, ACoatCostingTheWholeBalanceIsBoughtOneCoinShortIsNot) {
    BrawnManager::Instance().SetCoins(1799);
    SkinShopPanel* shop = Open<SkinShopPanel>();
    SkinItem* ember = shop->skinItems[2].Get();     // 1200
    SkinItem* midnight = shop->skinItems[3].Get();  // 2000
    // With 1799 coins the 2000 coat is out of reach, so nothing is taken, no key is written and
    // the coin offer opens.
    midnight->buyBtn->Click();
    EXPECT_EQ(BrawnManager::Instance().Coins(), 1799);
    EXPECT_FALSE(engine::Prefs().HasKey("TovelItemSkin3"));
    EXPECT_TRUE(GetCoinsAsked());

    BrawnManager::Instance().SetCoins(1200);
    ember->buyBtn->Click();
    EXPECT_EQ(BrawnManager::Instance().Coins(), 0);
    // Buying stores 1, not 2: a new coat is owned, and wearing it takes a click of its own.
    EXPECT_EQ(Stored("TovelItemSkin2"), 1);
    EXPECT_EQ(TextOf(shop->coins), "0");
    EXPECT_TRUE(Shown(ember->UseBtn));
    EXPECT_FALSE(Shown(ember->buyBtn));
}

TEST_F(Shops, AnItemPositionOutsideTheListIsIgnored) {
    BrawnManager::Instance().SetCoins(5000);
    SkinShopPanel* shop = Open<SkinShopPanel>();
    // One position past the end of the list and one before its start. The balance of 5000 would
    // cover a purchase, so only the position can stop it.
    shop->Buy(7);
    shop->Use(-1);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 5000);
    EXPECT_EQ(Stored("CurrentTovelSkinNum"), 0);
}

// --- role-and-wear shop ------------------------------------------------------

TEST_F(Shops, RolesAreBoughtAndWornUnderTheRoleKeysNotTheCoatKeys) {
    // Exactly the leader's price, so the balance ends at 0.
    BrawnManager::Instance().SetCoins(1000);
    ShopPanel* shop = Open<ShopPanel>();
    EXPECT_EQ(Stored("RunItemSkin0"), 2);
    EXPECT_EQ(Stored("CurrentSkinNum"), 0);
    SkinItem* leader = shop->skinItems[1].Get();
    leader->buyBtn->Click();
    leader->UseBtn->Click();
    EXPECT_EQ(BrawnManager::Instance().Coins(), 0);
    EXPECT_EQ(Stored("RunItemSkin1"), 2);
    EXPECT_EQ(Stored("RunItemSkin0"), 1);
    EXPECT_EQ(Stored("CurrentSkinNum"), 1);
    // Roles use the same SkinItem type as the coats, so these checks make sure that its clicks
    // reach this shop and its keys, not the coat shop's.
    EXPECT_FALSE(engine::Prefs().HasKey("TovelItemSkin1"));
    EXPECT_FALSE(engine::Prefs().HasKey("CurrentTovelSkinNum"));
    EXPECT_EQ(ui().Live("SkinShopPanel"), nullptr);
}

TEST_F(Shops, WearsHaveTheirOwnTabAndKeysAndNoneIsWornAtFirst) {
    BrawnManager::Instance().SetCoins(1200);
    ShopPanel* shop = Open<ShopPanel>();
    EXPECT_TRUE(Shown(shop->RoleForm));
    EXPECT_FALSE(Shown(shop->WearForm));
    shop->WearBtn->Click();
    EXPECT_FALSE(Shown(shop->RoleForm));
    EXPECT_TRUE(Shown(shop->WearForm));
    Frame();  // the wear items start once their tab is shown

    // Unlike the roles and the coats, no wear is given at the first opening, so both keys stay
    // absent even after the items have started.
    EXPECT_FALSE(engine::Prefs().HasKey("RunItemWear0"));
    EXPECT_FALSE(engine::Prefs().HasKey("CurrentWearNum"));
    WearItem* crown = shop->wearItems[1].Get();
    EXPECT_EQ(TextOf(crown->priceText), "900");
    crown->buyBtn->Click();
    crown->UseBtn->Click();
    EXPECT_EQ(Stored("RunItemWear1"), 2);
    EXPECT_EQ(Stored("CurrentWearNum"), 1);
    // 1200 coins less the crown's 900 leave 300; putting it on costs nothing.
    EXPECT_EQ(BrawnManager::Instance().Coins(), 300);
    EXPECT_EQ(TextOf(shop->coins), "300");
    EXPECT_TRUE(Shown(crown->UsedBtn));

    shop->RoleBtn->Click();
    EXPECT_TRUE(Shown(shop->RoleForm));
    EXPECT_FALSE(Shown(shop->WearForm));
}

TEST_F(Shops, TheHighlightedTabFollowsTheListShown) {
    ShopPanel* shop = Open<ShopPanel>();
    auto tint = [](const engine::Handle<engine::ui::Button>& b) {
        return b->GetNode().GetComponent<engine::ui::Image>()->color;
    };
    // The two colours are sampled from the opened shop rather than written here, so the test holds
    // whatever tints the template uses.
    const glm::vec4 highlight = tint(shop->RoleBtn);  // the roles are shown first
    const glm::vec4 idle = tint(shop->WearBtn);
    // If both tints were equal, the loop below would pass without proving anything.
    ASSERT_NE(highlight, idle);
    // Goes to the wears, back and there again, so that each tab is seen both gaining and losing
    // the highlight.
    for (bool wears : {true, false, true}) {
        SCOPED_TRACE(wears ? "wears" : "roles");
        (wears ? shop->WearBtn : shop->RoleBtn)->Click();
        EXPECT_EQ(Shown(shop->WearForm), wears);
        EXPECT_EQ(tint(shop->WearBtn), wears ? highlight : idle);
        EXPECT_EQ(tint(shop->RoleBtn), wears ? idle : highlight);
    }
}

// --- rare coats --------------------------------------------------------------

TEST_F(Shops, ARareCoatIsUnlockedOnlyByAWatchedVideo) {
    UnlockSkinShopPanel* shop = Open<UnlockSkinShopPanel>();
    UnlockSkinItem* golden = shop->skinItems[1].Get();
    ASSERT_TRUE(Shown(golden->unlockBtn));

    golden->unlockBtn->Click();
    EXPECT_TRUE(Sent("TestADShowVideo", "unlockSkin"));
    // The shop keeps the position of the coat asked for here while the video plays.
    EXPECT_EQ(shop->tempId, 1);
    receiver->callFail("closed");
    EXPECT_FALSE(engine::Prefs().HasKey("HollimItemSkin1"));
    EXPECT_TRUE(Sent("ADShowAlert", "Failed to claim skin!"));
    EXPECT_TRUE(Shown(golden->unlockBtn));

    // The failed video left the button shown, so the same coat can be asked for again, and this
    // time it is granted.
    golden->unlockBtn->Click();
    receiver->callMsg("ok");
    EXPECT_EQ(Stored("HollimItemSkin1"), 1);
    EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());
    EXPECT_TRUE(Sent("ADShowAlert", "Congratulations on successfully obtaining a new skin!"));
    EXPECT_FALSE(Shown(golden->unlockBtn));
    EXPECT_TRUE(Shown(golden->unlockedBtn));
    // The first is given at the first opening, but the predator keeps its coat on.
    EXPECT_EQ(Stored("HollimItemSkin0"), 1);
    EXPECT_TRUE(Shown(shop->skinItems[0]->UseBtn));
    // -99 means the key is absent: opening the rare shop and winning a coat must not change what
    // is worn.
    EXPECT_EQ(Stored("CurrentTovelSkinNum"), -99);
}

TEST_F(Shops, ARareCoatIsWornInPlaceOfTheCoatShopsCoatAndTheOtherWayRound) {
    // Both orders matter, because the coat shop puts on its first coat at its first opening and
    // must not do so when a rare coat is already worn.
    for (bool coatShopFirst : {true, false}) {
        SCOPED_TRACE(coatShopFirst ? "coat shop opened first" : "rare coats first");
        engine::Prefs().DeleteAll();
        SkinShopPanel* coats = coatShopFirst ? Open<SkinShopPanel>() : nullptr;
        UnlockSkinShopPanel* rare = Open<UnlockSkinShopPanel>();
        UnlockSkinItem* golden = rare->skinItems[1].Get();
        golden->unlockBtn->Click();
        receiver->callMsg("ok");
        ASSERT_TRUE(Shown(golden->UseBtn));
        EXPECT_FALSE(Shown(golden->UsedBtn));

        golden->UseBtn->Click();
        EXPECT_EQ(Stored("HollimItemSkin1"), 2);
        EXPECT_EQ(Stored("CurrentHollimSkinNum"), 1);
        // Both shops share this key. It holds a plain position for a coat of the coat shop and
        // RareCoatId of the position for a rare one, so a single value names the coat in use.
        EXPECT_EQ(Stored("CurrentTovelSkinNum"), CoatSkin::RareCoatId(1));
        EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());
        EXPECT_TRUE(Shown(golden->UsedBtn));
        EXPECT_TRUE(Shown(golden->unlockedBtn));
        EXPECT_FALSE(Shown(golden->UseBtn));
        // The coat shop's first coat is owned, not worn, even at its first opening.
        if (!coats) coats = Open<SkinShopPanel>();
        EXPECT_EQ(Stored("TovelItemSkin0"), 1);
        EXPECT_EQ(Stored("CurrentTovelSkinNum"), CoatSkin::RareCoatId(1));
        SkinItem* tawny = coats->skinItems[0].Get();
        EXPECT_TRUE(Shown(tawny->UseBtn));
        EXPECT_FALSE(Shown(tawny->UsedBtn));

        // The way back: the plain position replaces the rare id, and the golden coat drops from 2
        // to 1.
        tawny->UseBtn->Click();
        EXPECT_EQ(Stored("TovelItemSkin0"), 2);
        EXPECT_EQ(Stored("CurrentTovelSkinNum"), 0);
        EXPECT_EQ(Stored("HollimItemSkin1"), 1);
        EXPECT_FALSE(engine::Prefs().HasUnsavedChanges());
        // The rare shop is still open, so its buttons must follow a change made in the other shop.
        EXPECT_TRUE(Shown(golden->UseBtn));
        EXPECT_FALSE(Shown(golden->UsedBtn));

        ui().HidePanel<SkinShopPanel>();
        ui().HidePanel<UnlockSkinShopPanel>();
        // Both panels must be gone before the next round, which depends on which shop opens first.
        ASSERT_TRUE(
            FramesUntil([&] { return !ui().Live("SkinShopPanel") && !ui().Live("UnlockSkinShopPanel"); }));
    }
}

TEST_F(Shops, AVideoAnsweredAfterTheRareCoatShopClosedStillGrantsTheCoat) {
    UnlockSkinShopPanel* shop = Open<UnlockSkinShopPanel>();
    // The request is still unanswered when the shop closes, so the grant for position 3 has to
    // work without the panel.
    shop->skinItems[3]->unlockBtn->Click();
    ui().HidePanel<UnlockSkinShopPanel>();
    ASSERT_TRUE(FramesUntil([&] { return !ui().Live("UnlockSkinShopPanel"); }));
    receiver->callMsg("ok");
    EXPECT_EQ(Stored("HollimItemSkin3"), 1);
}

// --- on the predator ---------------------------------------------------------

TEST_F(Shops, TheWearInUseIsShownOnlyForTheFirstFourPositions) {
    struct Case {
        int stored;  // -1: absent
        int shown;   // -1: none
    };
    // Positions 0 and 3 are the ends of the valid range. Position 4 must show nothing although the
    // list below has a fifth wear, so the limit is four and not the length of the list.
    for (const Case& c : {Case{-1, -1}, Case{0, 0}, Case{3, 3}, Case{4, -1}, Case{-5, -1}}) {
        SCOPED_TRACE(c.stored);
        engine::Prefs().DeleteAll();
        if (c.stored != -1) engine::Prefs().SetInt("CurrentWearNum", c.stored);
        engine::Node* root = engine.world.CreateNode("Predator");
        auto* equip = root->AddComponent<WearEquip>();
        for (int i = 0; i < 5; ++i)
            equip->wears.emplace_back(engine.world.CreateNode("Wear" + std::to_string(i), root));
        Frame();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(equip->wears[static_cast<size_t>(i)]->ActiveSelf(), i == c.shown) << i;
        // Each case builds its own predator, so the stored number is read anew.
        engine.world.Destroy(root);
        Frame();
    }
}

TEST_F(Shops, ThePredatorWearsTheCoatInUse) {
    struct Case {
        int stored;  // -1: absent
        glm::vec4 color;
    };
    // Tints multiply this colour channel by channel. Stored 1 gives 0.8 x 0.5, 0.6 x 1 and 0.4 x
    // 2, so 0.4, 0.6, 0.8; the gold tint gives 1.6, 0.6, 0.2.
    const glm::vec4 base{0.8f, 0.6f, 0.4f, 1.0f};
    const glm::vec4 gold{2.0f, 1.0f, 0.5f, 1.0f};
    // Position 5 and rare position 2 lie outside their lists of two tints, so the model keeps its
    // base colour, as it does with no key at all.
    for (const Case& c : {Case{-1, base}, Case{1, base * glm::vec4(0.5f, 1.0f, 2.0f, 1.0f)}, Case{5, base},
                          Case{CoatSkin::RareCoatId(1), base * gold}, Case{CoatSkin::RareCoatId(2), base}}) {
        SCOPED_TRACE(c.stored);
        engine::Prefs().DeleteAll();
        if (c.stored != -1) engine::Prefs().SetInt("CurrentTovelSkinNum", c.stored);
        engine::Node* model = engine.world.CreateNode("Model");
        auto* coat = model->AddComponent<CoatSkin>();
        coat->coats = {glm::vec4(1.0f), glm::vec4(0.5f, 1.0f, 2.0f, 1.0f)};
        coat->rareCoats = {glm::vec4(1.0f), gold};
        // The renderer sits two levels below the component, so the tint has to reach deeper than
        // the direct children.
        auto* part = engine.world.CreateNode("Leg", engine.world.CreateNode("Body", model))
                         ->AddComponent<engine::MeshRenderer>();
        // Set before the first frame, since the tint is applied to the colour the part already
        // has.
        part->material.color = base;
        Frame();
        EXPECT_EQ(part->material.color, c.color);
        engine.world.Destroy(model);
        Frame();
    }
}

TEST_F(Shops, ThePredatorTemplateCarriesTheCoatAndTheFourWears) {
    auto t = engine.resources.LoadTemplate("Prefab/Player");
    ASSERT_TRUE(t);
    // No frame runs after this, so the checks see the template's own data and not what the
    // components do at their start.
    engine::Node* player = engine::Instantiate(*t);
    ASSERT_NE(player, nullptr);
    auto* equip = player->GetComponent<WearEquip>();
    ASSERT_NE(equip, nullptr);
    // Four wears, matching the four positions WearEquip can show.
    ASSERT_EQ(equip->wears.size(), 4u);
    for (auto& w : equip->wears)
        EXPECT_TRUE(w);
    auto* coat = player->GetComponentInChildren<CoatSkin>();
    ASSERT_NE(coat, nullptr);
    EXPECT_EQ(coat->coats.size(), 4u);  // one tint per coat of the coat shop
    // The number of rare coats is taken from the shop panel itself, so adding a coat there without
    // a tint here fails the test. Such a coat would leave the predator in its base colour.
    UnlockSkinShopPanel* rare = ui().GetPanel<UnlockSkinShopPanel>();
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(coat->rareCoats.size(), rare->skinItems.size());  // and per rare coat
}

}  // namespace
