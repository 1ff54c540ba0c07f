// Controls driven by pointers: button tint, slider, scroll view, event
// trigger entries and the joystick.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EasyJoystick.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UITestSupport.h"

namespace uitest {
namespace {

// Scripted pointers press, move and lift over controls built on a fresh canvas, and the tests
// check the values, colours and callbacks that come out. A pointer call only queues up what the UI
// will see; a test then runs a frame before it checks the effect. Positions given to pointers are
// screen pixels with y down, while anchored positions have y up, both meeting at the centre (640,
// 360). Small builders make a slider or a scroll view from plain nodes, and the joystick tests add
// their own parts on top of the same canvas.
struct ControlsTest : UIFixture {
    Node* canvas = nullptr;
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas(engine);
    }
};

// --- Button -------------------------------------------------------------------

TEST_F(ControlsTest, ButtonTintFollowsHoverPressAndInteractable) {
    Image* image = MakeImage(engine, canvas, "Button", {0, 0}, {200, 100}, {1.0f, 0.5f, 1.0f, 1.0f});
    auto* button = image->GetNode().AddComponent<Button>();
    // With no fade, the tint reaches its target within the frame that changes the state, so the
    // checks below can compare colours exactly.
    button->fadeDuration = 0.0f;
    button->highlightedColor = {0.8f, 0.8f, 0.8f, 1.0f};
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    button->disabledColor = {1.0f, 1.0f, 1.0f, 0.25f};
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });

    // The button covers x 540..740 and y 310..410, so the first point is its centre and the second
    // is well clear of it.
    const glm::vec2 inside{640, 360}, outside{100, 100};
    pointers.Hover(outside);
    Frame();
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
    EXPECT_EQ(image->Tint(), button->normalColor);

    pointers.Hover(inside);
    Frame();
    EXPECT_EQ(image->Tint(), button->highlightedColor);
    // The tint multiplies the image's own colour, which stays as it was.
    EXPECT_EQ(image->DrawColor(1.0f), glm::vec4(0.8f, 0.4f, 0.8f, 1.0f));
    EXPECT_EQ(image->color, glm::vec4(1.0f, 0.5f, 1.0f, 1.0f));

    // The mouse id matters: a mouse still hovers after its button is released, which is why the
    // tint ends as highlighted, not normal, after the click further down.
    pointers.Press(inside, PointerSample::MouseId);
    Frame();
    EXPECT_EQ(image->Tint(), button->pressedColor);
    // Dragged off while held: no longer pressed, and no click on release there.
    pointers.MoveTo(outside, PointerSample::MouseId);
    Frame();
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
    pointers.Release(PointerSample::MouseId);
    Frame();
    EXPECT_EQ(clicks, 0);

    pointers.Press(inside, PointerSample::MouseId);
    Frame();
    pointers.Release(PointerSample::MouseId);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->Tint(), button->highlightedColor);

    // The mouse is still over the button here, so this also shows that the disabled colour wins
    // over the hover colour.
    button->interactable = false;
    Frame();
    EXPECT_EQ(image->Tint(), button->disabledColor);
    Tap(inside, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ButtonTintFadesOverRealTimeWhilePaused) {
    Image* image = MakeImage(engine, canvas, "Button", {0, 0}, {200, 100});
    auto* button = image->GetNode().AddComponent<Button>();
    button->fadeDuration = 0.1f;
    button->pressedColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // A time scale of zero stops scaled time. A fade driven by it would stay at its starting tint,
    // and the part-way check would fail.
    engine.time.SetTimeScale(0.0f);
    pointers.Press({640, 360});
    Frame();
    // One frame has to be shorter than the 0.1 s fade for this to land between the two colours,
    // and the ten frames that follow have to outlast the rest of it.
    const float partWay = image->Tint().x;
    EXPECT_GT(partWay, 0.0f);
    EXPECT_LT(partWay, 1.0f);
    Frame(10);
    EXPECT_EQ(image->Tint(), button->pressedColor);
}

// --- Slider -------------------------------------------------------------------

struct SliderParts {
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
};

