/*
 * Clicks numbered teeth in an upper and a lower row and checks when they vanish, come back or
 * solve the lock. Selecting a tooth adds its number to its row's total and deselecting takes it
 * back; when a checked click leaves the totals equal, the selected teeth vanish but their numbers
 * stay in the totals. The lock is solved once both rows are empty. Selecting too many teeth in a
 * row resets the whole lock, so the tests depend on the order of their clicks.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/puzzles/teeth_lock.h"
#include "locks_fixture.h"

namespace puzzletest {
namespace {

class TeethLockTest : public LocksFixture {
protected:
    // Member initializers run after the base constructor but before SetUp, so the fixture must
    // already have its scene when construction reaches this line.
    YaChiComponent* lock = Get<YaChiComponent>("Teeth");

    YaChiEntity* Tooth(const char* name) { return Get<YaChiEntity>(name); }
    // Vanished: drawn in its hide colour and deaf to clicks.
    bool Vanished(const char* name) {
        YaChiEntity* t = Tooth(name);
        return t->Img->color() == t->HideColor && !t->Img->raycastTarget();
    }
    bool Selected(const char* name) { return Tooth(name)->IsClick; }
};

TEST_F(TeethLockTest, UpperThreeAndFourVanishWithLowerSevenAndTheEmptyRowsSolveTheLock) {
    Click({"U3", "D7"});
    EXPECT_EQ(lock->UpNum(), 3);
    EXPECT_EQ(lock->DownNum(), 7);
    EXPECT_TRUE(Selected("U3") && Selected("D7"));
    EXPECT_EQ(Tooth("U3")->Img->color(), Tooth("U3")->ClickedColor);

    Click("U4");
    EXPECT_EQ(lock->UpNum(), 7);
    EXPECT_EQ(lock->DownNum(), 7);
    for (const char* t : {"U3", "U4", "D7"}) {
        EXPECT_TRUE(Vanished(t)) << t;
        EXPECT_FALSE(Selected(t)) << t;
    }
    EXPECT_FALSE(Solved()) << "U1, U2, U0, D1 and D2 remain";

    Click("U4");  // a vanished tooth takes no click
    EXPECT_EQ(lock->UpNum(), 7);

    // From 7 against 7, U1 and D1 make 8 against 8, then U2 and D2 make 10 against 10. U0 comes
    // last and vanishes alone, since adding 0 keeps the totals equal.
    Click({"U1", "D1", "U2", "D2", "U0"});
    EXPECT_TRUE(lock->UpYaChis().empty() && lock->DownYaChis().empty());
    EXPECT_TRUE(Solved()) << "the Jin tooth never blocks success";
    EXPECT_FALSE(Vanished("J"));
    EXPECT_EQ(Clip3(), 8) << "one click sound for each of the eight teeth";
    EXPECT_EQ(lock->UpNum(), 10) << "vanished teeth keep their share of the totals";

    lock->ResetAllYaChi();
    EXPECT_TRUE(Vanished("U3")) << "a solved lock stays solved";
    EXPECT_EQ(lock->UpNum(), 10);
}

TEST_F(TeethLockTest, DeselectingTakesTheNumberBackAndAnEqualCheckWithNothingSelectedRemovesNothing) {
    const engine::Color ori = Tooth("U3")->OriColor();
    Click({"U3", "U3"});
    EXPECT_EQ(lock->UpNum(), 0);
    EXPECT_EQ(lock->DownNum(), 0);
    EXPECT_FALSE(Selected("U3"));
    EXPECT_EQ(Tooth("U3")->Img->color(), ori);
    EXPECT_FALSE(Vanished("U3"));
    EXPECT_EQ(lock->UpYaChis().size(), 5u);
    EXPECT_EQ(Clip3(), 2) << "both clicks checked";

    Click({"D7", "U4", "U4", "U3", "U4"});  // 7 against 4, back to 0, then 3 and 4
    EXPECT_TRUE(Vanished("D7") && Vanished("U3") && Vanished("U4"));
}

TEST_F(TeethLockTest, AThirdUpperToothOverTheLimitBringsEveryToothBackWithoutASound) {
    Click({"U1", "D1"});
    ASSERT_TRUE(Vanished("U1") && Vanished("D1"));
    // U1 has vanished and no longer counts as selected, so U3 and U4 are the first two of the
    // upper row and U2 below is the third. The totals stand at 8 against 1, so nothing vanishes
    // here.
    Click({"U3", "U4"});
    const int sounds = Clip3();

    Click("U2");
    EXPECT_EQ(Clip3(), sounds) << "the over-limit click is not checked";
    EXPECT_EQ(lock->UpNum(), 0);
    EXPECT_EQ(lock->DownNum(), 0);
    EXPECT_EQ(lock->UpYaChis().size(), 5u);
    EXPECT_EQ(lock->DownYaChis().size(), 3u);
    for (const char* name : {"U1", "U3", "U4", "U2", "U0", "D1", "D7", "D2", "J"}) {
        YaChiEntity* t = Tooth(name);
        EXPECT_FALSE(t->IsClick) << name;
        EXPECT_EQ(t->Img->color(), t->OriColor()) << name;
        EXPECT_TRUE(t->Img->raycastTarget()) << name;
    }
    Click({"U1", "D1"});
    EXPECT_TRUE(Vanished("U1") && Vanished("D1")) << "the lock plays on after the reset";
}

TEST_F(TeethLockTest, TheLowerRowHasItsOwnLimitAndTheJinToothCountsInTheUpperRow) {
    lock->MaxUpClickNum = 1;
    Click({"U3", "J"});  // J changes no total and is counted with the upper row: 1 selected there
    EXPECT_TRUE(Selected("J"));
    EXPECT_EQ(lock->UpNum(), 3);
    // The lower total goes 0, 1, 3 and meets the upper 3 on the second click, which also takes J
    // away although it added nothing.
    Click({"D1", "D2"});
    EXPECT_EQ(lock->DownNum(), 3);
    EXPECT_TRUE(Vanished("U3") && Vanished("D1") && Vanished("D2") && Vanished("J"));

    Click({"D7", "U4"});
    lock->MaxDownClickNum = 0;
    Click("D7");  // deselecting is never limited
    EXPECT_FALSE(Selected("D7"));
    Click("D7");
    EXPECT_EQ(lock->DownNum(), 0) << "a lower tooth over the lower limit resets";
    EXPECT_FALSE(Vanished("U3"));
}

struct ZeroCase {
    const char* what;
    const char* tooth;
    // The backing arrays live as long as the brace-initialised `cases` array. A ZeroCase copied
    // somewhere longer-lived would be left with a dangling list.
    std::initializer_list<const char*> before;
    bool vanishesAtOnce;
};

TEST_F(TeethLockTest, ANumberlessToothVanishesAtOnceWhenTheTotalsAreEqualAndWaitsOtherwise) {
    const ZeroCase cases[] = {
        {"upper 0 at equal totals", "U0", {}, true},
        {"Jin at equal totals", "J", {}, true},
        {"upper 0 at 3 against 0", "U0", {"U3"}, false},
        {"Jin at 3 against 0", "J", {"U3"}, false},
    };
    for (const ZeroCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one lock, so the teeth that vanished in the row before must come back
        // first. This works because no row empties both rows of teeth; a solved lock would ignore
        // the reset.
        lock->ResetAllYaChi();
        for (const char* t : c.before) Click(t);
        Click(c.tooth);
        EXPECT_EQ(Vanished(c.tooth), c.vanishesAtOnce);
        if (!c.vanishesAtOnce) {
            Click({"D1", "D2"});
            EXPECT_TRUE(Vanished(c.tooth)) << "at the next equal check";
        }
    }
}

}  // namespace
}  // namespace puzzletest
