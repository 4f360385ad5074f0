/*
 * Checks an event bus that calls the handlers registered under a tag, with the focus on removal
 * and on changes made while an event is being raised. Removing only marks a registration: it is
 * skipped from then on, and a later Update sweeps it out of the lists. Handlers run from the last
 * entry of a tag's list to the first, which decides what a handler can still affect during the
 * raise. The subscribers write to one shared log, so the tests compare the exact order of calls.
 */
#include "game/framework/event_bus.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Zell::ZLEventArgs;
using Zell::ZLEventHandler;
using Zell::ZLEventManager;

// A subscriber that writes its name into a shared call log, and can run a hook while called.
struct Subscriber {
    Subscriber(std::string subscriberName, std::vector<std::string>* callLog)
        : name(std::move(subscriberName)), calls(callLog) {}

    std::string name;
    std::vector<std::string>* calls;
    std::function<void()> whileCalled;
    // Only the address is kept, so it may be followed only while the caller's arguments are alive.
    // Those of Raise are gone when it returns.
    const ZLEventArgs* lastArgs = nullptr;

    void OnEvent(const std::string& tag, const ZLEventArgs& args) {
        calls->push_back(name + ":" + tag);
        lastArgs = &args;
        // The hook runs inside the raise, after the call has been logged, so it can change the bus
        // while the bus is going through its list.
        if (whileCalled) whileCalled();
    }
    void OnOther(const std::string& tag, const ZLEventArgs&) { calls->push_back(name + "-other:" + tag); }

    // The handler holds a plain pointer to this subscriber, which therefore has to stay at its
    // address while it is registered.
    ZLEventHandler Handler() { return {this, &Subscriber::OnEvent}; }
};

class EventBusTest : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    Subscriber a{"A", &calls}, b{"B", &calls}, c{"C", &calls};
    ZLEventManager bus;

    // The log is cleared first and returned as a copy, so each result holds the calls of this one
    // raise.
    std::vector<std::string> Raise(const std::string& tag) {
        calls.clear();
        bus.ExecuteEvent(tag, {});
        return calls;
    }
};

using Calls = std::vector<std::string>;

TEST_F(EventBusTest, RaisingAnUnknownTagDoesNothing) {
    bus.AddEvent("known", a.Handler(), &a);
    EXPECT_TRUE(Raise("unknown").empty());
}

TEST_F(EventBusTest, PassesTheArgumentArrayUnchanged) {
    bus.AddEvent("ads", a.Handler(), &a);
    const ZLEventArgs empty;
    bus.ExecuteEvent("ads", empty);
    // Comparing addresses shows that the handler gets the caller's own array, not a copy, even
    // when it is empty.
    EXPECT_EQ(a.lastArgs, &empty);

    const ZLEventArgs args{true, std::string("complete")};
    bus.ExecuteEvent("ads", args);
    ASSERT_EQ(a.lastArgs, &args);
    EXPECT_TRUE(std::any_cast<bool>((*a.lastArgs)[0]));
}

TEST_F(EventBusTest, HandlersRunInReverseOrderOfRegistration) {
    bus.AddEvent("ads", a.Handler(), &a);
    bus.AddEvent("ads", b.Handler(), &b);
    bus.AddEvent("ads", c.Handler(), &c);
    EXPECT_EQ(Raise("ads"), (Calls{"C:ads", "B:ads", "A:ads"}));
}

// The list A, B, C loses A, and C moves into its slot, giving C, B. Going from the back, the raise
// then calls B before C, so order of registration does not survive a sweep.
TEST_F(EventBusTest, SweepMovesTheLastEntryIntoTheRemovedSlot) {
    bus.AddEvent("ads", a.Handler(), &a);
    bus.AddEvent("ads", b.Handler(), &b);
    bus.AddEvent("ads", c.Handler(), &c);
    bus.RemoveEvent("ads", &a);
    bus.Update();
    EXPECT_EQ(Raise("ads"), (Calls{"B:ads", "C:ads"}));
    EXPECT_EQ(bus.TargetList(&a), nullptr);
    EXPECT_EQ(bus.PendingRemovals(), 0u);
}

TEST_F(EventBusTest, SecondRegistrationOfATagByOneTargetIsIgnored) {
    bus.AddEvent("ads", a.Handler(), &a);
    // The second call brings a different method, so the log would show "A-other:ads" if it
    // replaced the first or was added beside it.
    bus.AddEvent("ads", {&a, &Subscriber::OnOther}, &a);
    EXPECT_EQ(Raise("ads"), (Calls{"A:ads"}));
    EXPECT_EQ(bus.TagList("ads")->size(), 1u);
}

TEST_F(EventBusTest, RemovedRegistrationIsSkippedUntilSwept) {
    bus.AddEvent("ads", a.Handler(), &a);
    bus.AddEvent("ads", b.Handler(), &b);
    bus.RemoveEvent("ads", &a);
    EXPECT_EQ(Raise("ads"), (Calls{"B:ads"}));
    EXPECT_EQ(bus.TagList("ads")->size(), 2u);  // still there, only marked
    EXPECT_EQ(bus.PendingRemovals(), 1u);
}

