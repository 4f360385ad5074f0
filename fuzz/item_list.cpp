// The item list ("Jsons/Item"): it reads as far as the first bad record; the records read, written
// back as an item list, read again to the same records.
#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "game/common/json_text.h"
#include "game/inventory/inventory_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    std::string text(game::StripBom(fuzz::Text(data, size)));
    auto items = InventoryManager::ReadItemList(text, "Item.json");

    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& item : items) {
        fuzz::Require(!ItemTypeName(item->ItemType()).empty(), "every item read has a known ItemType");
        list.push_back({{"ID", item->ID()},
                        {"Name", item->Name()},
                        {"Sprite", item->Sprite()},
                        {"Time", item->Time()},
                        {"ItemType", std::string(ItemTypeName(item->ItemType()))}});
    }
    auto again = InventoryManager::ReadItemList(game::WriteGameJson(list), "written");
    fuzz::Require(again.size() == items.size(), "a written item list reads back whole");
    for (size_t i = 0; i < items.size(); ++i)
        fuzz::Require(again[i]->ID() == items[i]->ID() && again[i]->Name() == items[i]->Name() &&
                          again[i]->Sprite() == items[i]->Sprite() && again[i]->Time() == items[i]->Time() &&
                          again[i]->ItemType() == items[i]->ItemType(),
                      "a written item list reads back equal");
    return 0;
}
