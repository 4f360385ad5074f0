/*
 * Holds the parts of table loading that do not depend on the record type, so the templates share
 * one copy: the check before a load, the duplicate-key messages and the JSON shape check.
 */
#include "game/framework/config_tables.h"

#include <stdexcept>

#include "engine/log.h"

namespace Zell::table_detail {

// The messages keep their placeholders unfilled, word for word as the maker's framework logs them.
bool CanInit(const std::string* text, bool tableEmpty) {
    if (!text) {
        engine::Debug::Log("[ERROR] Failed to init TabManager:{0}, text is null");
        return false;
    }
    // Loaded means holding records, so a table filled from an empty array can be initialised
    // again.
    if (!tableEmpty) {
        engine::Debug::Log("[ERROR] Failed to init TabManager:{0}, already inited");
        return false;
    }
    return true;
}

void LogMultiKey() { engine::Debug::Log("[ERROR] Failed to init TabManager:{0}, multi key:{1}, line:{2}"); }

void LogMultiKey2() {
    engine::Debug::Log("[ERROR] Failed to init TabManager:{0}, multi key1:{1}, key2:{2}, line:{2}");
}

nlohmann::json ParseRecordArray(const std::string& text) {
    nlohmann::json records = nlohmann::json::parse(text);
    if (!records.is_array()) throw std::invalid_argument("table text is not a JSON array");
    // Checks every element before returning, so no record is converted from a partly wrong array.
    for (const auto& record : records)
        if (!record.is_object()) throw std::invalid_argument("table text holds an element that is not an object");
    return records;
}

}  // namespace Zell::table_detail
