// The clock: hands turn a step per click and must point at their targets, compared in whole
// degrees; second hands never count.
#include "engine/transform.h"
#include "game/puzzles/clock_lock.h"
#include "order_locks_fixture.h"

namespace puzzletest {
namespace {

class ClockLockTest : public OrderLocksFixture {
protected:
    ZhongMgr* clock() const { return Get<ZhongMgr>("UICanvas/Clock"); }
    engine::Transform* hand(const std::string& name) const { return Find("UICanvas/Clock/" + name)->transform(); }
};

TEST_F(ClockLockTest, ClicksTurnTheHandUntilBothHandsPointRight) {
    // The hour hand starts at 60 and turns -30 a click, so it goes 60, 30, 0. The minute hand
    // already stands on its target of 180, which leaves the hour hand to decide.
    ClickAt(50, 1050);
    EXPECT_FLOAT_EQ(hand("Hour")->localEulerZ(), 30);
    EXPECT_EQ(Sounds("AnNiu3Clip"), 1);
    EXPECT_FALSE(Solved("IsAllTrueMatch"));
    EXPECT_TRUE(clock()->MatchZhens.empty()) << "a failed check forgets the hands on target";
    ClickAt(50, 1050);
    EXPECT_FLOAT_EQ(hand("Hour")->localEulerZ(), 0);
    EXPECT_TRUE(Solved("IsAllTrueMatch"));
    EXPECT_EQ(clock()->MatchZhens.size(), 2u);
}

TEST_F(ClockLockTest, AnglesCompareAsWholeDegreesInAFullTurn) {
    struct Case {
        float hour;
        bool opens;
    };
    // The angle is first brought into one turn and then rounded: -359.6 becomes 0.4 and rounds to
    // 0, while 0.6 rounds to 1 and misses.
    const Case cases[] = {
        {359.6f, false},  // reads 360, not 0
        {0.4f, true},
        {360.4f, true},   // reads 0.4
        {-359.6f, true},
        {0.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        // Without this the true from the -359.6 case could pass for the answer of the 0.6 case.
        lock->SetBooleanVariable("IsAllTrueMatch", false);
        hand("Hour")->SetLocalRotationZ(c.hour);
        // Checked directly, since a click would first turn the hand by a step.
        clock()->TrueOrder();
        EXPECT_EQ(Solved("IsAllTrueMatch"), c.opens);
    }
}

TEST_F(ClockLockTest, AClockListingASecondHandNeverOpens) {
    auto* story = Get<flowchart::Flowchart>("SecondStory");
    auto* secondClock = Get<ZhongMgr>("UICanvas/SecondClock");
    // Rules out the angle as the reason for the failure below.
    ASSERT_FLOAT_EQ(Find("UICanvas/SecondClock/Second")->transform()->localEulerZ(), 0) << "on its target";
    secondClock->TrueOrder();
    EXPECT_FALSE(story->GetBooleanVariable("IsAllTrueMatch"));
    EXPECT_TRUE(secondClock->MatchZhens.empty());
}

}  // namespace
}  // namespace puzzletest
