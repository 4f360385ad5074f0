// The turn lock: direction buttons, step presses filling the slots, every rule of the dial in
// both directions, the check after the last slot, refused step counts and the two resets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "game/puzzles/turn_lock.h"
#include "pattern_lock_fixture.h"

namespace {

using puzzletest::PatternLockFixture;
using puzzletest::PieceShapes;

// The numbers IsShun holds after a direction button; MatchShunNiOrder takes the same ones as its
// direction.
constexpr int kShun = 1, kNi = 2;

// Puts a dial under the same root as a ShunNi lock and drives it through its buttons. The slots
// are the fixture's pieces, filled from left to right by the step presses, and TempTxType is the
// dial's current position. A test calls Build first, since the pointers here are null until then,
// and again after destroying lockRoot, which leaves them dangling.
class TurnLock : public PatternLockFixture {
protected:
    // A dial over `truths.size()` slots that need those positions.
    void Build(const std::vector<TXType>& truths, TXType max = TXType::Svene) {
        std::vector<PieceShapes> shapes;
        for (TXType t : truths) shapes.push_back({TXType::All, t});
        lock = BuildLock(OrderType::ShunNi, 7, shapes);
        lock->MaxTxType = max;
        // A sprite of its own, outside the seven of the list, so that comparing pointers tells the
        // picture of None from that of a numbered position.
        blank = std::make_shared<engine::Sprite>();
        lock->NoneSprite = blank;
        // The slots start transparent, which lets the tests see a turn make a slot visible and the
        // reset hide it again.
        for (TuXing* slot : pieces) slot->GetComponent<engine::Image>()->set_color(engine::Color(1, 1, 1, 0));
        auto* dialObject = engine::GameObject::Create("Dial", lockRoot->transform(), true);
        dial = dialObject->AddComponent<ShunNiSuo_Panel>();
        dial->TuXingSuoManager = lock;
        dial->Shun = engine::GameObject::Create("Shun", dialObject->transform(), true)->AddComponent<engine::Image>();
        dial->Ni = engine::GameObject::Create("Ni", dialObject->transform(), true)->AddComponent<engine::Image>();
        for (auto* s : {&dial->Shun_On, &dial->Shun_OFF, &dial->Ni_On, &dial->Ni_Off}) *s = std::make_shared<engine::Sprite>();
        dial->Zhen = engine::GameObject::Create("Needle", dialObject->transform(), true)->transform();
        dial->Degrees = 45;
        // Comes last because the dial hangs under the root that BuildLock left switched off: lock,
        // slots and dial wake together with their fields already set.
        Enable();
    }
    // Presses of (direction, steps); direction 0 presses no direction button first.
    void Press(const std::vector<std::pair<int, int>>& presses) {
        // Naming the direction already chosen only adds a click sound, so repeated entries such as
        // two clockwise ones in a row do not disturb the dial.
        for (auto [direction, steps] : presses) {
            if (direction == kShun) dial->OnClickShun_Bt();
            if (direction == kNi) dial->OnClickNi_Bt();
            dial->OnClickJia_Bt(steps);
        }
    }
    float Needle() const { return dial->Zhen->localEulerZ(); }
    TXType Slot(int i) const { return pieces[i]->CurrTxType; }

