/*
 * Converts the level list between JSON text and Level records. Reading parses without exceptions,
 * checks the shape from the outside in and then fills one Level per array element, and each
 * failure found on the way goes through Fail, so callers meet a single exception type. Writing
 * emits the same five keys.
 */
#include "game/core/level_list_file.h"

#include <nlohmann/json.hpp>

#include "game/common/json_record.h"
#include "game/common/json_text.h"

namespace {

[[noreturn]] void Fail(const std::string& fileName, const std::string& place, const std::string& what) {
    throw LevelListError("level list " + fileName + " at " + (place.empty() ? "/" : place) + ": " + what);
}

}  // namespace

std::vector<Level> ReadLevelList(const std::string& text, const std::string& fileName) {
    // With exceptions turned off, broken text comes back as a discarded value, which the next line
    // turns into a LevelListError.
    nlohmann::json data = nlohmann::json::parse(game::StripBom(text), nullptr, false);
    if (data.is_discarded()) Fail(fileName, "", "not JSON (broken or cut short)");
    if (!data.is_array()) Fail(fileName, "", "expected an array of levels");
    std::vector<Level> levels;
    levels.reserve(data.size());
    // Binds the file name, so the record reader only has to supply the place and the problem.
    auto fail = [&](const std::string& at, const std::string& what) { Fail(fileName, at, what); };
    for (size_t i = 0; i < data.size(); ++i) {
        std::string place = "/" + std::to_string(i);
        const nlohmann::json& entry = data[i];
        if (!entry.is_object()) Fail(fileName, place, "expected a level object");
        // A fresh Level for each entry keeps a missing key from inheriting the previous entry's
        // value.
        Level level;
        game::ReadRecordMember(entry, "Id", level.Id, place, fail);
        game::ReadRecordMember(entry, "Name", level.Name, place, fail);
        game::ReadRecordMember(entry, "SpritePath", level.SpritePath, place, fail);
        game::ReadRecordMember(entry, "Continue", level.Continue, place, fail);
        game::ReadRecordMember(entry, "UnLock", level.UnLock, place, fail);
        levels.push_back(std::move(level));
    }
    return levels;
}

std::string WriteLevelList(const std::vector<Level>& levels) {
    // ordered_json keeps insertion order; the plain json type would sort the keys by name.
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
