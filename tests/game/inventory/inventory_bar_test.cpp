/*
 * Drives the six-slot bar of the "InventoryBar" scene through storing, picking and removing items,
 * including calls that must be refused. Items go in through the bar's StoreItem, picks are mostly
 * simulated clicks, and results are read back as item ids, slot pictures and each slot's
 * raycastTarget. Picking is shared state: the manager holds the picked item while the slots carry
 * the highlight and the blocking, so the tests check both sides. Some removals take effect inside
 * the call and others at the end of the frame, which is why it matters where Tick stands.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "inventory_fixture.h"

namespace inventorytest {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class InventoryBarTest : public InventoryFixture {
protected:
    // The base constructor has already registered the types and added the resource root, which
    // loading needs. Load also runs one frame, so Start has run before a test body touches the bar
    // or the manager.
    InventoryBarTest() { Load("InventoryBar"); }
};

TEST_F(InventoryBarTest, StoresInHierarchyOrderAndRefillsASlotFreedByRemoveItem) {
    // S1 and S2 sit one level deeper than S3: hierarchy order visits them first.
    Store({1, 2, 3});
    EXPECT_EQ(Held(0), 1);
    EXPECT_EQ(Held(1), 2);
    EXPECT_EQ(Held(2), 3);
    // A walk level by level would give S3 index 1 and push S1 back to index 4. Checking both names
    // rules that out.
    EXPECT_EQ(slot(1)->gameObject()->name(), "S1");
    EXPECT_EQ(slot(3)->gameObject()->name(), "S3");

    Pick(0);
    // With true the held view is destroyed inside the call: Held(0) is read next with no Tick
    // between.
    bar()->RemoveItem(manager()->PickeUIItem(), true);
    EXPECT_EQ(Held(0), 0) << "destroyed at once";
    // Item 7 goes into the gap at index 0 and not behind item 3, because the search for an empty
    // slot starts from the front each time.
    Store({7});
    EXPECT_EQ(Held(0), 7);
    EXPECT_EQ(Held(3), 0);
}

TEST_F(InventoryBarTest, RemoveAllItemLeavesSlotsOccupiedUntilTheEndOfTheFrame) {
    Store({1, 2});
    Pick(1);
    bar()->RemoveAllItem();
    EXPECT_FALSE(manager()->isPickedItem);
    EXPECT_FALSE(manager()->PickedItem()->activeSelf());
    // No Tick since the removal, so the first free slot is index 2. Code that clears the bar and
    // refills it at once must allow for this.
    Store({3});
    EXPECT_EQ(Held(2), 3) << "S0 and S1 still count as occupied";
    // The end of the frame frees slots 0 and 1. Item 3 was stored after RemoveAllItem and
    // survives, so the removal covers just the views that existed when it was called.
    Tick();
    EXPECT_EQ(Held(0), 0);
    EXPECT_EQ(Held(1), 0);
    EXPECT_EQ(Held(2), 3);
    EXPECT_EQ(Picture(1), "slot");
    // Pick(1) had switched off taps on the other five slots. RemoveAllItem has to switch them on
    // again, or they would stay dead with nothing picked.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(slot(i)->Image->raycastTarget()) << i;
}

TEST_F(InventoryBarTest, TapPicksHighlightsAndBlocksTheOthersAndASecondTapPutsBack) {
    Store({1, 2});
    ItemBase* key = manager()->GetItemById(1);

    ClickSlot(0);
    EXPECT_TRUE(manager()->isPickedItem);
    EXPECT_EQ(manager()->PickeUIItem()->Item(), key) << "the catalogue's own record";
    EXPECT_TRUE(manager()->PickedItem()->activeSelf());
    EXPECT_EQ(Picture(0), "slot_highlight");
    // The picked slot must keep taking taps, since a second tap on it is how the item is put back.
    EXPECT_TRUE(slot(0)->Image->raycastTarget());
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(slot(i)->Image->raycastTarget()) << i;

    ClickSlot(1);  // blocked: the press goes nowhere
    EXPECT_EQ(manager()->PickeUIItem()->Item(), key);
    EXPECT_EQ(Picture(1), "slot");

    ClickSlot(0);
    EXPECT_FALSE(manager()->isPickedItem);
    EXPECT_FALSE(manager()->PickedItem()->activeSelf());
    EXPECT_EQ(Picture(0), "slot");
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(slot(i)->Image->raycastTarget()) << i;
    EXPECT_EQ(Held(0), 1) << "put back, not removed";
}

TEST_F(InventoryBarTest, ATapActsOnlyOnAPressOfThisFrameOnASlotWithAnItem) {
    Store({1});
    ClickSlot(2);  // empty
    EXPECT_FALSE(manager()->isPickedItem);
    EXPECT_EQ(Picture(2), "slot");
    // Slot 0 does hold an item, so the missing press is the one thing that can stop this call from
    // picking it.
    slot(0)->OnClickDown();  // called with no press this frame
    EXPECT_FALSE(manager()->isPickedItem);
    EXPECT_EQ(Picture(0), "slot");
}

TEST_F(InventoryBarTest, RemoveItemActsOnEverySlotHoldingThePickedType) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroying" : "deselecting");
        // Both passes share one scene. Clearing and then ticking frees the slots left filled by
        // the first pass, so that Store starts at index 0 again.
        bar()->RemoveAllItem();
        Tick();
        Store({2, 1, 4});  // items 1 and 4 are both d3_ys
        // Picks item 1. Item 4 in slot 2 has the same type and shares its fate, while item 2 in
        // slot 0 stays: the match is by type, not by id or slot.
        Pick(1);
        bar()->RemoveItem(manager()->PickeUIItem(), destroy);
        EXPECT_FALSE(manager()->isPickedItem);
        EXPECT_FALSE(manager()->PickedItem()->activeSelf());
        EXPECT_EQ(Held(0), 2);
        EXPECT_EQ(Held(1), destroy ? 0 : 1);
        EXPECT_EQ(Held(2), destroy ? 0 : 4);
        EXPECT_EQ(Picture(1), "slot");
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(slot(i)->Image->raycastTarget()) << i;
    }
}

TEST_F(InventoryBarTest, RemoveItemWithAnEmptyItemViewIsLoggedAndChangesNothing) {
    Store({1});
    LogCapture log;
    bar()->RemoveItem(manager()->PickeUIItem(), true);  // nothing picked yet: the image shows no item
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RemoveItem"));
    EXPECT_EQ(Held(0), 1);
}

TEST_F(InventoryBarTest, AFullBarRefusesASeventhItemAndAnUnknownIdIsRefused) {
    Store({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(bar()->FindEmptySlot(), nullptr);
    LogCapture log;
    EXPECT_FALSE(bar()->StoreItem(7));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "已经没有空槽了"));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Held(i), i + 1);

    // The emptied bar has room, so the next refusal can come from the id alone. The Tick is needed
    // because the slots are freed at the end of the frame.
    bar()->RemoveAllItem();
    Tick();
    log.Clear();
    EXPECT_FALSE(bar()->StoreItem(99));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "要存储的物品ID不存在"));
    EXPECT_EQ(bar()->FindEmptySlot(), slot(0));
}

TEST_F(InventoryBarTest, StoringIntoAnOccupiedSlotDoesNothing) {
    Store({1});
    // Goes straight to the slot, past the bar's search for an empty one, so the slot itself has to
    // refuse.
    slot(0)->StoreItem(manager()->GetItemById(2));
    EXPECT_EQ(Held(0), 1);
    // A second view added under the slot could go unnoticed by Held, so the children are counted
    // too.
    EXPECT_EQ(slot(0)->gameObject()->Children().size(), 1u);
}

// Faults on the way: each is logged and leaves nothing half done.
TEST_F(InventoryBarTest, AFailedStoreAnswersFalse) {
    slot(0)->PreItem = "Prefabs/Nowhere";  // the slot cannot make an item view
    LogCapture log;
    EXPECT_FALSE(bar()->StoreItem(1));
    EXPECT_EQ(Held(0), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not take item 1"));
}

TEST_F(InventoryBarTest, TheKindOfAnEmptySlotIsNoItemsKindAndIsLogged) {
    LogCapture log;
    ItemType kind = slot(0)->GetItemType();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "holds no item"));
    // The answer must lie outside 0 to kItemTypeCount - 1, so that a caller comparing kinds can't
    // take an empty slot for one holding a real item.
    for (int i = 0; i < kItemTypeCount; ++i) EXPECT_NE(kind, static_cast<ItemType>(i));
    Store({1});
    EXPECT_EQ(slot(0)->GetItemType(), manager()->GetItemById(1)->ItemType());
}

TEST_F(InventoryBarTest, ATapWithoutThePickedItemImageChangesNothing) {
    Store({1, 2});
    // Removes the image object and clears the manager's reference to it. A tap that highlighted or
    // blocked slots before finding the image gone would leave the bar stuck, hence the checks on
    // picture and taps below.
    engine::DestroyImmediate(manager()->PickedItem());
    manager()->set_PickeUIItem(nullptr);
    LogCapture log;
    ClickSlot(0);
    EXPECT_FALSE(manager()->isPickedItem);
    EXPECT_EQ(Picture(0), "slot") << "no highlight";
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(slot(i)->Image->raycastTarget()) << "slot " << i << " still takes taps";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PickedItem"));
}

}  // namespace
}  // namespace inventorytest