    TuXingSuoManager* lock = nullptr;
    ShunNiSuo_Panel* dial = nullptr;
    std::shared_ptr<engine::Sprite> blank;
};

TEST_F(TurnLock, ADirectionButtonLightsItselfAndDimsTheOther) {
    Build({TXType::One});
    dial->OnClickShun_Bt();
    EXPECT_EQ(dial->IsShun, kShun);
    EXPECT_EQ(dial->Shun->sprite(), dial->Shun_On);
    EXPECT_EQ(dial->Ni->sprite(), dial->Ni_Off);
    dial->OnClickNi_Bt();
    EXPECT_EQ(dial->IsShun, kNi);
    EXPECT_EQ(dial->Ni->sprite(), dial->Ni_On);
    EXPECT_EQ(dial->Shun->sprite(), dial->Shun_OFF);
    dial->OnClickNi_Bt();  // already chosen: only the sound
    EXPECT_EQ(dial->IsShun, kNi);
    EXPECT_EQ(Clicks(), 3);
}

TEST_F(TurnLock, AStepBeforeAnyDirectionOnlySounds) {
    Build({TXType::One, TXType::Two});
    dial->OnClickJia_Bt(1);
    EXPECT_EQ(Slot(0), TXType::All);
    EXPECT_EQ(lock->TempTxType(), TXType::All);
    EXPECT_FLOAT_EQ(Needle(), 0);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(TurnLock, TheFirstTurnFillsTheFirstSlotVisiblyAndTurnsTheNeedleWithoutACheck) {
    Build({TXType::One});
    Press({{kShun, 1}});
    EXPECT_EQ(Slot(0), TXType::One);
    EXPECT_EQ(pieces[0]->tuXingImg->sprite(), sprites[0]);
    EXPECT_EQ(pieces[0]->tuXingImg->color(), engine::Color::white());
    EXPECT_FLOAT_EQ(Needle(), 45);
    EXPECT_FALSE(Solved());  // the slot matches, but the first turn is not checked
}

// The positions form a ring: 0 up to the maximum, then None (11), then 0 again. The first turn
// counts from None in either direction. With maximum 6, clockwise from 5 by 2 passes 6 and lands
// on None, and counter-clockwise from 0 by 2 passes None and lands on 6. With maximum 4 the same
// turn from 0 lands on 4, which is Five. Later presses start where the one before ended, so the
// leading presses of a row only bring the dial to the position its rule names.
TEST_F(TurnLock, EveryRuleOfTheDialInBothDirections) {
    struct Case {
        const char* rule;
        TXType max;
        std::vector<std::pair<int, int>> presses;
        TXType last;
    };
    const TXType M = TXType::Svene;
    const Case cases[] = {
        {"first clockwise 1", M, {{kShun, 1}}, TXType::One},
        {"first clockwise 2", M, {{kShun, 2}}, TXType::Two},
        {"first counter-clockwise 1", M, {{kNi, 1}}, TXType::Svene},
        {"first counter-clockwise 2", M, {{kNi, 2}}, TXType::Six},
        {"clockwise from 5 by 1", M, {{kNi, 2}, {kShun, 1}}, TXType::Svene},
        {"clockwise from 5 by 2", M, {{kNi, 2}, {kShun, 2}}, TXType::None},
        {"clockwise from 6 by 1", M, {{kNi, 1}, {kShun, 1}}, TXType::None},
        {"clockwise from 6 by 2", M, {{kNi, 1}, {kShun, 2}}, TXType::One},
        {"clockwise from 11 by 1", M, {{kNi, 1}, {kShun, 1}, {kShun, 1}}, TXType::One},
        {"clockwise from 11 by 2", M, {{kNi, 1}, {kShun, 1}, {kShun, 2}}, TXType::Two},
        {"clockwise from 2 by 2", M, {{kShun, 2}, {kShun, 1}, {kShun, 2}}, TXType::Five},
        {"counter-clockwise from 11 by 1", M, {{kShun, 2}, {kNi, 2}, {kNi, 1}}, TXType::Svene},
        {"counter-clockwise from 11 by 2", M, {{kShun, 2}, {kNi, 2}, {kNi, 2}}, TXType::Six},
        {"counter-clockwise from 1 by 1", M, {{kShun, 2}, {kNi, 1}}, TXType::One},
        {"counter-clockwise from 1 by 2", M, {{kShun, 2}, {kNi, 2}}, TXType::None},
        {"counter-clockwise from 0 by 1", M, {{kShun, 1}, {kNi, 1}}, TXType::None},
        {"counter-clockwise from 0 by 2", M, {{kShun, 1}, {kNi, 2}}, TXType::Svene},
        {"counter-clockwise from 4 by 2", M, {{kShun, 2}, {kShun, 2}, {kShun, 1}, {kNi, 2}}, TXType::Three},
        {"counter-clockwise from 11 by 1, max 4", TXType::Five, {{kShun, 2}, {kNi, 2}, {kNi, 1}}, TXType::Five},
        {"counter-clockwise from 11 by 2, max 4", TXType::Five, {{kShun, 2}, {kNi, 2}, {kNi, 2}}, TXType::Four},
        {"counter-clockwise from 0 by 2, max 4", TXType::Five, {{kShun, 1}, {kNi, 2}}, TXType::Five},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Five slots for at most four presses: the check after the last slot does not run, and
        // Slot(last + 1) below stays within the list. A longer row needs more slots here. Ten lies
        // beyond both maximums, so no slot can match.
        Build(std::vector<TXType>(5, TXType::Ten), c.max);
        Press(c.presses);
        int last = static_cast<int>(c.presses.size()) - 1;
        EXPECT_EQ(Slot(last), c.last);
        EXPECT_EQ(lock->TempTxType(), c.last);
        // None is handled apart because its value, 11, would index past the seven sprites.
        EXPECT_EQ(pieces[last]->tuXingImg->sprite(), c.last == TXType::None ? blank : sprites[static_cast<size_t>(c.last)]);
        EXPECT_EQ(Slot(last + 1), TXType::All);
        engine::DestroyImmediate(lockRoot);
    }
}

TEST_F(TurnLock, TheThirdPressDecidesAndAFourthChangesNothing) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "the right combination" : "a wrong one");
        // The story outlives the locks, so the true flag from the first round would otherwise
        // carry over into the wrong combination.
        story->SetBooleanVariable("IsAllTrueMatch", false);
        Build({TXType::Two, TXType::Four, TXType::Three});
        // Two clockwise steps reach Two and two more reach Four. One step back gives the Three
        // that the last slot needs, while two steps back give Two and the check fails.
        Press({{kShun, 2}, {kShun, 2}, {kNi, right ? 1 : 2}});
        EXPECT_EQ(Solved(), right);
        EXPECT_EQ(lock->IsTrueOrder, right);
        float needle = Needle();
        TXType dialAt = lock->TempTxType();
        int clicks = Clicks();
        dial->OnClickJia_Bt(1);
        EXPECT_FLOAT_EQ(Needle(), needle);
        EXPECT_EQ(lock->TempTxType(), dialAt);
        EXPECT_EQ(Slot(2), right ? TXType::Three : TXType::Two);
        EXPECT_EQ(Clicks(), clicks + 1);
        engine::DestroyImmediate(lockRoot);
    }
}

