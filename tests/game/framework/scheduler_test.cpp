/*
 * Exercises ZLSchedule by registering Ticker handlers on it, stepping it with Update(dt) and
 * reading back which steps called them, with what values and in what order. The fixture gives each
 * test a fresh scheduler and a shared call log, and its Run helper turns a stretch of updates into
 * the list of steps that had a call. The finite-timer tests take their settings and expected steps
 * from a table of rows. Time is only what the tests pass in, so nothing here waits on a real
 * clock.
 */
#include "game/framework/scheduler.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/log.h"

namespace {

using Zell::ZLLoopHandler;
using Zell::ZLSchedule;

// A scheduled object: logs its name and the value it was called with, and can run a hook.
struct Ticker {
    // Both arguments are optional: a Ticker without a log still counts its calls through `values`.
    explicit Ticker(std::string tickerName = {}, std::vector<std::string>* callLog = nullptr)
        : name(std::move(tickerName)), calls(callLog) {}

    std::string name;
    std::vector<std::string>* calls;
    std::vector<float> values;
    // Runs after the call has been recorded, so a hook that adds or removes schedules acts in the
    // middle of an update.
    std::function<void()> whileCalled;

    void Tick(float dt) {
        values.push_back(dt);
        if (calls) calls->push_back(name);
        if (whileCalled) whileCalled();
    }
    // A second handler on the same object, so a test can register two schedules that share a
    // target and differ only in the method. It records nothing.
    void Other(float) {}

    // Binds this object's address, so the Ticker has to stay in place for as long as the scheduler
    // may call it.
    ZLLoopHandler Handler() { return {this, &Ticker::Tick}; }
    int Count() const { return static_cast<int>(values.size()); }
};

class SchedulerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no schedule or logged call carries over
    // from one test to the next.
    ZLSchedule schedule;
    std::vector<std::string> calls;

    // Runs `steps` updates of `dt` and returns the 1-based steps on which `ticker` was called.
    std::vector<int> Run(Ticker& ticker, int steps, float dt) {
        std::vector<int> hits;
        for (int step = 1; step <= steps; ++step) {
            // A hit is a growth of the call count, so two calls within one update would still give
            // one entry. Steps are numbered from 1 in each Run, whatever updates went before.
            const int before = ticker.Count();
            schedule.Update(dt);
            if (ticker.Count() > before) hits.push_back(step);
        }
        return hits;
    }
};

TEST_F(SchedulerTest, EndlessTimerCallsEveryIntervalWithZero) {
    Ticker ad;
    schedule.AddScheduleTimer(ad.Handler(), &ad, 45.0f, false);
    EXPECT_EQ(Run(ad, 135, 1.0f), (std::vector<int>{45, 90, 135}));
    // A timer hands its handler 0, not the interval or the frame time; an entry gets the frame
    // time.
    for (float v : ad.values) EXPECT_EQ(v, 0.0f);
}

// Carrying the overshoot of 0.2 s into the next round would bring the second call one step
// earlier, at 225, so the expected 226 pins down the restart from 0.
TEST_F(SchedulerTest, EndlessTimerWithFractionalStepsCallsWhenTheSumFirstReachesTheInterval) {
    Ticker ad;
    schedule.AddScheduleTimer(ad.Handler(), &ad, 45.0f, false);
    // 0.4 s steps sum to 44.8 after 112 steps and pass 45 on the 113th; the clock then
    // restarts from 0, dropping the overshoot.
    EXPECT_EQ(Run(ad, 226, 0.4f), (std::vector<int>{113, 226}));
}

// One row of the finite-timer tests. `repeat` has to equal the size of `expectedHits`, and
// `lastHit` its last element, or the two tests below contradict each other.
struct FiniteTimerCase {
    const char* name;
    float interval, delay;
    int repeat;
    float step;
    int steps;
    std::vector<int> expectedHits;
    int lastHit;  // the update after which the timer is gone
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const FiniteTimerCase& c, std::ostream* os) { *os << c.name; }

// Joins the row parameter to the scheduler fixture, so each row starts with an empty scheduler and
// can use Run.
class FiniteTimerTest : public SchedulerTest, public ::testing::WithParamInterface<FiniteTimerCase> {};

