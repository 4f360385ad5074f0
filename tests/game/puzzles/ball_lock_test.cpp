// The ball lock: balls move from the bar into the lock's slots and back, and the third right
// ball opens it.
#include "game/inventory/item_base.h"
#include "game/inventory/slot.h"
#include "game/inventory/ui_item.h"
#include "game/puzzles/ball_lock.h"
#include "order_locks_fixture.h"

namespace puzzletest {
namespace {

// Clicks go through the engine's input rather than into the lock's methods. Bar slots and lock
// slots share the x positions 0, 150 and 300, so slot `i` is hit at x = 150 * i + 50; only y tells
// the two rows apart, 50 for the bar and 450 for the lock.
class BallLockTest : public OrderLocksFixture {
protected:
    ColorQiouMgr* balls() const { return Get<ColorQiouMgr>("UICanvas/Balls"); }
    QiouSlot* qiou(int i) const { return Get<QiouSlot>("UICanvas/Balls/Q" + std::to_string(i)); }
    // Gives 0 for an empty slot and also for a view without an item, so 0 must not be used as the
    // id of a ball in these tests.
    static int Held(const Slot* s) {
        UIItem* view = s->HeldItem();
        return view && view->Item() ? view->Item()->ID() : 0;
    }
    int BarHolds(int i) const { return Held(bar()->SlotArry.at(static_cast<size_t>(i)).Get()); }
    void ClickBar(int i) { ClickAt(150.0f * i + 50, 50); }
    void ClickBall(int i) { ClickAt(150.0f * i + 50, 450); }
    // Stores the item, picks it from the bar and clicks lock slot `i`.
    void Place(int id, int i) {
        ASSERT_TRUE(bar()->StoreItem(id));
        // StoreItem does not tell which slot it filled, so the item is looked up by id. The loop
        // runs on after a click, so an id held twice would be clicked twice; keep the stored ids
        // distinct.
        for (int s = 0; s < 3; ++s)
            if (BarHolds(s) == id) ClickBar(s);
        // A failed ASSERT leaves only this helper, and the calling test runs on. Here it prevents
        // a click on the lock with nothing in hand.
        ASSERT_TRUE(manager()->isPickedItem);
        ClickBall(i);
    }
};

TEST_F(BallLockTest, TheLockCollectsItsSlotsInOrder) {
    ASSERT_EQ(balls()->SlotArry.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(balls()->SlotArry[static_cast<size_t>(i)].Get(), qiou(i));
    EXPECT_EQ(bar()->SlotArry.size(), 3u) << "the lock's slots are not the bar's";
}

TEST_F(BallLockTest, APickedBallMovesFromTheBarIntoTheSlotAndIsChecked) {
    Place(1, 0);
    EXPECT_EQ(Held(qiou(0)), 1);
    EXPECT_EQ(qiou(0)->HeldItem()->transform()->localScale().x, 0.5f);
    EXPECT_EQ(BarHolds(0), 0) << "the ball left the bar";
    EXPECT_FALSE(manager()->isPickedItem);
    EXPECT_FALSE(manager()->PickedItem()->activeSelf());
    EXPECT_EQ(Sounds("AnNiu1Clip"), 1);
    EXPECT_FALSE(Solved("BallsRight"));
}

TEST_F(BallLockTest, ClickingAnEmptySlotWithNothingPickedDoesNothing) {
    ClickBall(1);
    EXPECT_FALSE(qiou(1)->HoldsItem());
    EXPECT_EQ(Sounds("AnNiu1Clip"), 0);
}

TEST_F(BallLockTest, StoringIntoAnOccupiedSlotKeepsTheFirstBall) {
    Place(1, 0);
    // Calls the slot directly, because a click on an occupied slot would give the ball back
    // instead of storing another.
    qiou(0)->StoreItem(manager()->GetItemById(2));
    EXPECT_EQ(Held(qiou(0)), 1);
    // HeldItem shows one view only; the child count would also reveal a second view left under the
    // slot.
    EXPECT_EQ(qiou(0)->gameObject()->Children().size(), 1u);
}

TEST_F(BallLockTest, ClickingABallGivesItBackWithTheTakeSoundAndNoCheck) {
    Place(2, 1);
    ClickBall(1);
    EXPECT_FALSE(qiou(1)->HoldsItem());
    EXPECT_EQ(BarHolds(0), 2);
    EXPECT_EQ(Sounds("GetClip"), 1);
    EXPECT_EQ(Sounds("AnNiu1Clip"), 1) << "only the placement ran the check";
}

TEST_F(BallLockTest, ABallStaysWhenTheBarIsFull) {
    Place(1, 0);
    // Place left the bar empty, so these three items fill all its slots and the ball has nowhere
    // to return to.
    for (int id : {4, 5, 6}) ASSERT_TRUE(bar()->StoreItem(id));
    ClickBall(0);
    EXPECT_EQ(Held(qiou(0)), 1);
    EXPECT_EQ(Sounds("GetClip"), 0);
}

TEST_F(BallLockTest, ABallThatTheSlotCannotShowStaysInTheBar) {
    // With no prefab at this path the slot cannot build a view. The item must then stay in the
    // bar, or it would be lost between the two.
    qiou(0)->PreItem = "Prefabs/Nowhere";
    ASSERT_TRUE(bar()->StoreItem(1));
    ClickBar(0);
    ClickBall(0);
    EXPECT_FALSE(qiou(0)->HoldsItem());
    EXPECT_EQ(BarHolds(0), 1);
    EXPECT_EQ(Sounds("AnNiu1Clip"), 0);
}

TEST_F(BallLockTest, TheThirdRightBallOpensTheLockAndHidesTheSlots) {
    Place(5, 2);  // d5_dp: not what the third slot wants
    Place(1, 0);
    Place(2, 1);
    EXPECT_FALSE(Solved("BallsRight"));
    EXPECT_TRUE(balls()->_matchList.empty()) << "a failed check forgets the right slots";
    ClickBall(2);  // the wrong ball goes back
    // Only one ball is placed now, yet the lock opens: the check walks all the slots again, so
    // balls 1 and 2 count although the failed check had dropped them.
    Place(3, 2);
    EXPECT_TRUE(Solved("BallsRight"));
    EXPECT_EQ(balls()->_matchList.size(), 3u);
    // One check for each placement (5, 1, 2 and 3); giving ball 5 back adds none.
    EXPECT_EQ(Sounds("AnNiu1Clip"), 4);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(qiou(i)->gameObject()->activeSelf()) << "slot " << i;
}

TEST_F(BallLockTest, WithoutHidingTheSlotsStayAndEveryRightCheckReportsAgain) {
    balls()->IsNeedHide = false;
    Place(1, 0);
    Place(2, 1);
    Place(3, 2);
    ASSERT_TRUE(Solved("BallsRight"));
    // Clearing the variable makes a second report visible. The check is then called directly, as
    // no ball moves.
    lock->SetBooleanVariable("BallsRight", false);
    balls()->NormalOderMatch();
    EXPECT_TRUE(Solved("BallsRight"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(qiou(i)->gameObject()->activeSelf());
}

}  // namespace
}  // namespace puzzletest
