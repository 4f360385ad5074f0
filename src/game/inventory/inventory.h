// A set of item slots with store, search and remove operations, and the inventory bar built on it.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

class ItemBase;
class Slot;
class UIItem;

class Inventory : public engine::MonoBehaviour {
public:
    // Every active Slot on this object and its descendants, in hierarchy order, collected at
    // start; the search order of every operation.
    std::vector<engine::Ref<Slot>> SlotArry;

    // Looks the id up in the catalogue and stores that item; false (with a warning) when the id
    // is unknown or the set is full.
    bool StoreItem(int id);
    // Stores into the first free slot. Warnings: "要存储的物品ID不存在" (null item),
    // "已经没有空槽了" (no free slot).
    virtual bool StoreItem(ItemBase* item);
    // The first slot without an item view; null when every slot holds one.
    Slot* FindEmptySlot() const;
    // Every slot but `s` stops taking pointer input.
    void HideOtherSlot(Slot* s);
    // Every slot takes pointer input again and shows its normal picture.
    void SHowAllSlot();
    // For every slot holding an item of uiItem's item's kind: clears the selection, restores the
    // slots and, with isDestory, destroys the item view at once.
    void RemoveItem(UIItem* uiItem, bool isDestory);
    // Empties every slot (item views go at the end of the frame) and clears the selection.
    void RemoveAllItem();

protected:
    // Fills SlotArry. A subclass that extends it calls the base first.
    void Start() override;
};

// The inventory bar, on the panel object "ItemInventoryTab_Panel".
class ItemInventoryTab : public Inventory {
public:
    // The live bar: the cached one, or the one found on "ItemInventoryTab_Panel"; null (with an
    // error in the log) when there is none.
    static ItemInventoryTab* Instance();

private:
    static inline engine::Ref<ItemInventoryTab> _instance;
};