TEST_P(FiniteTimerTest, CallsItsRepeatCountAndRemovesItself) {
    const auto& c = GetParam();
    ASSERT_EQ(ZLSchedule::SP(), nullptr);  // the timer removes itself from the scheduler running it
    Ticker t;
    schedule.AddScheduleTimer(t.Handler(), &t, c.interval, c.delay, c.repeat, 1000, false);
    // Stops one update short of the last call. For DelayThenInterval that is 4 updates with 1
    // call; for DelayOnlyCall, 2 updates with none.
    EXPECT_EQ(Run(t, c.lastHit - 1, c.step).size(), c.expectedHits.size() - 1);
    EXPECT_EQ(schedule.Count(), 1u);
    // The last call falls in this update, and the timer is gone as soon as it returns: no further
    // update is needed to sweep it.
    schedule.Update(c.step);
    EXPECT_EQ(schedule.Count(), 0u);
    EXPECT_FALSE(schedule.HasTarget(&t));
    EXPECT_EQ(schedule.Find(t.Handler(), &t), nullptr);
    // More updates must leave the count as it was; a timer that lingered would add calls here.
    Run(t, c.steps, c.step);
    EXPECT_EQ(t.Count(), static_cast<int>(c.expectedHits.size()));
}

// Runs past the last hit without a break, 10 updates in each row, so a call too many would show up
// as an extra step.
TEST_P(FiniteTimerTest, CallsOnTheExpectedSteps) {
    const auto& c = GetParam();
    Ticker t;
    schedule.AddScheduleTimer(t.Handler(), &t, c.interval, c.delay, c.repeat, 1000, false);
    EXPECT_EQ(Run(t, c.steps, c.step), c.expectedHits);
}

// In DelayThenInterval, steps of 0.5 reach the delay of 2.0 on step 4. The clock then goes back to
// 1.5, which is already past the interval of 1.0, so step 5 calls again at once. DelayOnlyCall
// spends its single call on the delay, at step 3, and has none left for the interval. The lambda
// makes the row's name part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Timers, FiniteTimerTest,
    ::testing::Values(
        FiniteTimerCase{"ThreeCallsNoDelay", 1.0f, 0.0f, 3, 1.0f, 10, {1, 2, 3}, 3},
        // The delay's call counts as the first; after it the clock is set back by one step only.
        FiniteTimerCase{"DelayThenInterval", 1.0f, 2.0f, 2, 0.5f, 10, {4, 5}, 5},
        FiniteTimerCase{"DelayOnlyCall", 1.0f, 1.5f, 1, 0.5f, 10, {3}, 3}),
    [](const auto& p) { return std::string(p.param.name); });

// A repeat count of 0 means no end. After the delay the clock still holds enough for the interval
// of 2, so the first two calls are one step apart and the later ones two.
TEST_F(SchedulerTest, EndlessTimerWithDelayFiresAfterTheDelayThenEveryInterval) {
    Ticker t;
    schedule.AddScheduleTimer(t.Handler(), &t, 2.0f, 3.0f, 0, 1000, false);
    // Delay call on step 3 (clock back to 2), then 2 ≥ 2 on step 4, then every 2 steps.
    EXPECT_EQ(Run(t, 8, 1.0f), (std::vector<int>{3, 4, 6, 8}));
}

// Lower priorities run first: 10 puts `early` ahead of `entry`, although `entry` was added before
// it with the default priority.
TEST_F(SchedulerTest, RunsEntriesThenTimersThenRenderRegardlessOfRegistrationOrder) {
    Ticker render{"render", &calls}, timer{"timer", &calls}, entry{"entry", &calls}, early{"early", &calls};
    schedule.AddScheduleRender(render.Handler(), &render, false);
    schedule.AddScheduleTimer(timer.Handler(), &timer, 0.0f, false);
    schedule.AddScheduleEntry(entry.Handler(), &entry, false);
    schedule.AddScheduleEntry(early.Handler(), &early, 10, false);
    // The second round shows that the order lasts beyond the update that first takes in the new
    // schedules.
    for (int frame = 0; frame < 2; ++frame) {
        calls.clear();
        schedule.Update(0.016f);
        EXPECT_EQ(calls, (std::vector<std::string>{"early", "entry", "timer", "render"}));
    }
    EXPECT_EQ(entry.values.front(), 0.016f);  // entries get the frame time
}

