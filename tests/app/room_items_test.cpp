// The built-in rooms and the item kinds: every kind of the enumeration, whose name begins with
// the level it belongs to (d7_fdj to level 7, d45 to level 45), is an item of the built-in item
// list that the scene of that level stores in the inventory bar (a StoreItem call of its story
// with the item's id). The five balls d6_q1 … d6_q5 are the playroom's (level 15), whose ball
// lock takes them (docs/glossary.md).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/register_all_types.h"
#include "app/resource_roots.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "game/inventory/item_base.h"

namespace {

nlohmann::json ReadResource(engine::Engine& e, const std::string& path) {
    auto file = e.resources().FindFile(path, {".json"});
    if (!file) return nullptr;
    return nlohmann::json::parse(std::ifstream(*file), nullptr, false);
}

// The ids a scene's stories store: the value of every StoreItem call, at any depth.
void CollectStoredIds(const nlohmann::json& node, std::set<int>& ids) {
    if (node.is_object()) {
        if (node.value("type", "") == "CallMethodByName" && node.value("methodName", "") == "StoreItem" &&
            node.contains("value") && node["value"].is_string()) {
            try {
                ids.insert(std::stoi(node["value"].get<std::string>()));
            } catch (const std::exception&) {
            }
        }
        for (const auto& [key, child] : node.items()) CollectStoredIds(child, ids);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectStoredIds(child, ids);
    }
}

// The level a kind belongs to: the digits after the "d" of its name, but for the balls.
int LevelOfKind(std::string_view name) {
    if (name.substr(0, 4) == "d6_q") return 15;
    int level = 0;
    for (size_t i = 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) level = level * 10 + (name[i] - '0');
    return level;
}

TEST(RoomItems, EveryItemKindIsAnItemTakenInTheRoomOfItsLevel) {
    engine::Engine e;
    app::AddResourceRoots(e.resources(), {});
    app::RegisterAllTypes(e.registry());

    const nlohmann::json items = ReadResource(e, "Jsons/Item");
    const nlohmann::json levels = ReadResource(e, "Jsons/Level");
    ASSERT_TRUE(items.is_array()) << "Jsons/Item is missing or not a JSON array";
    ASSERT_TRUE(levels.is_array()) << "Jsons/Level is missing or not a JSON array";

    std::map<std::string, std::set<int>> idsOfKind;
    for (const auto& item : items) idsOfKind[item.value("ItemType", "")].insert(item.value("ID", -1));

    for (int value = 0; value < kItemTypeCount; ++value) {
        const std::string kind(ItemTypeName(static_cast<ItemType>(value)));
        const int level = LevelOfKind(kind);
        SCOPED_TRACE(kind + " (the room of level " + std::to_string(level) + ")");
        ASSERT_GT(level, 0);

        const auto ids = idsOfKind.find(kind);
        if (ids == idsOfKind.end()) {
            ADD_FAILURE() << "no item of the item list has this kind";
            continue;
        }
        if (level > static_cast<int>(levels.size())) {
            ADD_FAILURE() << "the level list has no level " << level;
            continue;
        }
        const std::string scene = levels[level - 1].value("Name", "");
        const nlohmann::json file = ReadResource(e, "Scenes/" + scene);
        if (file.is_discarded() || file.is_null()) {
            ADD_FAILURE() << "the scene " << scene << " is missing or not JSON";
            continue;
        }
        std::set<int> stored;
        CollectStoredIds(file, stored);
        bool taken = false;
        for (int id : ids->second) taken = taken || stored.count(id) > 0;
        EXPECT_TRUE(taken) << scene << " stores no item of this kind (the kind's items: "
                           << nlohmann::json(ids->second).dump() << ")";
    }
}

}  // namespace
