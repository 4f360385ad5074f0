// One slot of an item set. A slot holds an item exactly when its object has a child (the item
// view instantiated from PreItem); only child 0 is looked at.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Image;
class Sprite;
class Prefab;
}
class ItemBase;
class UIItem;
enum class ItemType : int;

class Slot : public engine::MonoBehaviour {
public:
    // The slot's picture while its item is picked (editor field).
    std::shared_ptr<engine::Sprite> HightLightImg;
    // The item view template (editor field: a prefab resource path such as "Prefabs/Item").
    std::string PreItem;
    // The slot's own image, taken at start.
    engine::Ref<engine::Image> Image;

    // The slot's normal picture, taken at start.
    const std::shared_ptr<engine::Sprite>& OriImg() const { return OriImg_; }

    // Puts an item view for `item` into the slot; nothing when the slot holds one already.
    virtual void StoreItem(ItemBase* item);
    // Bound to the pointer-down event of the slot's object.
    virtual void OnClickDown();

    bool HoldsItem() const;
    // The item view in the slot (child 0), null when the slot is empty.
    UIItem* HeldItem() const;
    // The kind of the item in the slot; kNoItemType (with an error) when the slot is empty.
    ::ItemType GetItemType() const;
    // Clears the selection; the slot itself is not touched.
    void CloseUsedItem();
    // Clears the selection, destroys the item view at the end of the frame, shows OriImg.
    void ClearItemInfo();
    // Shows `sprite` as the slot's picture.
    void ShowPicture(const std::shared_ptr<engine::Sprite>& sprite);

protected:
    void Start() override;

private:
    std::shared_ptr<engine::Sprite> OriImg_;
};
