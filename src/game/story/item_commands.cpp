/*
 * Gates a story block on the state of the inventory: each command either continues or stops its
 * parent block, so the commands after it run only when the test passes. The two item commands
 * share one test of the picked item and then differ in what they do with it, while the slot test
 * changes nothing.
 */
#include "game/story/item_commands.h"

#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/ui_item.h"
#include "game/story/story_color.h"

namespace {

// The picked item, when one is picked and it is of `type`.
ItemBase* PickedItemOfType(InventoryManager* manager, ItemType type) {
    // A missing manager, nothing picked and a pick without a UI item all count as no match, so
    // callers need a single null check.
    if (!manager || !manager->isPickedItem || !manager->PickeUIItem()) return nullptr;
    ItemBase* item = manager->PickeUIItem()->Item();
    return item && item->ItemType() == type ? item : nullptr;
}

std::string InteractionSummary(ItemType type) { return "交互类型为：" + std::string(ItemTypeName(type)); }

}  // namespace

void ItemInteractionBySaga::OnEnter() {
    InventoryManager* manager = InventoryManager::Instance();
    ItemBase* item = PickedItemOfType(manager, itemType);
    if (!item) {
        StopParentBlock();
        return;
    }
    // Time 1 passes true to RemoveItem and Time 0 passes false; with Time 2, say, the bar is not
    // touched and the item stays picked. Without a bar the story still continues.
    if (item->Time() == 1 || item->Time() == 0)
        if (ItemInventoryTab* bar = ItemInventoryTab::Instance()) bar->RemoveItem(manager->PickeUIItem(), item->Time() == 1);
    Continue();
}

std::string ItemInteractionBySaga::GetSummary() const { return InteractionSummary(itemType); }

engine::Color ItemInteractionBySaga::GetButtonColor() const { return story::kStoryCommandColor; }

void ItemShowPanel::OnEnter() {
    InventoryManager* manager = InventoryManager::Instance();
    if (!PickedItemOfType(manager, itemType)) {
        StopParentBlock();
        return;
    }
    // The manager cannot be null here, as PickedItemOfType returns null for a null manager.
    manager->ClearSelection();
    if (ItemInventoryTab* bar = ItemInventoryTab::Instance()) bar->SHowAllSlot();
    Continue();
}

std::string ItemShowPanel::GetSummary() const { return InteractionSummary(itemType); }

engine::Color ItemShowPanel::GetButtonColor() const { return story::kStoryCommandColor; }

void JudgeSlot::OnEnter() {
    ItemInventoryTab* bar = ItemInventoryTab::Instance();
    // A missing inventory bar counts as having no free slot.
    if (bar && bar->FindEmptySlot()) Continue();
    else StopParentBlock();
}
