// The sequence lock: buttons pressed in the code's order; a wrong press restarts the attempt.
#include <memory>

#include "engine/resources.h"
#include "engine/ui/image.h"
#include "game/puzzles/sequence_lock.h"
#include "order_locks_fixture.h"

namespace puzzletest {
namespace {

class SequenceLockTest : public OrderLocksFixture {
protected:
    XianHouSuoMgr* sequence() const { return Get<XianHouSuoMgr>("UICanvas/Sequence"); }
    // A button without a sprite reads as an empty name, so a missing picture fails the comparison
    // instead of dereferencing null.
    std::string Picture(const std::string& button) const {
        auto sprite = Get<engine::Image>("UICanvas/Sequence/" + button)->sprite();
        return sprite ? sprite->name : "";
    }
    // The buttons stand 150 apart in one row, so A is clicked at x 50, B at 200, C at 350 and D at
    // 500.
    void Press(const std::string& presses) {
        for (char c : presses) ClickAt(150.0f * (c - 'A') + 50, 650);
    }
};

TEST_F(SequenceLockTest, PressesRestartOnAWrongButtonUnlessItBeginsTheCode) {
    struct Case {
        const char* presses;
        bool opens;
        const char* after;  // CurrNum
    };
    const Case cases[] = {
        {"ABC", true, "ABC"},
        {"AABC", true, "ABC"},  // the second A begins a new attempt
        {"AC", false, ""},
        {"ABA", false, "A"},
        {"DABC", true, "ABC"},
        {"ABCB", true, ""},     // one more press after success restarts
        {"ABCA", true, "A"},
        {"ABCD", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        // The rows share one lock, so its presses and its flag are cleared by hand. Otherwise the
        // true flag left by "AABC" would make "AC" look opened.
        sequence()->CurrNum.clear();
        lock->SetBooleanVariable("SequenceRight", false);
        Press(c.presses);
        // The flag outlives the attempt that set it: in "ABCB" the third press raises it, and the
        // fourth empties CurrNum but leaves it true.
        EXPECT_EQ(Solved("SequenceRight"), c.opens);
        EXPECT_EQ(sequence()->CurrNum, c.after);
    }
}

TEST_F(SequenceLockTest, EveryPressSoundsAndShowsThePressedPicture) {
    Press("AB");
    EXPECT_EQ(Sounds("AnNiu3Clip"), 2);
    EXPECT_EQ(Picture("A"), "slot_highlight");
    EXPECT_EQ(Picture("B"), "slot_highlight");
    EXPECT_EQ(Picture("C"), "slot");
}

TEST_F(SequenceLockTest, ResetRestoresThePicturesButKeepsThePresses) {
    ASSERT_EQ(sequence()->_xianHouBts.size(), 4u);
    Press("AB");
    ClickAt(650, 650);
    EXPECT_EQ(Picture("A"), "slot");
    EXPECT_EQ(Picture("B"), "slot");
    // The two presses survive the reset, so a single C is enough to complete "ABC" below.
    EXPECT_EQ(sequence()->CurrNum, "AB");
    Press("C");
    EXPECT_TRUE(Solved("SequenceRight"));
}

}  // namespace
}  // namespace puzzletest
