/*
 * Runs the story's item blocks against a filled item bar. Each test stores items by ID, picks one
 * by slot index, runs a named block and reads from the result whether the block went on to its
 * end. The slots, the picked state and the pictures then show what the command did with the item.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "story_fixture.h"

namespace storytest {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class ItemCommandsTest : public StoryFixture {};

TEST_F(ItemCommandsTest, ItemInteractionWithTheWrongItemOrNoneStopsTheBlockAndTouchesNothing) {
    Store({1, 2});
    EXPECT_FALSE(Run("UseKey")) << "nothing picked";
    // Pick takes a slot index, not an item ID: index 1 holds item 2.
    Pick(1);  // the magnifier
    EXPECT_FALSE(Run("UseKey"));
    EXPECT_TRUE(manager()->isPickedItem);
    EXPECT_EQ(manager()->PickeUIItem()->Item()->ID(), 2);
    EXPECT_EQ(Held(0), 1);
    EXPECT_EQ(Held(1), 2);
    EXPECT_EQ(Picture(1), "slot_highlight");
    EXPECT_FALSE(slot(0)->Image->raycastTarget()) << "still blocked";
}

struct UseCase {
    const char* block;
    int slot;         // where the picked item is
    int itemAfter;    // what the slot holds afterwards
    bool stillPicked;
};

TEST_F(ItemCommandsTest, ItemInteractionUsesUpPutsBackOrKeepsTheItemByItsTime) {
    const UseCase cases[] = {
        {"UseKey", 0, 0, false},        // item 1, Time 1: used up
        {"UseMagnifier", 1, 2, false},  // item 2, Time 0: put back
        {"UsePhoto", 2, 3, true},       // item 3, Time 2: stays picked
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(c.block);
        // The rounds share one bar, so it is emptied to make items 1, 2 and 3 land in slots 0 to 2
        // again. The case that leaves its item picked comes last, so no round starts with one in
        // hand.
        bar()->RemoveAllItem();
        Tick();
        Store({1, 2, 3});
        Pick(c.slot);
        EXPECT_TRUE(Run(c.block));
        EXPECT_EQ(Held(c.slot), c.itemAfter);
        EXPECT_EQ(manager()->isPickedItem, c.stillPicked);
        EXPECT_EQ(manager()->PickedItem()->activeSelf(), c.stillPicked);
        EXPECT_EQ(Picture(c.slot), c.stillPicked ? "slot_highlight" : "slot");
        // Looks at a slot other than the picked one: slot 1 when slot 0 was picked, otherwise slot
        // 0. Other slots stay blocked for as long as an item is picked.
        EXPECT_EQ(slot(c.slot == 0 ? 1 : 0)->Image->raycastTarget(), !c.stillPicked);
    }
}

TEST_F(ItemCommandsTest, UsingUpAnItemEmptiesEverySlotOfItsType) {
    Store({1, 2, 4});  // 1 and 4 are both d3_ys keys
    Pick(0);
    EXPECT_TRUE(Run("UseKey"));
    EXPECT_EQ(Held(0), 0);
    EXPECT_EQ(Held(1), 2);
    EXPECT_EQ(Held(2), 0);
    // An emptied slot can be used again: the new item goes into slot 0, the first free one.
    Store({5});
    EXPECT_EQ(Held(0), 5);
}

TEST_F(ItemCommandsTest, ItemShowPanelPutsTheMatchingItemBackAndContinues) {
    Store({1, 3});
    Pick(0);
    EXPECT_FALSE(Run("ShowPhoto")) << "the key is not the photo";
    EXPECT_TRUE(manager()->isPickedItem);
    ClickSlot(0);  // put the key back
    Pick(1);
    EXPECT_TRUE(Run("ShowPhoto"));
    EXPECT_FALSE(manager()->isPickedItem);
    EXPECT_FALSE(manager()->PickedItem()->activeSelf());
    EXPECT_EQ(Held(1), 3);
    EXPECT_EQ(Picture(1), "slot");
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(slot(i)->Image->raycastTarget()) << i;
}

TEST_F(ItemCommandsTest, JudgeSlotContinuesOnlyWhileASlotIsFree) {
    Store({1, 2, 3, 4, 5});
    EXPECT_TRUE(Run("Judge"));
    // Five items leave one of the six slots free; this one fills the last.
    Store({6});
    LogCapture log;
    EXPECT_FALSE(Run("Judge"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "asking does not try to store";
}

}  // namespace
}  // namespace storytest
