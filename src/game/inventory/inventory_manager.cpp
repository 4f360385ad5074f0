/*
 * Loads the item catalogue and runs the picked-item view that follows the pointer. Start finds the
 * scene objects and fills itemList_, which GetItemById then searches. PickItem and ClearSelection
 * switch isPickedItem together with the view, and PickItemFollowMouse moves the view only while
 * that flag is set.
 */
#include "game/inventory/inventory_manager.h"
#include "game/common/named_lookup.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/common/json_record.h"
#include "game/common/json_text.h"
#include "game/inventory/ui_item.h"

namespace {

constexpr const char* kItemListPath = "Jsons/Item";

// "ItemType": a name, or a decimal value as text or as an integer.
std::optional<ItemType> ReadItemType(const nlohmann::json& j) {
    if (j.is_string()) return ParseItemType(j.get<std::string>());
    std::optional<int> v = game::ReadInt32(j);
    // The range is tested before the cast, so -1 or kItemTypeCount itself gives no type instead of
    // an enum value outside the list.
    if (v && *v >= 0 && *v < kItemTypeCount) return static_cast<ItemType>(*v);
    return std::nullopt;
}

}  // namespace

InventoryManager* InventoryManager::Instance() {
    return game::FindCachedByName(_instance, "InventoryManager_Empty", "InventoryManager");
}

// A missing canvas or picked-item view is logged but does not stop the start: the catalogue is
// still loaded, so lookups by id work without them.
void InventoryManager::Start() {
    engine::GameObject* root = engine::GameObject::Find("UICanvas");
    _canvas = root ? root->GetComponent<engine::Canvas>() : nullptr;
    if (!_canvas) engine::Debug::LogError("inventory", "no Canvas on a scene object \"UICanvas\"");
    pickedItem = engine::GameObject::Find("PickedItem");
    PickeUIItem_ = pickedItem ? pickedItem->GetComponent<UIItem>() : nullptr;
    if (PickeUIItem_) PickeUIItem_->HideItem();
    else engine::Debug::LogError("inventory", "no UIItem on an active scene object \"PickedItem\"");

    std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load(kItemListPath);
    if (!asset) {
        // Emptied so that a repeated start with no list file does not go on serving the earlier
        // items.
        itemList_.clear();
        engine::Debug::LogError("inventory", std::string("the item list \"") + kItemListPath + "\" is missing");
        return;
    }
    // The list owns the items, so replacing it destroys the earlier ones and ends the life of
    // pointers that GetItemById gave out before.
    itemList_ = ReadItemList(std::string(game::StripBom(asset->text())), asset->path);
}

// Reads records in order and stops at the first bad one, keeping those before it: if record 3 is
// faulty, records 0 to 2 are returned and the log says 3 items were read. Text that is not a JSON
// array gives an empty list.
std::vector<std::unique_ptr<ItemBase>> InventoryManager::ReadItemList(const std::string& text,
                                                                     const std::string& source) {
    std::vector<std::unique_ptr<ItemBase>> list;
    // Logs the fault and hands over what has been read so far. It moves list out, so its result
    // must be returned at once and list not used afterwards.
    auto fail = [&](const std::string& where, const std::string& what) {
        engine::Debug::LogError("inventory", source + ": " + where + ": " + what + "; the item list stops here (" +
                                                 std::to_string(list.size()) + " items read)");
        return std::move(list);
    };
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("whole file", "not JSON");
    if (!doc.is_array()) return fail("whole file", "not a JSON array of item records");
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& r = doc[i];
        const std::string where = "record " + std::to_string(i);
        if (!r.is_object()) return fail(where, "not a JSON object");
        // Presence is checked first because r is const, and operator[] on a const JSON object must
        // not be given a key it lacks.
        for (const char* key : {"ID", "Name", "Sprite", "Time", "ItemType"})
            if (!r.contains(key)) return fail(where, std::string("no \"") + key + "\"");
        const std::optional<int> id = game::ReadInt32(r["ID"]), time = game::ReadInt32(r["Time"]);
        if (!id) return fail(where, "\"ID\" is not a 32-bit JSON integer");
        if (!time) return fail(where, "\"Time\" is not a 32-bit JSON integer");
        if (!r["Name"].is_string()) return fail(where, "\"Name\" is not a JSON string");
        if (!r["Sprite"].is_string()) return fail(where, "\"Sprite\" is not a JSON string");
        std::optional<ItemType> type = ReadItemType(r["ItemType"]);
        if (!type) return fail(where, "\"ItemType\" " + r["ItemType"].dump() + " names no ItemType");
        // Reached only when all five fields are valid, so no half-filled item enters the list.
        list.push_back(std::make_unique<ItemBase>(*id, r["Name"].get<std::string>(), r["Sprite"].get<std::string>(),
                                                  *time, *type));
    }
    return list;
}

// A linear search in file order, so of two records with the same ID the first is found. The
// manager keeps ownership; callers must not delete the result.
ItemBase* InventoryManager::GetItemById(int id) const {
    for (auto& item : itemList_)
        if (item->ID() == id) return item.get();
    return nullptr;
}

void InventoryManager::PickItem(ItemBase* item) {
    // Without the view the flag stays as it was, so a failed pick does not count as a selection.
    if (!PickeUIItem_) {
        engine::Debug::LogError("inventory", "PickItem: there is no picked-item image \"PickedItem\"");
        return;
    }
    PickeUIItem_->SetItem(item);
    PickeUIItem_->ShowItem();
    isPickedItem = true;
}

// The flag is cleared even when there is no view, which stops PickItemFollowMouse from moving
// anything.
void InventoryManager::ClearSelection() {
    isPickedItem = false;
    if (PickeUIItem_) PickeUIItem_->HideItem();
}

void InventoryManager::PickItemFollowMouse() {
    if (!isPickedItem || !PickeUIItem_ || !_canvas) return;
    // The first touch takes precedence; the mouse position is used only when no finger is down.
    engine::Vector2 pointer = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position
                                                              : engine::Input::mousePosition();
    auto* rect = dynamic_cast<engine::RectTransform*>(_canvas->transform());
    if (!rect) return;
    // The pointer is in screen coordinates, so it is converted into the space of the canvas
    // rectangle before it is used as the view's local position.
    engine::Vector2 local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, pointer, nullptr);
    PickeUIItem_->SetLocalPos({local.x, local.y, 0});
}
