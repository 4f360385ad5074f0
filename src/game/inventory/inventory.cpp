/*
 * Keeps items in a row of slots: storing takes the first free slot in SlotArry order, and removal
 * goes by the item's kind. The operations work on the slots gathered in Start, so before it runs
 * there is no free slot to find. Selection state is shared with InventoryManager, which
 * RemoveAllItem tells to drop the picked item.
 */
#include "game/inventory/inventory.h"
#include "game/common/named_lookup.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_base.h"
#include "game/inventory/slot.h"
#include "game/inventory/ui_item.h"

// Cleared first, so that a second run does not list the slots twice.
void Inventory::Start() {
    SlotArry.clear();
    for (Slot* s : GetComponentsInChildren<Slot>()) SlotArry.emplace_back(s);
}

bool Inventory::StoreItem(int id) {
    InventoryManager* manager = InventoryManager::Instance();
    // A missing manager and an unknown id both arrive as null in the other overload, which logs
    // the warning. That overload is virtual, so a subclass's version also serves calls by id.
    return StoreItem(manager ? manager->GetItemById(id) : nullptr);
}

bool Inventory::StoreItem(ItemBase* item) {
    if (!item) {
        engine::Debug::LogWarning("inventory", "要存储的物品ID不存在");
        return false;
    }
    Slot* slot = FindEmptySlot();
    if (!slot) {
        engine::Debug::LogWarning("inventory", "已经没有空槽了");
        return false;
    }
    slot->StoreItem(item);
    // The slot is asked again after storing, so true is returned only when it really holds an
    // item.
    if (!slot->HoldsItem()) {
        engine::Debug::LogError("inventory", "StoreItem: slot \"" + slot->name() + "\" could not take item " +
                                                 std::to_string(item->ID()));
        return false;
    }
    return true;
}

Slot* Inventory::FindEmptySlot() const {
    for (auto& s : SlotArry)
        if (s && !s->HoldsItem()) return s.Get();
    return nullptr;
}

void Inventory::HideOtherSlot(Slot* s) {
    for (auto& other : SlotArry)
        if (other && other.Get() != s && other->Image) other->Image->set_raycastTarget(false);
}

void Inventory::SHowAllSlot() {
    for (auto& s : SlotArry) {
        if (!s) continue;
        if (s->Image) s->Image->set_raycastTarget(true);
        s->ShowPicture(s->OriImg());
    }
}

void Inventory::RemoveItem(UIItem* uiItem, bool isDestory) {
    if (!uiItem || !uiItem->Item()) {
        engine::Debug::LogError("inventory", "RemoveItem: no item to remove (the item view shows none)");
        return;
    }
    // Copied before the loop, because uiItem may itself be one of the views destroyed there. The
    // loop does not stop at the first match: two slots with items of the same type are both
    // handled.
    const ItemType type = uiItem->Item()->ItemType();
    for (auto& s : SlotArry) {
        if (!s) continue;
        UIItem* held = s->HeldItem();
        if (!held || !held->Item() || held->Item()->ItemType() != type) continue;
        s->CloseUsedItem();
        SHowAllSlot();
        s->ShowPicture(s->OriImg());
        // Comes last, once the slot has been reset. Without isDestory the item view stays in its
        // slot.
        if (isDestory) engine::DestroyImmediate(held->gameObject());
    }
}

void Inventory::RemoveAllItem() {
    for (auto& s : SlotArry)
        if (s && s->HoldsItem()) s->ClearItemInfo();
    SHowAllSlot();
    if (InventoryManager* manager = InventoryManager::Instance()) manager->ClearSelection();
}

ItemInventoryTab* ItemInventoryTab::Instance() {
    return game::FindCachedByName(_instance, "ItemInventoryTab_Panel", "ItemInventoryTab");
}
