/*
 * Checks the order of callbacks and the state pointers of the characters' state machine. The test
 * states write each entry, exit and tick into the journal of a shared Owner, and their hooks let a
 * test ask for transitions from inside a callback. Building a machine already enters its first
 * state, so most tests clear the journal after set-up and then compare the whole sequence. The
 * states hold a plain pointer to the Owner, which is therefore declared before them and outlives
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/FSMSystem.h"

namespace {

struct Owner {
    std::vector<std::string> journal;
};

// A hook runs after its callback has written to the journal, so whatever a nested transition
// writes comes after the line of the callback that caused it. Empty hooks are skipped, and leaving
// has none.
struct JournalState : CharacterFSMState<Owner> {
    std::function<void(JournalState&)> onEnter, onUpdate, onFixed;
    JournalState(int id, Owner* o) : CharacterFSMState<Owner>(id, o) {}
    void DoBeforeEntering() override {
        owner->journal.push_back("enter" + std::to_string(ID));
        if (onEnter) onEnter(*this);
    }
    void DoBeforeLeaving() override { owner->journal.push_back("leave" + std::to_string(ID)); }
    void Update() override {
        owner->journal.push_back("update" + std::to_string(ID));
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override {
        owner->journal.push_back("fixed" + std::to_string(ID));
        if (onFixed) onFixed(*this);
    }
};

TEST(FSMSystem, StartsInsideItsInitialState) {
    Owner o;
    auto a = std::make_shared<JournalState>(1, &o);
    FSMSystem m(a);
    EXPECT_EQ(o.journal, (std::vector<std::string>{"enter1"}));
    EXPECT_EQ(m.currentState, a.get());
    EXPECT_EQ(a->system, &m);
    // There is no previous state until a first transition has been made.
    EXPECT_EQ(m.prviousState, nullptr);
}

TEST(FSMSystem, TransitionOrderAndWhatEnteringSees) {
    Owner o;
    auto a = std::make_shared<JournalState>(1, &o);
    auto b = std::make_shared<JournalState>(2, &o);
    FSMSystem m(a);
    m.AddState(b);
    FSMState* previousSeen = nullptr;
    FSMState* currentSeen = nullptr;
    // Reads the pointers from inside the entry: both must already be updated when the new state's
    // code runs.
    b->onEnter = [&](JournalState& s) {
        previousSeen = s.system->prviousState;
        currentSeen = s.system->currentState;
    };
    o.journal.clear();
    m.PerformTranslate(2);
    EXPECT_EQ(o.journal, (std::vector<std::string>{"leave1", "enter2"}));
    EXPECT_EQ(previousSeen, a.get());
    EXPECT_EQ(currentSeen, b.get());
}

TEST(FSMSystem, SelfAndAbsentTransitionsChangeNothing) {
    Owner o;
    auto a = std::make_shared<JournalState>(1, &o);
    FSMSystem m(a);
    o.journal.clear();
    m.PerformTranslate(1);
    // No state has the id 42. The request must fail before the current state is left, or the
    // machine would end up between states.
    m.PerformTranslate(42);
    EXPECT_TRUE(o.journal.empty());
    EXPECT_EQ(m.currentState, a.get());
    EXPECT_EQ(m.prviousState, nullptr);
}

TEST(FSMSystem, TransitionDuringUpdateTakesEffectNextTick) {
    Owner o;
    auto a = std::make_shared<JournalState>(1, &o);
    auto b = std::make_shared<JournalState>(2, &o);
    FSMSystem m(a);
    m.AddState(b);
    // The transition itself completes at once, with exit and entry done before the call returns.
    // Only the new state's own update waits for the next tick, so "update2" does not appear in the
    // first one.
    a->onUpdate = [&](JournalState& s) {
        s.system->PerformTranslate(2);
        s.owner->journal.push_back("after-translate");  // the old state's code runs on
    };
    o.journal.clear();
    m.Update();
    m.Update();
    m.FixedUpdate();
    EXPECT_EQ(o.journal, (std::vector<std::string>{"update1", "leave1", "enter2", "after-translate",
                                                   "update2", "fixed2"}));
}

TEST(FSMSystem, DuplicateIdsAreIgnoredAndNestedTransitionsComplete) {
    Owner o;
    auto a = std::make_shared<JournalState>(1, &o);
    auto b = std::make_shared<JournalState>(2, &o);
    auto c = std::make_shared<JournalState>(3, &o);
    auto dup = std::make_shared<JournalState>(2, &o);
    FSMSystem m(a);
    m.AddState(b);
    m.AddState(c);
    m.AddState(dup);
    // The second state with id 2 was never attached, so the first one added keeps the id.
    EXPECT_EQ(dup->system, nullptr);
    b->onEnter = [&](JournalState& s) { s.system->PerformTranslate(3); };
    o.journal.clear();
    m.PerformTranslate(2);
    // The entry of 2 asks for 3, and that inner transition finishes before the outer call returns.
    // The outer one must not put 2 back as current afterwards.
    EXPECT_EQ(o.journal, (std::vector<std::string>{"leave1", "enter2", "leave2", "enter3"}));
    EXPECT_EQ(m.currentState, c.get());
    EXPECT_EQ(m.prviousState, b.get());
}

// Asking again and again for the state one is in is answered quickly; these
// are the cases where a quick answer would be the wrong one.
TEST(FSMSystem, AskingForTheCurrentStateStaysRightAcrossReplacementsAndNestedAsks) {
    Owner o;
    auto a = std::make_shared<JournalState>(1, &o);
    auto b = std::make_shared<JournalState>(2, &o);
    FSMSystem m(a);
    m.AddState(b);
    m.PerformTranslate(1);
    m.PerformTranslate(1);
    // The current state replaced under its id: asking for the id enters the new one.
    auto a2 = std::make_shared<JournalState>(1, &o);
    // Deletion takes the state out of the lookup, but it stays current. The replacement has the
    // same id, so comparing ids alone would wrongly find nothing to do; in the journal "leave1" is
    // the old object and "enter1" the new one.
    m.DeleteState(1);
    m.AddState(a2);
    o.journal.clear();
    m.PerformTranslate(1);
    EXPECT_EQ(o.journal, (std::vector<std::string>{"leave1", "enter1"}));
    EXPECT_EQ(m.currentState, a2.get());
    // The leaving state asks for itself on its way out; asking for it afterwards goes back.
    a2->onUpdate = nullptr;
    struct Leaving : JournalState {
        using JournalState::JournalState;
        void DoBeforeLeaving() override {
            JournalState::DoBeforeLeaving();
            system->PerformTranslate(ID);
        }
    };
    auto c = std::make_shared<Leaving>(3, &o);
    m.AddState(c);
    m.PerformTranslate(3);
    // On its way out state 3 asks for 3, while the move to 2 is under way. If that request were
    // remembered as already answered, the later return to 3 would be lost.
    m.PerformTranslate(2);
    o.journal.clear();
    m.PerformTranslate(3);
    EXPECT_EQ(o.journal, (std::vector<std::string>{"leave2", "enter3"}));
    EXPECT_EQ(m.currentState, c.get());
}

TEST(FSMSystem, DeletingTheCurrentStateKeepsItUsable) {
    Owner o;
    FSMSystem m(std::make_shared<JournalState>(1, &o));
    m.AddState(std::make_shared<JournalState>(2, &o));
    m.DeleteState(1);
    m.Update();  // still the deleted state, still alive
    m.PerformTranslate(2);
    m.PerformTranslate(1);  // gone: ignored
    EXPECT_EQ(m.currentState->ID, 2);
}

// The deleted current state leaves from its own tick to a state whose entry
// moves on twice more: the leaving state must outlive its call, then go.
TEST(FSMSystem, ADeletedStateLeavingThroughNestedEntriesLivesUntilItsCallReturns) {
    // Both kinds of tick call into the state, so each has to keep it alive.
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "FixedUpdate" : "Update");
        Owner o;
        auto first = std::make_shared<JournalState>(1, &o);
        // The test watches through a weak pointer and moves its own shared one into the machine,
        // so that only the machine decides how long the state lives.
        std::weak_ptr<JournalState> watch = first;
        FSMSystem m(std::move(first));
        std::vector<std::shared_ptr<JournalState>> next;
        for (int id = 2; id <= 4; ++id) {
            next.push_back(std::make_shared<JournalState>(id, &o));
            m.AddState(next.back());
        }
        next[0]->onEnter = [](JournalState& s) { s.system->PerformTranslate(3); };
        next[1]->onEnter = [](JournalState& s) { s.system->PerformTranslate(4); };
        auto leave = [](JournalState& s) {
            s.system->PerformTranslate(2);
            // Runs after the chain 1, 2, 3, 4 is complete and still reads the first state's id,
            // which needs the object to be alive.
            s.owner->journal.push_back("back in " + std::to_string(s.ID));
        };
        // The lock lives only for the statement and leaves no extra owner behind.
        watch.lock()->onUpdate = leave;
        watch.lock()->onFixed = leave;
        m.DeleteState(1);
        o.journal.clear();
        fixed ? m.FixedUpdate() : m.Update();
        EXPECT_EQ(o.journal.back(), "back in 1");
        EXPECT_EQ(m.currentState->ID, 4);
        EXPECT_EQ(m.prviousState->ID, 3);
        // The machine still exists here, so the state was released by the end of the tick and not
        // by the machine's destruction.
        EXPECT_TRUE(watch.expired());  // held no longer than needed
    }
}

}  // namespace
