/*
 * Shows a catalogue item on the object's own Image, keeping a plain pointer to the record and
 * fetching its sprite through the texture cache.
 */
#include "game/inventory/ui_item.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "game/inventory/item_base.h"
#include "game/ui_helpers/texture_cache.h"

// Found on demand rather than in a Start, so SetItem also works on a view that was instantiated a
// moment ago, as Slot::StoreItem does.
engine::Image* UIItem::Img() {
    if (!item_Img) item_Img = GetComponent<engine::Image>();
    return item_Img.Get();
}

void UIItem::SetItem(ItemBase* item) {
    // Stored before anything can fail, so the view holds the item even if its picture can't be
    // shown. Null clears the item but leaves the old picture.
    Item_ = item;
    if (!item) return;
    engine::Image* img = Img();
    if (!img) {
        engine::Debug::LogError("inventory", "UIItem on \"" + name() + "\" has no Image to show item " +
                                                 std::to_string(item->ID()));
        return;
    }
    PTextureMgr* textures = PTextureMgr::Instance();
    if (!textures) return;
    img->set_sprite(textures->LoadAtlasSprite(item->Sprite(), item->Name()));
    if (img->sprite()) img->SetNativeSize();
}

void UIItem::ShowItem() { gameObject()->SetActive(true); }

void UIItem::HideItem() { gameObject()->SetActive(false); }

void UIItem::SetLocalPos(engine::Vector3 dosPosition) { transform()->set_localPosition(dosPosition); }
