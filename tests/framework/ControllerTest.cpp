/*
 * Checks how messages reach commands and views through the controller, and how managers are
 * registered and looked up through the facade. A sent message goes to the command registered under
 * its name, or else to the views subscribed to that name. Helper commands and views note what
 * reached them in static counters or a shared journal, which the tests read right after sending
 * because delivery is synchronous. State held by the controller and the manager registry carries
 * over between tests, so tests use generated names, unsubscribe their views or clear the registry.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "framework/Base.h"
#include "framework/Controller.h"
#include "framework/Facade.h"
#include "framework/Message.h"

using namespace Framework;

namespace {

// Names are unique per test: the controller lives for the whole process.
std::string Unique(const std::string& base) {
    // Counts across all base names, so two calls never return the same string even for an equal
    // base.
    static int n = 0;
    return base + "#" + std::to_string(++n);
}

// The controller creates the instances itself, so the test can only observe them through static
// members. These keep their values between tests: clear them or compare with an earlier reading.
struct CountingCommand : ICommand {
    static inline int constructed = 0;
    static inline std::vector<const CountingCommand*> seen;
    CountingCommand() { ++constructed; }
    void Execute(IMessage&) override { seen.push_back(this); }
};

// Deliberately not derived from ICommand; the counter is the only trace that an instance was made.
struct NotACommand {
    static inline int constructed = 0;
    NotACommand() { ++constructed; }
};

struct ThrowingCommand : ICommand {
    void Execute(IMessage&) override { throw std::runtime_error("command failed"); }
};

// Writes "view:message" to a journal it does not own. Several views can share one journal, which
// then shows the order of calls between them.
struct RecordingView : IView {
    std::string name;
    std::vector<std::string>* journal;
    RecordingView(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    void OnMessage(IMessage& m) override { journal->push_back(name + ":" + m.Name()); }
};

// The message lives on the stack for the length of the call, and whatever a command throws comes
// out of here.
void Send(const std::string& name) {
    Message m(name);
    Controller::Instance().ExecuteCommand(m);
}

TEST(Message, TextForm) {
    EXPECT_EQ(Message("X").ToString(), "Notification Name: X\nBody:null\nType:null");
    Message withBody("SetSliderValue", MessageArray{MessageValue("HP"), MessageValue(0.5f)},
                     std::string("t"));
    EXPECT_EQ(withBody.ToString(), "Notification Name: SetSliderValue\nBody:[HP, 0.5]\nType:t");
    EXPECT_EQ(MessageValue(true).ToString(), "True");
    EXPECT_EQ(MessageValue(1400).ToString(), "1400");
}

// The view and the command share one name. While the command is registered the journal stays
// empty; once it is removed, the third send reaches the view, so its subscription was kept all
// along.
TEST(Controller, CommandsWinOverViewsAndEachMessageGetsAFreshCommand) {
    auto& c = Controller::Instance();
    std::string name = Unique("Cmd");
    std::vector<std::string> journal;
    RecordingView view("v", &journal);
    c.RegisterCommand(name, CommandClass::Of<CountingCommand>());
    c.RegisterViewCommand(&view, {name});
    CountingCommand::seen.clear();
    int before = CountingCommand::constructed;
    Send(name);
    Send(name);
    EXPECT_EQ(CountingCommand::constructed, before + 2);
    ASSERT_EQ(CountingCommand::seen.size(), 2u);
    EXPECT_TRUE(journal.empty());
    c.RemoveCommand(name);
    EXPECT_FALSE(c.HasCommand(name));
    Send(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"v:" + name}));
    // The view is a local and the controller outlives it, so it has to be unsubscribed before the
    // test returns.
    c.RemoveViewCommand(&view, {name});
}

// Registration accepts such a class, and sending constructs it once and then carries on without an
// error.
TEST(Controller, ClassThatIsNoCommandIsMadeAndDropped) {
    std::string name = Unique("NoCmd");
    Controller::Instance().RegisterCommand(name, CommandClass::Of<NotACommand>());
    int before = NotACommand::constructed;
    Send(name);
    EXPECT_EQ(NotACommand::constructed, before + 1);
}

// B is in both lists but is kept once, at its first position.
TEST(Controller, SubscriptionListsMergeAndEmpty) {
    auto& c = Controller::Instance();
    std::vector<std::string> journal;
    RecordingView view("v", &journal);
    c.RegisterViewCommand(&view, {"A", "B"});
    c.RegisterViewCommand(&view, {"B", "C"});
    EXPECT_EQ(c.ViewCommands(&view), (std::vector<std::string>{"A", "B", "C"}));
    c.RemoveViewCommand(&view, {"A", "B", "C"});
    // Removing the last name leaves the view known with an empty list, unlike a view that only
    // ever registered an empty list.
    EXPECT_TRUE(c.KnowsView(&view));
    EXPECT_TRUE(c.ViewCommands(&view).empty());
}

// Unsubscribing does not cost a view its place: first leaves and comes back after second, yet is
// still called before it.
TEST(Controller, ReceiversKeepFirstRegistrationOrder) {
    auto& c = Controller::Instance();
    std::string name = Unique("Order");
    std::vector<std::string> journal;
    RecordingView first("first", &journal), second("second", &journal);
    c.RegisterViewCommand(&first, {name});
    c.RegisterViewCommand(&second, {name});
    c.RemoveViewCommand(&first, {name});
    c.RegisterViewCommand(&first, {name});
    Send(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:" + name, "second:" + name}));
    c.RemoveViewCommand(&first, {name});
    c.RemoveViewCommand(&second, {name});
}

// The first send has only the meddler as receiver, and it swaps itself for late while being
// called. Late must therefore stay silent until the second send, which in turn no longer reaches
// the meddler.
TEST(Controller, DeliveryIsASnapshotAndHandlersMayChangeSubscriptions) {
    auto& c = Controller::Instance();
    std::string name = Unique("Snap");
    std::vector<std::string> journal;
    RecordingView late("late", &journal);
    struct Meddler : IView {
        std::string name;
        IView* other;
        std::vector<std::string>* journal;
        void OnMessage(IMessage& m) override {
            journal->push_back("meddler");
            Controller::Instance().RegisterViewCommand(other, {name});  // not part of this delivery
            Controller::Instance().RemoveViewCommand(this, {name});
            Message inner("Unrelated");
            Controller::Instance().ExecuteCommand(inner);  // no deadlock
            (void)m;
        }
    } meddler;
    meddler.name = name;
    meddler.other = &late;
    meddler.journal = &journal;
    c.RegisterViewCommand(&meddler, {name});
    Send(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler"}));
    Send(name);
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler", "late:" + name}));
    c.RemoveViewCommand(&late, {name});
}

// A failing command also stays registered, so the test has to remove it itself.
TEST(Controller, ErrorsPassBackToTheSenderAndTheLockIsFree) {
    auto& c = Controller::Instance();
    std::string name = Unique("Throw");
    c.RegisterCommand(name, CommandClass::Of<ThrowingCommand>());
    EXPECT_THROW(Send(name), std::runtime_error);
    EXPECT_TRUE(c.HasCommand(name));  // would deadlock if the lock were held
    c.RemoveCommand(name);
}

// A view that is a scene component and is destroyed without unsubscribing.
class ComponentView : public Framework::View {
public:
    int received = 0;
    void OnMessage(IMessage&) override { ++received; }
};

TEST(Controller, DestroyedComponentViewsAreNeverCalled) {
    engine::Engine engine;
    std::string name = Unique("Gone");
    engine::Node* n = engine.world.CreateNode("v");
    auto* view = n->AddComponent<ComponentView>();
    Controller::Instance().RegisterViewCommand(view, {name});
    Send(name);
    // The counter can only be read while the node exists; after the destruction below, the view
    // pointer is dangling.
    EXPECT_EQ(view->received, 1);
    engine.world.DestroyImmediate(n);
    Send(name);  // must not touch freed memory (ASan would tell)
}

// --- Facade ------------------------------------------------------------------

struct TestFacade : Facade {
    TestFacade() { InitFramework(); }
};

struct Plain {
    int value = 0;
};
struct OtherPlain {};
class TestManager : public Framework::Manager {};
class OtherManager : public Framework::Manager {};

// The registry is cleared before and after each test because the names P and M are reused.
// TearDown runs before the members are destroyed, so the engine still exists when its component
// managers are dropped.
struct Managers : ::testing::Test {
    engine::Engine engine;
    TestFacade facade;
    void SetUp() override { Facade::ClearManagers(); }
    void TearDown() override { Facade::ClearManagers(); }
};

// Adding b under a taken name changes nothing. An unknown name gives null, while a known name with
// the wrong type throws, so callers can tell the two apart.
TEST_F(Managers, FirstRegistrationWinsAndLookupsAreTyped) {
    auto a = std::make_shared<Plain>();
    a->value = 1;
    auto b = std::make_shared<Plain>();
    facade.AddManager("P", a);
    facade.AddManager("P", b);
    EXPECT_EQ(facade.GetManager<Plain>("P"), a.get());
    EXPECT_EQ(facade.GetManager<Plain>("Never"), nullptr);
    EXPECT_THROW(facade.GetManager<OtherPlain>("P"), std::bad_cast);
}

// The first add creates the GameManager node by itself. Adding the same name again returns the
// existing component, which is why the component count must not grow.
TEST_F(Managers, ComponentManagersLiveOnTheHostNode) {
    auto* m = facade.AddManager<TestManager>("M");
    engine::Node* host = engine.world.Find("GameManager");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(&m->GetNode(), host);
    size_t components = host->Components().size();
    EXPECT_EQ(facade.AddManager<TestManager>("M"), m);
    EXPECT_EQ(host->Components().size(), components);
    EXPECT_THROW(facade.GetManager<OtherManager>("M"), std::bad_cast);
    facade.RemoveManager("M");
    EXPECT_EQ(facade.GetManager<TestManager>("M"), nullptr);
    // The name is free as soon as RemoveManager returns, but the component is only expected to be
    // gone from the node after a frame.
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(host->GetComponent<TestManager>(), nullptr);
}

// Destroying the host takes the manager with it without a RemoveManager call, and the lookup must
// then give null instead of the old pointer.
TEST_F(Managers, AnExistingHostNodeIsUsedAndAGoneManagerReadsAsAbsent) {
    engine::Node* host = engine.world.CreateNode("GameManager");
    auto* m = facade.AddManager<TestManager>("M");
    EXPECT_EQ(&m->GetNode(), host);
    engine.world.DestroyImmediate(host);
    EXPECT_EQ(facade.GetManager<TestManager>("M"), nullptr);
}

// Probe makes the inherited RegisterMessage callable from the test. An empty list leaves the view
// unknown, and the first real name adds it.
TEST(BaseMessages, EmptyListDoesNotAddTheView) {
    struct Probe : Framework::View {
        void Register(const std::vector<std::string>& names) { RegisterMessage(this, names); }
    };
    engine::Engine engine;
    auto* v = engine.world.CreateNode("v")->AddComponent<Probe>();
    v->Register({});
    EXPECT_FALSE(Controller::Instance().KnowsView(v));
    v->Register({"Something"});
    EXPECT_TRUE(Controller::Instance().KnowsView(v));
}

}  // namespace