// A subscriber destroyed without a sweep, and another at the same address adding the same tag:
// the revived registration must call the new handler, never the old one.
TEST_F(EventBusTest, AddAfterRemoveRevivesWithTheNewHandler) {
    bus.AddEvent("ads", a.Handler(), &a);
    bus.RemoveEvent("ads", &a);
    bus.AddEvent("ads", {&a, &Subscriber::OnOther}, &a);
    EXPECT_EQ(bus.PendingRemovals(), 0u);
    // The mark has to be gone as well as the count, or this sweep would take out the revived
    // registration.
    bus.Update();  // nothing left to sweep
    EXPECT_EQ(Raise("ads"), (Calls{"A-other:ads"}));
    EXPECT_EQ(bus.TagList("ads")->size(), 1u);
}

TEST_F(EventBusTest, RemoveAllMarksEveryTagOfTheTarget) {
    bus.AddEvent("ads", a.Handler(), &a);
    bus.AddEvent("remove", a.Handler(), &a);
    bus.AddEvent("remove", b.Handler(), &b);
    bus.RemoveAllEvent(&a);
    EXPECT_TRUE(Raise("ads").empty());
    EXPECT_EQ(Raise("remove"), (Calls{"B:remove"}));
    bus.Update();
    EXPECT_EQ(bus.TargetList(&a), nullptr);
    EXPECT_TRUE(bus.TagList("ads")->empty());  // an emptied tag list stays
}

TEST_F(EventBusTest, RemovingForAStrangerDoesNothing) {
    bus.AddEvent("ads", a.Handler(), &a);
    bus.RemoveEvent("ads", &b);
    bus.RemoveAllEvent(&b);
    // The three calls cover a target without this tag, a target without any registration, and a
    // known target with a tag it never added. None may leave a pending removal.
    bus.RemoveEvent("other", &a);
    EXPECT_EQ(bus.PendingRemovals(), 0u);
    EXPECT_EQ(Raise("ads"), (Calls{"A:ads"}));
}

TEST_F(EventBusTest, HandlerRemovingItselfStillLetsTheOthersRun) {
    bus.AddEvent("ads", a.Handler(), &a);
    bus.AddEvent("ads", b.Handler(), &b);
    // B is called first, being registered last. Its removal only marks the entry, so the list
    // keeps its shape and the raise goes on to A.
    b.whileCalled = [&] { bus.RemoveEvent("ads", &b); };
    EXPECT_EQ(Raise("ads"), (Calls{"B:ads", "A:ads"}));
    EXPECT_EQ(Raise("ads"), (Calls{"A:ads"}));
}

TEST_F(EventBusTest, HandlerRemovingOneNotYetReachedSkipsIt) {
    bus.AddEvent("ads", a.Handler(), &a);
    bus.AddEvent("ads", b.Handler(), &b);
    // A is still to come when B runs, so the mark has to be checked just before each call, not
    // once at the start of the raise.
    b.whileCalled = [&] { bus.RemoveEvent("ads", &a); };
    EXPECT_EQ(Raise("ads"), (Calls{"B:ads"}));
}

TEST_F(EventBusTest, RegistrationAddedDuringARaiseWaitsForTheNext) {
    bus.AddEvent("ads", a.Handler(), &a);
    // B joins the list behind A while the raise moves towards the front, so it is first reached by
    // the next raise.
    a.whileCalled = [&] { bus.AddEvent("ads", b.Handler(), &b); };
    EXPECT_EQ(Raise("ads"), (Calls{"A:ads"}));
    a.whileCalled = nullptr;
    EXPECT_EQ(Raise("ads"), (Calls{"B:ads", "A:ads"}));
}

TEST_F(EventBusTest, SweepDuringARaiseNeitherCrashesNorCallsTheRemoved) {
    bus.AddEvent("ads", a.Handler(), &a);
    bus.AddEvent("ads", b.Handler(), &b);
    bus.AddEvent("ads", c.Handler(), &c);
    // C runs first at the end of A, B, C, and its sweep shrinks the list to A alone. The raise has
    // to cope with its position now lying past the end, still reach A, and not call B.
    c.whileCalled = [&] {
        bus.RemoveEvent("ads", &c);
        bus.RemoveEvent("ads", &b);
        bus.Update();
    };
    EXPECT_EQ(Raise("ads"), (Calls{"C:ads", "A:ads"}));
}

// This needs the slot to be empty at the start, so any test in the same process that stores a bus
// has to clear it again.
TEST(EventBusSP, IsNullUntilAHostStoresABus) {
    EXPECT_EQ(ZLEventManager::SP(), nullptr);
    auto bus = std::make_unique<ZLEventManager>();
    ZLEventManager* raw = bus.get();
    // Ownership moves into the slot, so the raw pointer taken before is what remains to compare
    // with.
    ZLEventManager::SetSP(std::move(bus));
    EXPECT_EQ(ZLEventManager::SP(), raw);
    ZLEventManager::SetSP(nullptr);
}

}  // namespace