TEST_F(SchedulerTest, SecondAddOfAnEntryOnlySetsThePausedFlag) {
    Ticker t;
    schedule.AddScheduleEntry(t.Handler(), &t, 7, false);
    // Same handler and target as above, so this finds the existing schedule: the priority stays 7
    // instead of becoming 900, and only the pause takes effect.
    schedule.AddScheduleEntry(t.Handler(), &t, 900, true);
    EXPECT_EQ(schedule.Count(), 1u);
    const auto* s = schedule.Find(t.Handler(), &t);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->pasued());
    EXPECT_EQ(s->priority(), 7);
    schedule.Update(1.0f);
    EXPECT_EQ(t.Count(), 0);
}

TEST_F(SchedulerTest, ReAddingATimerRestartsItsClock) {
    Ticker t;
    schedule.AddScheduleTimer(t.Handler(), &t, 3.0f, false);
    Run(t, 2, 1.0f);
    // Two of the three seconds have passed by now. Without a restart the call would come on step 1
    // of the next Run instead of step 3.
    schedule.AddScheduleTimer(t.Handler(), &t, 3.0f, false);
    EXPECT_EQ(Run(t, 3, 1.0f), (std::vector<int>{3}));
    EXPECT_EQ(schedule.Count(), 1u);
}

TEST_F(SchedulerTest, ReAddingATimerWithANewPriorityReordersIt) {
    Ticker timer{"timer", &calls}, entry{"entry", &calls};
    schedule.AddScheduleTimer(timer.Handler(), &timer, 0.0f, false);
    schedule.AddScheduleEntry(entry.Handler(), &entry, false);
    schedule.Update(1.0f);
    // The update above ran in the default order, entry before timer. Priority 100 has to move the
    // timer ahead of an entry that is already in place.
    schedule.AddScheduleTimer(timer.Handler(), &timer, 0.0f, 100, false);
    calls.clear();
    schedule.Update(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"timer", "entry"}));
}

TEST_F(SchedulerTest, PausedTimerKeepsItsAccumulatedTime) {
    Ticker t;
    schedule.AddScheduleTimer(t.Handler(), &t, 3.0f, false);
    Run(t, 2, 1.0f);
    schedule.PauseShcedule(t.Handler(), &t);
    EXPECT_TRUE(Run(t, 5, 1.0f).empty());
    schedule.ResumeShcedule(t.Handler(), &t);
    // The 2 s gathered before the pause still count, so one more second completes the 3 s. The two
    // steps after that are too few for another call.
    EXPECT_EQ(Run(t, 3, 1.0f), (std::vector<int>{1}));
}

TEST_F(SchedulerTest, RemoveThenAddBeforeTheUpdateKeepsItRunning) {
    Ticker t;
    schedule.AddScheduleEntry(t.Handler(), &t, false);
    schedule.RemoveSchedule(t.Handler(), &t);
    schedule.PauseShcedule(t.Handler(), &t);  // ignored while marked
    // Takes back the removal before an update has swept the schedule; the count of 1 below shows
    // that no second one was made.
    schedule.AddScheduleEntry(t.Handler(), &t, false);
    EXPECT_EQ(Run(t, 2, 1.0f).size(), 2u);
    EXPECT_EQ(schedule.Count(), 1u);
}

