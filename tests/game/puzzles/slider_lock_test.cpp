// The slider lock: the sliders' values, read as whole numbers in a row, must spell the code.
#include "engine/ui/slider.h"
#include "game/puzzles/slider_lock.h"
#include "order_locks_fixture.h"

namespace puzzletest {
namespace {

class SliderLockTest : public OrderLocksFixture {
protected:
    SliderSuoMgr* sliders() const { return Get<SliderSuoMgr>("UICanvas/Sliders"); }
    engine::Slider* slider(int i) const { return Get<engine::Slider>("UICanvas/Sliders/Slider" + std::to_string(i)); }
};

TEST_F(SliderLockTest, SetUpShowsTheStartingValuesWithoutChecking) {
    ASSERT_EQ(sliders()->_sliders.size(), 3u);
    EXPECT_EQ(slider(0)->value(), 3);
    EXPECT_EQ(slider(2)->value(), 7);
    EXPECT_FALSE(Solved("SlidersRight")) << "the starting values spell the code, but set-up runs no check";
    EXPECT_EQ(sliders()->CurrNum, "");
}

TEST_F(SliderLockTest, TheValuesReadAsRoundedWholeNumbers) {
    struct Case {
        float a, b, c;
        bool opens;
        const char* reads;  // CurrNum after the check
    };
    const Case cases[] = {
        {3, 0, 7, true, "307"},
        {2.5f, 0, 7, true, "307"},   // a half rounds away from zero
        {3, 0.5f, 7, false, ""},     // 317
        {2.6f, 0.49f, 6.5f, true, "307"},
        {3, 0, 6.49f, false, ""},   // 306
        {9, 3, 0, false, ""},
    };
    for (const Case& c : cases) {
        lock->SetBooleanVariable("SlidersRight", false);
        // One check per row: the last slider's move is the change the lock hears.
        slider(0)->SetValueWithoutNotify(c.a);
        slider(1)->SetValueWithoutNotify(c.b);
        slider(2)->SetValueWithoutNotify(c.c == 9 ? 0 : 9);
        slider(2)->set_value(c.c);
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
        EXPECT_EQ(Solved("SlidersRight"), c.opens);
        EXPECT_EQ(sliders()->CurrNum, c.reads);
    }
}

}  // namespace
}  // namespace puzzletest
