#include "game/core/level_list_file.h"

#include <climits>
#include <cstdint>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/common/json_text.h"

namespace {

[[noreturn]] void Fail(const std::string& fileName, const std::string& place, const std::string& what) {
    throw LevelListError("level list " + fileName + " at " + (place.empty() ? "/" : place) + ": " + what);
}

template <class V>
void ReadKey(const nlohmann::json& entry, const char* key, V& out, const std::string& fileName,
             const std::string& place) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    bool fits = false;
    if constexpr (std::is_same_v<V, int>)
        fits = it->is_number_unsigned() ? it->template get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                        : it->is_number_integer() && it->template get<int64_t>() >= INT32_MIN &&
                                              it->template get<int64_t>() <= INT32_MAX;
    else if constexpr (std::is_same_v<V, bool>)
        fits = it->is_boolean();
    else
        fits = it->is_string();
    if (!fits) {
        const char* expected = std::is_same_v<V, int> ? "an integer" : std::is_same_v<V, bool> ? "true or false" : "a string";
        Fail(fileName, place + "/" + key, std::string("expected ") + expected);
    }
    out = it->get<V>();
}

}  // namespace

std::vector<Level> ReadLevelList(const std::string& text, const std::string& fileName) {
    nlohmann::json data = nlohmann::json::parse(game::StripBom(text), nullptr, false);
    if (data.is_discarded()) Fail(fileName, "", "not JSON (broken or cut short)");
    if (!data.is_array()) Fail(fileName, "", "expected an array of levels");
    std::vector<Level> levels;
    levels.reserve(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        std::string place = "/" + std::to_string(i);
        const nlohmann::json& entry = data[i];
        if (!entry.is_object()) Fail(fileName, place, "expected a level object");
        Level level;
        ReadKey(entry, "Id", level.Id, fileName, place);
        ReadKey(entry, "Name", level.Name, fileName, place);
        ReadKey(entry, "SpritePath", level.SpritePath, fileName, place);
        ReadKey(entry, "Continue", level.Continue, fileName, place);
        ReadKey(entry, "UnLock", level.UnLock, fileName, place);
        levels.push_back(std::move(level));
    }
    return levels;
}

std::string WriteLevelList(const std::vector<Level>& levels) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Level& level : levels) {
        nlohmann::ordered_json entry;
        entry["Id"] = level.Id;
        entry["Name"] = level.Name;
        entry["SpritePath"] = level.SpritePath;
        entry["Continue"] = level.Continue;
        entry["UnLock"] = level.UnLock;
        list.push_back(std::move(entry));
    }
    return game::WriteGameJsonFile(list);
}
