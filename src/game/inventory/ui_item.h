// The view of one item: inside a slot, and on the picked-item image "PickedItem".
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Image;
}
class ItemBase;

class UIItem : public engine::MonoBehaviour {
public:
    // The item shown; a record of the catalogue (not owned), null while none is set.
    ItemBase* Item() const { return Item_; }
    void set_Item(ItemBase* item) { Item_ = item; }

    // Shows `item`: its picture (sprite Name of the sheet Sprite) at the sprite's own size.
    void SetItem(ItemBase* item);
    void ShowItem();
    void HideItem();
    void SetLocalPos(engine::Vector3 dosPosition);

private:
    engine::Image* Img();

    ItemBase* Item_ = nullptr;
    engine::Ref<engine::Image> item_Img;  // the object's own image, found on first use
};
