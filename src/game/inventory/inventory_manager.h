// The item catalogue and the selection state of the inventory, on "InventoryManager_Empty".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "game/inventory/item_base.h"
#include "game/inventory/ui_item.h"

namespace engine {
class Canvas;
}

class InventoryManager : public engine::MonoBehaviour {
public:
    // The live manager: the cached one, or the one found on "InventoryManager_Empty"; null (with
    // an error in the log) when there is none.
    static InventoryManager* Instance();

    // The catalogue in file order. It owns the records; everything else points into it, so
    // records never move once read.
    const std::vector<std::unique_ptr<ItemBase>>& itemList() const { return itemList_; }
    void set_itemList(std::vector<std::unique_ptr<ItemBase>> list) { itemList_ = std::move(list); }

    // The UIItem of "PickedItem"; its Item is the picked item while one is picked.
    UIItem* PickeUIItem() const { return PickeUIItem_.Get(); }
    void set_PickeUIItem(UIItem* item) { PickeUIItem_ = item; }
    bool IsPickedItem() const { return isPickedItem; }
    engine::GameObject* PickedItem() const { return pickedItem.Get(); }

    // The first record with this id; null when there is none.
    ItemBase* GetItemById(int id) const;
    // Makes `item` the picked item and shows the picked-item image.
    void PickItem(ItemBase* item);
    // Moves the picked-item image under the pointer while an item is picked.
    void PickItemFollowMouse();
    // Clears the selection: isPickedItem false and the picked-item image hidden.
    void ClearSelection();

    // Parses an item list; stops at the first bad record with an error naming `source` and the
    // record, keeping the records before it.
    static std::vector<std::unique_ptr<ItemBase>> ReadItemList(const std::string& text, const std::string& source);

    bool isPickedItem = false;

protected:
    void Start() override;

private:
    static inline engine::Ref<InventoryManager> _instance;
    std::vector<std::unique_ptr<ItemBase>> itemList_;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GameObject> pickedItem;
    engine::Ref<UIItem> PickeUIItem_;
};