TEST_F(SchedulerTest, RemovedInsideItsOwnCallStopsFromTheNextUpdate) {
    Ticker self{"self", &calls}, other{"other", &calls};
    schedule.AddScheduleEntry(self.Handler(), &self, false);
    // Priority 600 sorts `other` behind `self`, so the test also shows that a removal leaves the
    // schedules still to run in that update alone.
    schedule.AddScheduleEntry(other.Handler(), &other, 600, false);
    self.whileCalled = [&] { schedule.RemoveSchedule(self.Handler(), &self); };
    schedule.Update(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
    EXPECT_EQ(schedule.Count(), 1u);  // swept at the end of the same update
    calls.clear();
    schedule.Update(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
}

TEST_F(SchedulerTest, RemovedByAnEarlierCallIsSkippedInTheSameUpdate) {
    Ticker first{"first", &calls}, second{"second", &calls};
    schedule.AddScheduleEntry(first.Handler(), &first, 1, false);
    schedule.AddScheduleEntry(second.Handler(), &second, 2, false);
    // The hook runs while `second` is still due in the same update, so the removal has to be
    // looked at right before each call and not just once at the start.
    first.whileCalled = [&] { schedule.RemoveSchedule(second.Handler(), &second); };
    schedule.Update(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(SchedulerTest, AddedDuringAnUpdateFirstRunsAtTheNext) {
    Ticker adder{"adder", &calls}, added{"added", &calls};
    // A render runs after the entries, so the new entry belongs ahead of its adder and comes first
    // in the next update. The hook runs again there, but that add finds the schedule already
    // present.
    schedule.AddScheduleRender(adder.Handler(), &adder, false);
    adder.whileCalled = [&] { schedule.AddScheduleEntry(added.Handler(), &added, false); };
    schedule.Update(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    calls.clear();
    schedule.Update(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "adder"}));
}

TEST_F(SchedulerTest, RemoveAllScheduleSweepsEveryScheduleOfTheTarget) {
    Ticker t, keep;
    schedule.AddScheduleEntry(t.Handler(), &t, false);
    // The same target through another method: removal by target has to take both schedules, while
    // `keep` goes on running.
    schedule.AddScheduleTimer({&t, &Ticker::Other}, &t, 1.0f, false);
    schedule.AddScheduleEntry(keep.Handler(), &keep, false);
    schedule.RemoveAllSchedule(&t);
    schedule.Update(1.0f);
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(keep.Count(), 1);
    EXPECT_FALSE(schedule.HasTarget(&t));
    EXPECT_EQ(schedule.Count(), 1u);
}

TEST_F(SchedulerTest, OperationsOnUnknownSchedulesDoNothing) {
    Ticker t, stranger;
    schedule.AddScheduleEntry(t.Handler(), &t, false);
    // Handler and target must both match. Here the target is the wrong one, in the next call the
    // handler is.
    schedule.RemoveSchedule(t.Handler(), &stranger);
    schedule.RemoveSchedule({&t, &Ticker::Other}, &t);
    schedule.PauseShcedule(stranger.Handler(), &stranger);
    schedule.RemoveAllSchedule(&stranger);
    EXPECT_EQ(Run(t, 1, 1.0f).size(), 1u);
    EXPECT_EQ(schedule.Count(), 1u);
}

TEST_F(SchedulerTest, EachScheduleTakesTheNextIdAndRenderHasItsFixedPriority) {
    Ticker a, b;
    schedule.AddScheduleEntry(a.Handler(), &a, false);
    schedule.AddScheduleRender(b.Handler(), &b, false);
    // No update has run yet, so Find also has to see schedules that were only just added.
    const auto* first = schedule.Find(a.Handler(), &a);
    const auto* second = schedule.Find(b.Handler(), &b);
    EXPECT_EQ(second->ID(), first->ID() + 1);
    EXPECT_EQ(second->priority(), Zell::ZLScheduleRender::RENDER_PRIORITY);
    EXPECT_EQ(second->type(), Zell::ZLScheduleType::RENDER);
}

TEST_F(SchedulerTest, AScheduleWithoutAHandlerLogsItsTargetAndDropsTheCall) {
    Ticker t;
    char target[32];
    // The error is expected to name the target by its address, so the pointer is turned into text
    // here in order to search for it.
    std::snprintf(target, sizeof target, "%p", static_cast<const void*>(&t));
    // `{}` is an empty handler, which registration accepts. One update of 1.0 makes each row's
    // call due: the intervals are 1 and the longest delay is 0.5.
    struct Case {
        const char* what;
        std::function<void()> add;
    } rows[] = {
        {"endless timer", [&] { schedule.AddScheduleTimer({}, &t, 1.0f, false); }},
        {"finite timer", [&] { schedule.AddScheduleTimer({}, &t, 1.0f, 0.0f, 2, 1000, false); }},
        {"timer with a delay", [&] { schedule.AddScheduleTimer({}, &t, 1.0f, 0.5f, 2, 1000, false); }},
        {"per-frame entry", [&] { schedule.AddScheduleEntry({}, &t, false); }},
    };
    for (auto& row : rows) {
        row.add();
        // Starts after the add, so the messages found must come from the update.
        engine::LogCapture log;
        schedule.Update(1.0f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, target)) << row.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no handler")) << row.what;
        // Removes the row's schedule and lets an update sweep it, so that its error cannot satisfy
        // the checks of the next row.
        schedule.RemoveAllSchedule(&t);
        schedule.Update(0.0f);
    }
}

}  // namespace
