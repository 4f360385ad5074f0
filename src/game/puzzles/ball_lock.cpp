/*
 * Moves balls between the inventory bar and the lock's slots, and tests the whole lock after each
 * placement. A click on a slot copies the item to its new place first, confirms that it is shown
 * there, and only then removes it from the old one, so a failed move loses nothing. The picked
 * state and the bar belong to the inventory singletons; the slot reaches the test through its
 * manager reference.
 */
#include "game/puzzles/ball_lock.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "flowchart/flowchart.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/ui_item.h"
#include "game/puzzles/lock_support.h"

void ColorQiouMgr::Start() {
    Inventory::Start();
    _matchList.clear();
}

void ColorQiouMgr::NormalOderMatch() {
    locks::PlaySound("AnNiu1Clip");
    _matchList.clear();
    for (auto& s : SlotArry) {
        auto* slot = dynamic_cast<QiouSlot*>(s.Get());
        UIItem* ball = slot ? slot->HeldItem() : nullptr;
        // An empty slot, an entry that is no QiouSlot and a ball of the wrong kind all go
        // uncounted, so any of them makes the sizes below differ.
        if (ball && ball->Item() && ball->Item()->ItemType() == slot->TrueItemType) _matchList.emplace_back(slot);
    }
    if (_matchList.size() != SlotArry.size()) {
        _matchList.clear();
        return;
    }
    locks::ReportSuccess(Flowchart.Get(), FcBoolean, "ColorQiouMgr \"" + name() + "\"");
    if (!IsNeedHide) return;
    for (auto& s : SlotArry)
        if (s) s->gameObject()->SetActive(false);
}

void QiouSlot::StoreItem(ItemBase* item) {
    if (HoldsItem()) return;
    if (!ColorQiouMgr) {
        engine::Debug::LogError("puzzles", "QiouSlot \"" + name() + "\": no ColorQiouMgr");
        return;
    }
    Slot::StoreItem(item);
    // The scale is set after the base class has stored the item, because the ball to resize is
    // looked up in the slot; it may still be absent.
    if (UIItem* ball = HeldItem()) ball->transform()->set_localScale(ColorQiouMgr->QiouSize);
}

void QiouSlot::OnClickDown() {
    if (!engine::Input::PrimaryPointerWentDown()) return;
    if (!ColorQiouMgr) {
        engine::Debug::LogError("puzzles", "QiouSlot \"" + name() + "\": no ColorQiouMgr");
        return;
    }
    InventoryManager* manager = InventoryManager::Instance();
    ItemInventoryTab* bar = ItemInventoryTab::Instance();
    if (!manager || !bar) return;

    UIItem* ball = HeldItem();
    if (!ball) {
        if (!manager->isPickedItem) return;
        UIItem* picked = manager->PickeUIItem();
        if (!picked || !picked->Item()) {
            engine::Debug::LogError("puzzles", "QiouSlot \"" + name() + "\": an item is picked but PickedItem shows none");
            return;
        }
        // The item is taken from `picked` before RemoveItem below takes that entry out of the bar.
        StoreItem(picked->Item());
        if (!HoldsItem()) return;  // the slot could not show it (logged): the ball stays in the bar
        manager->isPickedItem = false;
        bar->SHowAllSlot();
        bar->RemoveItem(picked, true);
        ColorQiouMgr->NormalOderMatch();
        return;
    }
    // The free slot is found before storing so that the same slot can be tested afterwards; a full
    // bar leaves the ball where it is.
    Slot* free = bar->FindEmptySlot();
    if (!free) return;
    bar->StoreItem(ball->Item());
    if (!free->HoldsItem()) return;  // the bar could not show it (logged): the ball stays here
    locks::PlaySound("GetClip");
    engine::DestroyImmediate(ball->gameObject());
}
