/*
 * Works a keypad through clicks on its keys and reads back the display text, the story's bool and
 * the number of click sounds. Some tests write the display or the keypad's settings directly to
 * reach a state without typing it. The bool and the sound count carry over from one step to the
 * next, so tests clear the bool or compare the count with an earlier reading. The last test swaps
 * in a subclass to see which operations the key handling calls.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/puzzles/keypad.h"
#include "locks_fixture.h"

namespace puzzletest {
namespace {

class KeypadTest : public LocksFixture {
protected:
    NumKeyMgr* keypad = Get<NumKeyMgr>("Keypad");
    std::string Display() { return Get<engine::Text>("Display")->text(); }
    bool Right() { return story->GetBooleanVariable("CodeRight"); }
};

TEST_F(KeypadTest, TheDisplayKeepsTheLastFourDigitsAndEnterSetsTheVariableOnTheRightCode) {
    // With a capacity of 4 the fifth digit pushes out the first: 1234 becomes 2345, which is the
    // code.
    Click({"One", "Two", "Three", "Four", "Five"});
    EXPECT_EQ(Display(), "2345");
    Click("Enter");
    EXPECT_TRUE(Right());
    story->SetBooleanVariable("CodeRight", false);
    Click("Enter");
    EXPECT_TRUE(Right()) << "enter again sets it again";
    EXPECT_EQ(Clip3(), 7) << "a click sound for every key, enter included";
}

TEST_F(KeypadTest, AWrongCodeChangesNothingAndStaysOnTheDisplay) {
    // The first entry is only the beginning of the code 2345, the second has its digits in reverse
    // order.
    for (auto keys : {std::initializer_list<const char*>{"Two", "Three", "Four"},
                      std::initializer_list<const char*>{"Five", "Four", "Three", "Two"}}) {
        // Clear takes one character here, so four clicks empty even a full display left by the
        // round before.
        Click("Clear");
        Click("Clear");
        Click("Clear");
        Click("Clear");
        Click(keys);
        const std::string typed = Display();
        Click("Enter");
        EXPECT_FALSE(Right()) << typed;
        EXPECT_EQ(Display(), typed);
    }
}

struct ClearCase {
    bool clearAll;
    const char* before;
    const char* after;
};

TEST_F(KeypadTest, ClearTakesTheLastCharacterOrEverythingAndNothingFromAnEmptyDisplay) {
    // In UTF-8 each of these Chinese characters takes three bytes, so removing a single byte would
    // leave broken text.
    const ClearCase cases[] = {
        {false, "2345", "234"},
        {true, "2345", ""},
        {false, "", ""},
        {true, "", ""},
        {false, "密码", "密"},  // a character, not a byte
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clearAll << " \"" << c.before << "\"");
        keypad->IsClearAll = c.clearAll;
        Get<engine::Text>("Display")->set_text(c.before);
        // The count keeps growing over the cases, so each one is measured against its own start.
        // An empty display still gives a sound.
        const int sounds = Clip3();
        Click("Clear");
        EXPECT_EQ(Display(), c.after);
        EXPECT_EQ(Clip3(), sounds + 1);
    }
}

struct EnterCase {
    EnterType type;
    const char* afterEnter;
    bool sets;
};

TEST_F(KeypadTest, TheFourEnterActions) {
    // The display holds the right code in every case, so a bool that stays false is due to the
    // enter type and not to a wrong code.
    const EnterCase cases[] = {
        {EnterType::ShowNum, "OK", false},
        {EnterType::DoorOpen, "2345", true},
        {EnterType::ShowItem, "2345", true},
        {EnterType::None, "2345", false},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        keypad->EnterType = c.type;
        story->SetBooleanVariable("CodeRight", false);
        Get<engine::Text>("Display")->set_text("2345");
        Click("Enter");
        EXPECT_EQ(Display(), c.afterEnter);
        EXPECT_EQ(Right(), c.sets);
    }
}

TEST_F(KeypadTest, ADigitAfterShowNumIsAppendedToTheShownTextUnderTheSameCapacity) {
    keypad->EnterType = EnterType::ShowNum;
    Click({"Nine", "Enter", "Seven"});
    EXPECT_EQ(Display(), "OK7");
    // Enter replaces OK7 with this text, which already fills the capacity of 4, so the next digit
    // pushes out the A.
    keypad->CallShowNum = "ABCD";
    Click({"Enter", "Six"});
    EXPECT_EQ(Display(), "BCD6");
}

// A keypad whose enter key does something else: the key handling reaches the override.
class CountingKeypad : public NumKeyMgr {
public:
    int enters = 0, clears = 0;
    void OnClickEnterKey() override { ++enters; }
    void OnClickClearKey() override { ++clears; }
};

TEST_F(KeypadTest, EnterAndClearGoThroughTheOverridableOperations) {
    // This keypad has no key objects to click, so UpdateNum is called directly with the key types.
    auto* counting = engine::GameObject::Create("CountingKeypad")->AddComponent<CountingKeypad>();
    counting->UpdateNum(KeyType::Enter);
    counting->UpdateNum(KeyType::Clear);
    counting->UpdateNum(KeyType::Clear);
    EXPECT_EQ(counting->enters, 1);
    EXPECT_EQ(counting->clears, 2);
}

}  // namespace
}  // namespace puzzletest
