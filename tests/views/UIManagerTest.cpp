/*
 * Checks the panel stack against small fixture templates, using a view that counts its own
 * callbacks. A pushed panel is loaded under the root once, pausing the one below it; a pop hides
 * it but keeps it loaded for the next push. Releasing is what destroys panels, and the objects go
 * when a frame has run, so those tests hold handles and step the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/TestPaths.h"
#include "views/UIManager.h"

namespace {

// Counts what the stack does to it; found by a path in its creation handler.
class CountingView : public APanelViewBase {
public:
    int created = 0, entered = 0, exited = 0, paused = 0, resumed = 0;
    bool foundLabel = false;
    void OnCreate() override {
        ++created;
        // Finding a child here shows that the template's nodes exist before the creation handler
        // runs.
        foundLabel = GetNode().Find("Label") != nullptr;
    }
    void OnEnter() override {
        ++entered;
        // The base handler still runs, so tests can check the canvas group as well as the
        // counters.
        APanelViewBase::OnEnter();
    }
    void OnExit() override {
        ++exited;
        APanelViewBase::OnExit();
    }
    void OnPause() override { ++paused; }
    void OnResume() override { ++resumed; }
};

engine::EngineConfig Fixtures() {
    engine::EngineConfig c;
    c.assetRoots = {testsupport::FixturesDir() / "views"};
    return c;
}

struct Stack : ::testing::Test {
    // Must stay above ui: the UI manager looks for its root in the engine when constructed, and
    // members are destroyed in reverse order.
    engine::Engine engine{Fixtures()};
    UIManager ui;  // finds or makes the root on construction
    CountingView* Panel(const char* name) { return static_cast<CountingView*>(ui.Loaded(name)); }
    // For loaded panels that have a canvas group; neither pointer is checked.
    float Alpha(const char* name) {
        return Panel(name)->GetNode().GetComponent<engine::ui::CanvasGroup>()->alpha;
    }
};

TEST_F(Stack, PushLoadsUnderTheRootAndShows) {
    ASSERT_TRUE(ui.uiRootView);
    EXPECT_EQ(ui.uiRootView->Name(), "UIRoot");
    ui.PushPanel<CountingView>("PanelA");
    CountingView* a = Panel("PanelA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetNode().Parent(), ui.uiRootView.Get());
    EXPECT_TRUE(a->foundLabel);
    EXPECT_EQ(a->entered, 1);
    EXPECT_EQ(Alpha("PanelA"), 1.0f);
    ui.PushPanel<CountingView>("PanelA");  // already on top: nothing
    EXPECT_EQ(a->entered, 1);
    EXPECT_EQ(a->paused, 0);
    EXPECT_EQ(ui.StackSize(), 1u);
}

TEST_F(Stack, PopHidesKeepsLoadedAndAPushShowsTheSameObject) {
    ui.PushPanel<CountingView>("PanelA");
    ui.PushPanel<CountingView>("PanelB");
    CountingView* a = Panel("PanelA");
    CountingView* b = Panel("PanelB");
    EXPECT_EQ(a->paused, 1);
    EXPECT_EQ(a->GetNode().SiblingIndex(), 0);  // B drawn above A
    EXPECT_EQ(Alpha("PanelA"), 1.0f);           // the covered panel stays visible
    ui.PopPanel();
    EXPECT_EQ(b->exited, 1);
    EXPECT_EQ(Alpha("PanelB"), 0.0f);
    EXPECT_FALSE(b->GetNode().GetComponent<engine::ui::CanvasGroup>()->blocksRaycasts);
    // Hidden by opacity and blocked raycasts alone, the node itself stays active.
    EXPECT_TRUE(b->GetNode().ActiveSelf());
    EXPECT_EQ(a->resumed, 1);
    ui.PushPanel<CountingView>("PanelB");
    // The same pointer and a creation count of 1 show that the second push reused the hidden
    // object.
    EXPECT_EQ(Panel("PanelB"), b);
    EXPECT_EQ(b->created, 1);
    ui.PopPanel();
    ui.PopPanel();
    ui.PopPanel();  // empty: nothing
    EXPECT_EQ(ui.StackSize(), 0u);
}

TEST_F(Stack, PushingALowerPanelAgainStacksItTwice) {
    ui.PushPanel<CountingView>("PanelA");
    ui.PushPanel<CountingView>("PanelB");
    // The stack is now A, B, A, with both A entries standing for one object. Popping the upper one
    // hides that object, although its lower entry remains.
    ui.PushPanel<CountingView>("PanelA");
    EXPECT_EQ(ui.StackSize(), 3u);
    ui.PopPanel();  // hides A, resumes B
    EXPECT_EQ(Alpha("PanelA"), 0.0f);
    EXPECT_EQ(Panel("PanelB")->resumed, 1);
    EXPECT_EQ(ui.StackSize(), 2u);
}

TEST_F(Stack, ReleaseSparesStackedPanelsAndReleaseAllDestroysEverything) {
    ui.PushPanel<CountingView>("PanelA");
    ui.PushPanel<CountingView>("PanelB");
    // Leaves A on the stack and B loaded but off it, the two cases ReleasePanel has to tell apart.
    ui.PopPanel();
    ui.ReleasePanel("PanelA");  // on the stack: untouched
    ui.ReleasePanel("Nothing");
    EXPECT_NE(Panel("PanelA"), nullptr);
    engine::Handle<CountingView> a(Panel("PanelA")), b(Panel("PanelB"));
    ui.ReleasePanel("PanelB");
    EXPECT_EQ(ui.Loaded("PanelB"), nullptr);
    ui.ReleaseAllPanel();
    // The handle still resolves here, because the object is not destroyed until the frame below.
    EXPECT_EQ(a->exited, 0);  // no OnExit on release
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(ui.panelDict.empty());
    EXPECT_EQ(ui.StackSize(), 0u);
    ui.PushPanel<CountingView>("PanelA");  // a fresh copy
    EXPECT_EQ(Panel("PanelA")->created, 1);
}

TEST_F(Stack, PanelsWithoutAGroupAndMissingTemplates) {
    ui.PushPanel<CountingView>("Bare");
    EXPECT_EQ(Panel("Bare")->entered, 1);
    ui.PopPanel();
    EXPECT_EQ(Panel("Bare")->exited, 1);
    ui.PushPanel<CountingView>("NoSuchPanel");
    // The template exists but the class name is unknown, so nothing may be left on the stack.
    ui.PushPanel("NoSuchViewClass", "PanelA");
    EXPECT_EQ(ui.StackSize(), 0u);
}

TEST_F(Stack, APushThatCannotLoadLeavesTheTopAsItWas) {
    ui.PushPanel<CountingView>("PanelA");
    CountingView* a = Panel("PanelA");
    ui.PushPanel<CountingView>("NoSuchPanel");  // no template
    ui.PushPanel("NoSuchViewClass", "PanelB");  // template, but no such class
    // Loading has to succeed before the top panel is paused; otherwise a failed push would leave A
    // paused with nothing above it.
    EXPECT_EQ(a->paused, 0);
    EXPECT_EQ(ui.Top(), a);
    EXPECT_EQ(ui.StackSize(), 1u);
    ui.PushPanel<CountingView>("PanelB");
    EXPECT_EQ(a->paused, 1);
}

TEST(StackRoot, AnExistingRootNodeIsUsed) {
    engine::Engine engine{Fixtures()};
    // Made before the UI manager, which must adopt it and not create a second root.
    engine::Node* root = engine.world.CreateNode("UIRoot");
    UIManager ui;
    EXPECT_EQ(ui.uiRootView.Get(), root);
    ui.PushPanel<CountingView>("PanelA");
    EXPECT_EQ(ui.Loaded("PanelA")->GetNode().Parent(), root);
}

}  // namespace
