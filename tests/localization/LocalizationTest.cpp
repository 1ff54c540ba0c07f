/*
 * Checks how one process-wide language choice reaches texts and pictures. A manager turns the
 * device language into the static LanguageManager::mLanguage; texts take their variant when their
 * node is enabled, images when a scene loads. Because that choice is static, the fixture resets it
 * before and after a test, and some tests write it directly without a manager. The device locale
 * has to be registered first, since the manager helper writes through the pointer SetUp fills.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/DeviceLocale.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/LanguageImageComponent.h"
#include "localization/LanguageManager.h"
#include "localization/LanguageTextComponent.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPaths.h"

namespace {

engine::EngineConfig WithSceneFixtures() {
    engine::EngineConfig config;
    config.assetRoots = {testsupport::FixturesDir() / "core"};
    return config;
}

struct Localization : ::testing::Test {
    testsupport::LogCapture log;
    // Built after the log capture and destroyed before it, so lines logged while the engine starts
    // or shuts down still find the capture in place.
    engine::Engine engine{WithSceneFixtures()};
    engine::DeviceLocale* device = nullptr;

    void SetUp() override {
        LanguageManager::ResetForTests();
        // The engine takes over the unique_ptr; the raw pointer kept here lets a test change the
        // language afterwards.
        device = &engine.AddService(std::make_unique<engine::DeviceLocale>());
    }
    void TearDown() override { LanguageManager::ResetForTests(); }

    LanguageManager* Manager(const std::string& deviceLanguage, const std::string& node = "LanguageManager") {
        // Set before the component is added: tests read mLanguage straight after this call, with
        // no frame in between.
        device->language = deviceLanguage;
        return engine.world.CreateNode(node)->AddComponent<LanguageManager>();
    }
    // A text whose variants are set before its node is first enabled, as a template does.
    engine::ui::Text* Label(const std::string& ch, const std::string& en, bool active = true) {
        engine::Node* node = engine.world.CreateNode("Label");
        node->SetActive(false);
        auto* text = node->AddComponent<engine::ui::Text>();
        auto* language = node->AddComponent<LanguageTextComponent>();
        language->ChineseText = ch;
        language->EnglishText = en;
        // With active false the node stays disabled, and a test can look at the raw variants
        // before enabling it itself.
        node->SetActive(active);
        return text;
    }
    void Frame() { engine.RunFrame(1.0 / 60); }
};

TEST_F(Localization, DeviceLanguagePicksChineseForEveryChineseScript) {
    struct Case {
        const char* device;
        Language language;
    };
    // The rule follows the language subtag, not the prefix: "zh" alone or followed by "-" or "_"
    // is Chinese in either letter case, while "zhx" falls to English like any other language.
    const Case cases[] = {
        {"zh", Language::Chinese},    {"zh-CN", Language::Chinese},   {"zh_TW", Language::Chinese},
        {"zh-TW", Language::Chinese}, {"zh-Hant", Language::Chinese}, {"zh-Hans-CN", Language::Chinese},
        {"ZH-hk", Language::Chinese}, {"ja", Language::English},      {"ja-JP", Language::English},
        {"en-US", Language::English}, {"zhx", Language::English},     {"", Language::English},
    };
    for (const Case& c : cases) {
        // The first manager fixes the language for the process, so without this reset the later
        // cases would still see the result of "zh".
        LanguageManager::ResetForTests();
        LanguageManager* manager = Manager(c.device);
        EXPECT_EQ(LanguageManager::mLanguage, c.language) << c.device;
        // Removed at once instead of waiting for a frame, so the next case starts without the
        // previous manager's node.
        engine.world.DestroyImmediate(&manager->GetNode());
    }
}

TEST_F(Localization, OnlyTheFirstManagerOfTheProcessSurvives) {
    LanguageManager* first = Manager("zh-TW");
    EXPECT_TRUE(first->GetNode().KeptAcrossLoads());
    Manager("en-GB", "SecondManager");
    // The surplus manager's node is looked up after a whole frame has run, which leaves room for a
    // deferred removal.
    Frame();
    EXPECT_EQ(engine.world.Find("SecondManager"), nullptr);
    EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);
    ASSERT_TRUE(engine.scenes.LoadSceneNow("Second"));
    // Comparing addresses shows that the same node came through the load, not a new one with an
    // equal name.
    EXPECT_EQ(engine.world.Find("LanguageManager"), &first->GetNode());
    // One manager, so one line per load.
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& l) { return l.text == "Chinese======================="; }),
              1);
}

TEST_F(Localization, TextsShowTheVariantOfTheLanguageWithTheFixUps) {
    struct Case {
        Language language;
        std::string ch, en, shown;
    };
    // A "*" and the two characters backslash and n both become a line break. In the last row the
    // text is a, two backslashes, n, b, backslash: the second backslash pairs with the n, the
    // first stays, and so does the one at the end.
    const Case cases[] = {
        {Language::Chinese, "不", "No", "取消"},
        {Language::Chinese, "对", "Yes", "确定"},
        {Language::Chinese, "范围", "Scope", "开始射击"},
        {Language::Chinese, "不要", "Don't", "不要"},  // whole texts only
        {Language::English, "不", "不", "不"},         // the English text is never rewritten
        {Language::English, "加载", "Loading*please wait", "Loading\nplease wait"},
        {Language::Chinese, "第一行\\n第二行*第三行", "x", "第一行\n第二行\n第三行"},
        {Language::English, "x", "a\\\\nb\\", "a\\\nb\\"},
    };
    for (const Case& c : cases) {
        LanguageManager::mLanguage = c.language;
        // The label is created active, so enabling it has already filled in the text by the time
        // Label returns.
        EXPECT_EQ(Label(c.ch, c.en)->text, c.shown) << c.ch << " / " << c.en;
    }
}

TEST_F(Localization, TheFixUpRewritesTheChineseTextOnceAndTextsFollowEachEnabling) {
    engine::ui::Text* text = Label("加载", "Loading", false);
    auto* language = text->GetNode().GetComponent<LanguageTextComponent>();
    EXPECT_EQ(language->ChineseText, "加载");  // not enabled yet
    Manager("zh-CN");
    text->GetNode().SetActive(true);
    EXPECT_EQ(language->ChineseText, "加载中");
    EXPECT_EQ(text->text, "加载中");
    EXPECT_EQ(language->EnglishText, "Loading");
    text->SetText("changed");
    // Enabling again throws away the manual "changed" and starts from a ChineseText that is
    // already rewritten. The result is still 加载中, so the fix-up does not pile up.
    text->GetNode().SetActive(false);
    text->GetNode().SetActive(true);
    EXPECT_EQ(text->text, "加载中");
    // An absent variant is a template fault, reported.
    LanguageManager::mLanguage = Language::English;
    Label("只有中文", "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "English text is not set"));
}

TEST_F(Localization, SceneLoadsApplyTheLanguageToImagesAndToInactiveTexts) {
    // Three separate sprites, told apart by pointer: a picture left untouched is as visible as a
    // wrong choice.
    auto chinese = std::make_shared<engine::Sprite>();
    auto english = std::make_shared<engine::Sprite>();
    auto original = std::make_shared<engine::Sprite>();
    auto makeImage = [&](const std::string& name) {
        engine::Node* node = engine.world.CreateNode(name);
        auto* image = node->AddComponent<engine::ui::Image>();
        image->sprite = original;
        auto* language = node->AddComponent<LanguageImageComponent>();
        language->ChineseSprite = chinese;
        language->EnglishSprite = english;
        // Without this the nodes would go with the old scene, and the pointers checked after the
        // load would dangle.
        engine.world.KeepAcrossLoads(node);
        return image;
    };
    Manager("zh-Hant");
    engine::ui::Image* flag = makeImage("Flag");
    engine::ui::Image* hidden = makeImage("HiddenFlag");
    hidden->GetNode().SetActive(false);
    engine::ui::Text* label = Label("戏", "Play", false);
    engine.world.KeepAcrossLoads(&label->GetNode());
    // Not applied at creation: the template's picture stays until a scene load.
    EXPECT_EQ(flag->sprite, original);

    ASSERT_TRUE(engine.scenes.LoadSceneNow("Second"));
    EXPECT_TRUE(log.Has("Chinese======================="));
    EXPECT_EQ(flag->sprite, chinese);
    EXPECT_EQ(hidden->sprite, chinese);
    EXPECT_EQ(label->text, "戏");  // not enabled yet: no fix-up
}

}  // namespace