// A 200 x 20 slider at the screen centre: its fill and handle cover its full rect.
SliderParts MakeSlider(Engine& engine, Node* canvas) {
    Image* background = MakeImage(engine, canvas, "Slider", {0, 0}, {200, 20});
    Node* fillArea = MakeRect(engine, &background->GetNode(), "Fill Area", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The fill has no size of its own and both its x anchors start at 0. Its width comes from the
    // slider moving anchorMax.x, so a value of 0.25 gives a quarter of the 200 units.
    Node* fill = MakeRect(engine, fillArea, "Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0});
    fill->AddComponent<Image>();
    Node* handleArea =
        MakeRect(engine, &background->GetNode(), "Handle Area", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Unlike the fill, the handle has a fixed width of 20. The slider moves both of its x anchors
    // together, so it slides without stretching.
    Node* handle = MakeRect(engine, handleArea, "Handle", {0, 0}, {0, 1}, {0, 0}, {20, 0});
    handle->AddComponent<Image>();
    auto* slider = background->GetNode().AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    return {slider, slider->fillRect.Get(), slider->handleRect.Get()};
}

TEST_F(ControlsTest, SliderRaisesChangesOnlyWhenTheValueChanges) {
    SliderParts s = MakeSlider(engine, canvas);
    std::vector<float> changes;
    s.slider->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });

    // Of these five calls two are heard. The repeated 0.5 changes nothing, the 0.7 is set
    // silently, 2.0 is clamped to 1.0 and reported as such, and the last 1.0 equals the value
    // already held.
    s.slider->SetValue(0.5f);
    s.slider->SetValue(0.5f);
    s.slider->SetValueWithoutNotify(0.7f);
    s.slider->SetValue(2.0f);  // clamped to the maximum
    s.slider->SetValue(1.0f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));

    // Setting silently skips the callback but still moves the fill and handle, and does so at
    // once, with no frame in between.
    s.slider->SetValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(s.fill->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(s.handle->anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(s.handle->anchorMax.x, 0.25f);
    auto fillRect = ScreenRectOf(s.fill->GetNode());
    ASSERT_TRUE(fillRect);
    EXPECT_NEAR(fillRect->width, 50.0f, 1e-3f);

    s.slider->maxValue = 10.0f;
    s.slider->wholeNumbers = true;
    changes.clear();
    // 3.4 and 2.6 both round to 3, so the second call is no change and raises nothing.
    s.slider->SetValue(3.4f);
    s.slider->SetValue(2.6f);
    EXPECT_EQ(changes, (std::vector<float>{3.0f}));
}

TEST_F(ControlsTest, SliderFollowsPressAndDrag) {
    SliderParts s = MakeSlider(engine, canvas);
    std::vector<float> changes;
    s.slider->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });

    // The slider spans x 540..740 on screen.
    pointers.Press({590, 360});
    Frame();
    EXPECT_NEAR(s.slider->Value(), 0.25f, 1e-4f);
    // Drags follow from the first pixel (no threshold) and clamp at the ends.
    pointers.MoveTo({593, 400});
    Frame();
    EXPECT_NEAR(s.slider->Value(), 0.265f, 1e-4f);
    pointers.MoveTo({900, 360});
    Frame();
    EXPECT_FLOAT_EQ(s.slider->Value(), 1.0f);
    Frame(3);  // held still
    pointers.MoveTo({950, 360});
    Frame();  // still at the end
    pointers.Release();
    Frame();
    // The three changes are 0.25, 0.265 and 1.0. Holding still, and moving from 900 to 950 beyond
    // the end, leave the value at 1.0 and add none.
    EXPECT_EQ(changes.size(), 3u);

    // A Filled fill image shows the value as its fill amount.
    auto* fillImage = s.fill->GetNode().GetComponent<Image>();
    // The type has to be set before the next SetValue, which then drives the fill amount in place
    // of the anchor. The anchor stays at 1, because narrowing the rect as well would shrink the
    // visible fill twice.
    fillImage->type = ImageType::Filled;
    fillImage->fillMethod = FillMethod::Horizontal;
    s.slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(fillImage->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(s.fill->anchorMax.x, 1.0f);

    s.slider->interactable = false;
    // This is the right end of the slider, where an interactable one would jump to 1.0.
    Tap({740, 360});
    EXPECT_FLOAT_EQ(s.slider->Value(), 0.4f);
}

// --- Scroll view ----------------------------------------------------------------

struct ScrollParts {
    ScrollRect* scroll;
    RectTransform* content;
    Button* item;
};

// A 200 x 200 view at the screen centre over 600 units of content, top-aligned.
ScrollParts MakeScroll(Engine& engine, Node* canvas) {
    Image* view = MakeImage(engine, canvas, "Scroll View", {0, 0}, {200, 200});
    // Anchored to the view's top edge with its pivot at the top, the content sits at y 0 when
    // scrolled to the top. It overhangs by 600 - 200 = 400 units, so y 400 is the bottom.
    Node* content =
        MakeRect(engine, &view->GetNode(), "Content", {0, 1}, {1, 1}, {0, 0}, {0, 600}, {0.5f, 1.0f});
    // The item is as tall as the content, so a pointer at the view's centre is over this button at
    // every scroll position.
    Image* itemImage = MakeImage(engine, content, "Item", {0, 0}, {100, 600});
    auto* item = itemImage->GetNode().AddComponent<Button>();
    auto* scroll = view->GetNode().AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    // Without inertia the content stops where the pointer leaves it, so positions can be checked
    // exactly. The glide test turns it back on.
    scroll->inertia = false;
    return {scroll, scroll->content.Get(), item};
}

TEST_F(ControlsTest, ScrollNormalizedPositionRunsFromBottomToTop) {
    ScrollParts s = MakeScroll(engine, canvas);
    EXPECT_FLOAT_EQ(s.scroll->VerticalNormalizedPosition(), 1.0f);
    s.scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(s.content->AnchoredPosition().y, 400.0f);
    EXPECT_FLOAT_EQ(s.scroll->VerticalNormalizedPosition(), 0.0f);
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(s.content->AnchoredPosition().y, 200.0f);
    s.scroll->SetVerticalNormalizedPosition(1.0f);

    // One notch towards the user scrolls down by the sensitivity.
    pointers.Hover({640, 360});
    pointers.Wheel({0, -1});
    Frame();
    EXPECT_NEAR(s.scroll->VerticalNormalizedPosition(), 1.0f - 30.0f / 400.0f, 1e-5f);
    // Clamped: the wheel cannot scroll past the top.
    pointers.Wheel({0, 10});
    Frame();
    EXPECT_FLOAT_EQ(s.scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ControlsTest, ScrollDragMovesTheContentAndCancelsTheClick) {
    ScrollParts s = MakeScroll(engine, canvas);
    int clicks = 0;
    s.item->onClick.Subscribe([&] { ++clicks; });

    pointers.Press({640, 360});
    Frame();
    pointers.MoveTo({640, 340});  // past the drag threshold: the drag begins here
    Frame();
    pointers.MoveTo({640, 240});
    Frame();
    // The movement is measured from where the drag began, not from the press: 340 - 240 = 100
    // units of the 400, leaving 0.75. Counting from the press at 360 would give 0.7.
    EXPECT_NEAR(s.scroll->VerticalNormalizedPosition(), 0.75f, 1e-5f);
    pointers.MoveTo({640, 340});
    Frame();
    pointers.MoveTo({640, 700});  // far past the top: clamped
    Frame();
    pointers.Release();
    Frame();
    EXPECT_FLOAT_EQ(s.scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(clicks, 0);

    // Items scrolled out of the view are clipped away from pointers.
    s.scroll->SetVerticalNormalizedPosition(0.0f);
    // At the bottom the item spans y -140..460 on screen, so this point is inside the item's own
    // rect but above the view's top edge at 260.
    EXPECT_EQ(ui->Raycast({640, 200}), nullptr);
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ScrollGlidesAfterAFlingAndComesToRest) {
    ScrollParts s = MakeScroll(engine, canvas);
    s.scroll->inertia = true;
    pointers.Press({640, 450});
    Frame();
    // Seven moves of 20 pixels a frame build up an upward speed. The content travels 120 units,
    // well short of the 400 available, so there is room left to glide.
    for (int y = 430; y >= 310; y -= 20) {
        pointers.MoveTo({640, static_cast<float>(y)});
        Frame();
    }
    pointers.Release();
    Frame();
    const float released = s.scroll->VerticalNormalizedPosition();
    Frame();
    EXPECT_LT(s.scroll->VerticalNormalizedPosition(), released);
    Frame(600);
    // The comparison is exact: the velocity has to become zero, not just keep shrinking towards
    // it.
    EXPECT_EQ(s.scroll->Velocity(), glm::vec2(0.0f));
    EXPECT_GE(s.scroll->VerticalNormalizedPosition(), 0.0f);
}

// --- Event trigger --------------------------------------------------------------

TEST_F(ControlsTest, EventTriggerEntriesRunTheirCallbacks) {
    Image* image = MakeImage(engine, canvas, "Eat_BTN", {0, 0}, {100, 100});
    auto* trigger = image->GetNode().AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    // The text pointer is captured by value because the returned callback outlives this call,
    // while the journal is captured by reference so that all entries land in one list.
    auto log = [&](const char* what) { return [&seen, what](PointerEventData&) { seen.push_back(what); }; };
    trigger->AddListener(EventTriggerType::PointerDown, log("down"));
    trigger->AddListener(EventTriggerType::PointerDown, log("down2"));
    trigger->AddListener(EventTriggerType::PointerUp, log("up"));
    trigger->AddListener(EventTriggerType::PointerEnter, log("enter"));
    trigger->AddListener(EventTriggerType::PointerExit, log("exit"));
    trigger->AddListener(EventTriggerType::Drag, log("drag"));
    trigger->AddListener(EventTriggerType::PointerClick, log("click"));

    pointers.Press({640, 360});
    Frame();
    pointers.MoveTo({660, 360});
    Frame();
    pointers.MoveTo({640, 360});
    Frame();
    pointers.Release();
    Frame();
    // Listeners of one type run in the order they were added. The 20-pixel drag does not cost the
    // trigger its click, and lifting the pointer ends the hover, hence the closing exit.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"enter", "down", "down2", "drag", "drag", "up", "click", "exit"}));

    // A press that leaves the node: exit while held, up where it lifts, no click.
    seen.clear();
    pointers.Press({640, 360});
    Frame();
    pointers.MoveTo({100, 100});
    Frame();
    pointers.Release();
    Frame();
    // The exit comes before the drag of the same move, and both drag and up still go to the node
    // that was pressed, not to what lies under the pointer.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "down2", "exit", "drag", "up"}));
}

// A hold on a trigger that goes while the finger stays down ends there: the trigger hears its
// up (and its exit, if its node left) at once, and no click follows when the finger lifts.
TEST_F(ControlsTest, AHoldEndsWhenItsTriggerIsHiddenOrDisabledUnderTheFinger) {
    using Journal = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(Node& trigger, Node& group, bool on)> show;
        Journal whenGone;   // the frame after it went
        Journal afterLift;  // shown again under the finger, then lifted
    };
    // Hiding a node takes it from under the finger, so it hears an exit, and a fresh enter when
    // shown again. Disabling only the trigger leaves the node in place, so the hover carries on
    // unheard and just the final exit is left. In no case does the return start a new press.
    const Case cases[] = {
        {"its node hidden",
         [](Node& t, Node&, bool on) { t.SetActive(on); },
         {"enter", "down", "up", "exit"},
         {"enter", "exit"}},
        {"a parent hidden",
         [](Node&, Node& g, bool on) { g.SetActive(on); },
         {"enter", "down", "up", "exit"},
         {"enter", "exit"}},
        {"the trigger disabled",
         [](Node& t, Node&, bool on) { t.GetComponent<EventTrigger>()->SetEnabled(on); },
         {"enter", "down", "up"},
         {"exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* group = MakeRect(engine, canvas, "Skill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Node& node = MakeImage(engine, group, "Drinking_BTN", {0, 0}, {100, 100})->GetNode();
        auto* trigger = node.AddComponent<EventTrigger>();
        Journal seen;
        for (const auto& entry :
             {std::pair{EventTriggerType::PointerEnter, "enter"},
              std::pair{EventTriggerType::PointerDown, "down"}, std::pair{EventTriggerType::PointerUp, "up"},
              std::pair{EventTriggerType::PointerExit, "exit"},
              std::pair{EventTriggerType::PointerClick, "click"}}) {
            const char* what = entry.second;
            trigger->AddListener(entry.first, [&seen, what](PointerEventData&) { seen.push_back(what); });
        }

        pointers.Press({640, 360});
        Frame();
        c.show(node, *group, false);
        Frame();
        EXPECT_EQ(seen, c.whenGone);

        seen.clear();
        c.show(node, *group, true);
        Frame();
        pointers.Release();
        Frame();
        EXPECT_EQ(seen, c.afterLift);

        // The next press is a whole one again.
        seen.clear();
        Tap({640, 360});
        EXPECT_EQ(seen, (Journal{"enter", "down", "up", "click", "exit"}));
        // Each case builds its own group, which must go before the next one: its callbacks refer
        // to this pass's journal, and its image would still lie at the tapped spot.
        engine.world.DestroyImmediate(group);
    }
}

// A button that hides itself as it is pressed (a one-shot skill) still hears the end of the press.
TEST_F(ControlsTest, APressThatHidesItsOwnNodeStillEndsWithAnUp) {
    Node& node = MakeImage(engine, canvas, "Through_BTN", {0, 0}, {100, 100})->GetNode();
    auto* trigger = node.AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData&) {
        seen.push_back("down");
        node.SetActive(false);
    });
    trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { seen.push_back("up"); });
    trigger->AddListener(EventTriggerType::PointerClick, [&](PointerEventData&) { seen.push_back("click"); });
    pointers.Press({640, 360});
    Frame();
    Frame();
    // The up arrives while the finger is still down. The same list after the lift shows that it
    // adds neither a second up nor a click.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
    pointers.Release();
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

// --- Joystick -------------------------------------------------------------------

struct JoystickTest : ControlsTest {
    EasyJoystick* stick = nullptr;
    RectTransform* knob = nullptr;
    std::vector<glm::vec2> moves;
    int ends = 0;
    // The base's centre on screen.
    const glm::vec2 centre{240, 560};

    void SetUp() override {
        // The base set-up has to come first, since it makes the canvas that the joystick is built
        // on.
        ControlsTest::SetUp();
        Image* base = MakeImage(engine, canvas, "EasyJoystick", {-400, -200}, {200, 200});
        // The stick is not handed this node and has to find it among its children; the tests watch
        // its rect to see it follow the pointer.
        Image* knobImage = MakeImage(engine, &base->GetNode(), "Knob", {0, 0}, {80, 80});
        knob = &knobImage->GetRectTransform();
        stick = base->GetNode().AddComponent<EasyJoystick>();
        stick->radius = 60.0f;
        stick->deadZone = 0.1f;
        stick->onMove.Subscribe([this](glm::vec2 v) { moves.push_back(v); });
        stick->onMoveEnd.Subscribe([this] { ++ends; });
        Frame();
    }
};

TEST_F(JoystickTest, ReportsTheDeflectionEveryFrameWhileHeldAndEndsOnce) {
    pointers.Press(centre + glm::vec2(30, 0));
    Frame();
    ASSERT_EQ(moves.size(), 1u);
    // 30 pixels over a radius of 60 gives 0.5. The dead zone of 0.1 is not taken out of the
    // reading, which would have made it smaller.
    EXPECT_EQ(moves.back(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(30, 0));

    Frame(2);  // held still, off centre
    EXPECT_EQ(moves.size(), 3u);

    // Past the rim the knob stops at the radius; screen y down is stick y down.
    pointers.MoveTo(centre + glm::vec2(0, -100));
    Frame();
    EXPECT_VEC2_NEAR(moves.back(), glm::vec2(0.0f, 1.0f));
    EXPECT_VEC2_NEAR(knob->AnchoredPosition(), glm::vec2(0, 60));
    pointers.MoveTo(centre + glm::vec2(-100, 100));
    Frame();
    // The offset is about 141 pixels long, so it is cut to length 1 with its direction kept,
    // giving 0.7071 on each axis instead of clamping each axis by itself.
    EXPECT_NEAR(moves.back().x, -0.70711f, 1e-4f);
    EXPECT_NEAR(moves.back().y, -0.70711f, 1e-4f);
    EXPECT_EQ(ends, 0);

    const size_t before = moves.size();
    pointers.Release();
    Frame(3);
    EXPECT_EQ(ends, 1);
    // Letting go is told by the end callback alone; no last zero move is reported.
    EXPECT_EQ(moves.size(), before);
    EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(stick->Axis(), glm::vec2(0.0f));
}

TEST_F(JoystickTest, InsideTheDeadZoneReadsRestAndStopsReportingWhenStill) {
    // 3 / 60 = 0.05 is under the dead zone of 0.1, so the press is reported once as zero and then
    // stays quiet, yet its release still counts as an end.
    pointers.Press(centre + glm::vec2(3, 0));
    Frame();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves.back(), glm::vec2(0.0f));
    Frame(2);
    EXPECT_EQ(moves.size(), 1u);
    pointers.Release();
    Frame();
    EXPECT_EQ(ends, 1);

    // Hidden while held: the stick lets go.
    pointers.Press(centre + glm::vec2(30, 0));
    Frame();
    stick->GetNode().SetActive(false);
    // No frame runs between hiding the node and this check, so the end has to be raised from
    // within SetActive.
    EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace uitest
