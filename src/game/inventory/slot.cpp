/*
 * Implements a slot whose content is its child object: storing an item instantiates a view below
 * the slot, and clearing it destroys that view. A click passes the held item to the
 * InventoryManager, which keeps the selection, while the ItemInventoryTab updates the other slots.
 * The slot itself only switches its picture between the highlighted and the normal one. Start has
 * to run before a click or a clear, because it records the image and the normal picture that both
 * rely on.
 */
#include "game/inventory/slot.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_base.h"
#include "game/inventory/ui_item.h"

void Slot::Start() {
    Image = GetComponent<engine::Image>();
    if (Image) OriImg_ = Image->sprite();
    else engine::Debug::LogError("inventory", "Slot \"" + name() + "\" has no Image");
}

// Children that are no longer alive are skipped because a destroyed view can stay in the list
// until the end of the frame; a slot just cleared thus counts as empty at once and can be refilled
// in the same frame.
bool Slot::HoldsItem() const {
    for (auto& child : gameObject()->Children())
        if (child->IsAlive()) return true;
    return false;
}

// Looks at the first living child only. If that child has no UIItem the result is null although
// HoldsItem is true.
UIItem* Slot::HeldItem() const {
    for (auto& child : gameObject()->Children())
        if (child->IsAlive()) return child->GetComponent<UIItem>();
    return nullptr;
}

ItemType Slot::GetItemType() const {
    UIItem* view = HeldItem();
    if (view && view->Item()) return view->Item()->ItemType();
    engine::Debug::LogError("inventory", "Slot \"" + name() + "\": GetItemType on a slot that holds no item");
    return kNoItemType;
}

void Slot::ShowPicture(const std::shared_ptr<engine::Sprite>& sprite) {
    if (Image) Image->set_sprite(sprite);
}

void Slot::StoreItem(ItemBase* item) {
    if (HoldsItem()) return;
    std::shared_ptr<engine::Prefab> prefab = engine::Engine::Current().resources().LoadPrefab(PreItem);
    if (!prefab) {
        engine::Debug::LogError("inventory", "Slot \"" + name() + "\": no item template at \"" + PreItem + "\"");
        return;
    }
    engine::GameObject* view = engine::Instantiate(*prefab, transform(), false);
    // Puts the view at the slot's origin at normal scale, whatever placement the template was
    // saved with.
    view->transform()->set_localPosition({0, 0, 0});
    view->transform()->set_localScale({1, 1, 1});
    if (auto* ui = view->GetComponent<UIItem>()) ui->SetItem(item);
    else engine::Debug::LogError("inventory", "the item template \"" + PreItem + "\" has no UIItem");
}

// The first click picks the item, and a second click on an item of the same kind drops the
// selection. Everything that can fail is tested before the picture changes, so an early return
// leaves the slot looking as it did.
void Slot::OnClickDown() {
    if (!engine::Input::PrimaryPointerWentDown()) return;
    UIItem* view = HeldItem();
    if (!view || !view->Item()) return;
    InventoryManager* manager = InventoryManager::Instance();
    ItemInventoryTab* bar = ItemInventoryTab::Instance();
    if (!manager || !bar) return;
    if (!manager->PickeUIItem()) {
        // Without the picked-item image nothing can be picked: the slots stay as they are.
        engine::Debug::LogError("inventory", "Slot \"" + name() + "\": there is no picked-item image \"PickedItem\"");
        return;
    }
    ShowPicture(HightLightImg);
    if (!manager->isPickedItem) {
        manager->PickItem(view->Item());
        bar->HideOtherSlot(this);
        return;
    }
    UIItem* picked = manager->PickeUIItem();
    // Compares kinds, not records or ids, so two different records of one kind count as the same
    // item here.
    if (picked && picked->Item() && picked->Item()->ItemType() == view->Item()->ItemType()) {
        CloseUsedItem();
        // Undoes the highlight set above, before the bar shows all its slots again.
        ShowPicture(OriImg_);
        bar->SHowAllSlot();
    }
}

void Slot::CloseUsedItem() {
    if (InventoryManager* manager = InventoryManager::Instance()) manager->ClearSelection();
}

// Clears the selection whichever item is picked, even one from another slot.
void Slot::ClearItemInfo() {
    CloseUsedItem();
    for (auto& child : gameObject()->Children())
        if (child->IsAlive()) engine::Destroy(child.get());
    ShowPicture(OriImg_);
}