TEST_F(TurnLock, TheNeedleTurnsBothWaysAndStepCountsOtherThanOneAndTwoAreRefused) {
    Build(std::vector<TXType>(4, TXType::Ten));
    Press({{kShun, 2}});
    EXPECT_FLOAT_EQ(Needle(), 90);
    Press({{kNi, 1}});
    EXPECT_FLOAT_EQ(Needle(), 45);
    // Capturing starts after the accepted presses, so the two warnings counted below belong to the
    // refusals: 3 steps through the dial, and 0 steps handed straight to the lock.
    engine::LogCapture log;
    dial->OnClickJia_Bt(3);
    lock->MatchShunNiOrder(0, kShun);
    EXPECT_FLOAT_EQ(Needle(), 45);
    EXPECT_EQ(Slot(2), TXType::All);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(TurnLock, TheNeedlesResetAndTheSlotsResetAreIndependent) {
    Build({TXType::One, TXType::Two});
    // One step reaches One and the next reaches Two, so both slots hold what they need, and the
    // slots' reset below still empties them.
    Press({{kShun, 1}, {kShun, 1}});
    dial->OnClickResrt();
    EXPECT_FLOAT_EQ(Needle(), 0);
    EXPECT_EQ(Slot(0), TXType::One);
    EXPECT_EQ(lock->TempTxType(), TXType::Two);

    // Gives the needle an angle that steps of 45 degrees cannot produce. Left at 0, it could not
    // show that the slots' reset leaves it alone.
    dial->Zhen->Rotate(30);
    lock->OnClickReset_Bt();
    EXPECT_FLOAT_EQ(Needle(), 30);
    EXPECT_EQ(lock->TempTxType(), TXType::All);
    for (TuXing* slot : pieces) {
        EXPECT_EQ(slot->CurrTxType, TXType::All);
        EXPECT_EQ(slot->GetComponent<engine::Image>()->color().a, 0);
    }
    Press({{kShun, 1}});  // the dial starts over at the first slot
    EXPECT_EQ(Slot(0), TXType::One);
}

}  // namespace
