/*
 * Turns the JSON text of the level list into Level records and back, and checks that a list can be
 * played. ReadLevelList judges only the shape; numbering, required texts and the unlocked level
 * are left to CheckLevelList, which the reader does not call, so a caller that needs a playable
 * list runs both. Both stop at the first fault, which Fail throws as a LevelListError.
 */
#include "game/save/level_list_file.h"

#include <nlohmann/json.hpp>

#include "game/common/json_record.h"
#include "game/common/json_text.h"

namespace {

// An empty place stands for the whole document and is shown as "/".
[[noreturn]] void Fail(const std::string& fileName, const std::string& place, const std::string& what) {
    throw LevelListError("level list " + fileName + " at " + (place.empty() ? "/" : place) + ": " + what);
}

}  // namespace

std::vector<Level> ReadLevelList(const std::string& text, const std::string& fileName) {
    // The last argument turns the parser's exceptions off, so broken text comes back as a
    // discarded value and can be reported as a LevelListError with the file's name.
    nlohmann::json data = nlohmann::json::parse(game::StripBom(text), nullptr, false);
    if (data.is_discarded()) Fail(fileName, "", "not JSON (broken or cut short)");
    if (!data.is_array()) Fail(fileName, "", "expected an array of levels");
    std::vector<Level> levels;
    levels.reserve(data.size());
    // Binds the file name, so that the record reader can report a bad member with just its place
    // and the reason.
    auto fail = [&](const std::string& at, const std::string& what) { Fail(fileName, at, what); };
    for (size_t i = 0; i < data.size(); ++i) {
        std::string place = "/" + std::to_string(i);
        const nlohmann::json& entry = data[i];
        if (!entry.is_object()) Fail(fileName, place, "expected a level object");
        Level level;
        game::ReadRecordMember(entry, "Id", level.Id, place, fail);
        game::ReadRecordMember(entry, "Name", level.Name, place, fail);
        game::ReadRecordMember(entry, "SpritePath", level.SpritePath, place, fail);
        game::ReadRecordMember(entry, "Continue", level.Continue, place, fail);
        game::ReadRecordMember(entry, "UnLock", level.UnLock, place, fail);
        game::ReadRecordMember(entry, "Passed", level.Passed, place, fail);
        levels.push_back(std::move(level));
    }
    return levels;
}

void CheckLevelList(const std::vector<Level>& levels, const std::string& fileName) {
    bool playable = false;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        // Places count from 0 but Ids from 1: the entry at index 2 must have Id 3, and a wrong one
        // is reported at /2/Id.
        std::string place = "/" + std::to_string(i);
        // Passing a door takes the entry after the current one as the next level.
        if (level.Id != static_cast<int>(i) + 1)
            Fail(fileName, place + "/Id", "expected " + std::to_string(i + 1) + " (levels are numbered 1, 2, 3 ... in play order)");
        if (level.Name.empty()) Fail(fileName, place + "/Name", "missing: the name of the level's scene");
        if (level.SpritePath.empty()) Fail(fileName, place + "/SpritePath", "missing: the sheet of the level's picture");
        playable = playable || level.UnLock;
    }
    // An empty list ends here too, since the loop never sets playable.
    if (!playable) Fail(fileName, "", "no level is unlocked, so none can be played");
}

std::string WriteLevelList(const std::vector<Level>& levels) {
    // The ordered form keeps the keys as inserted; the plain json type would sort them by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Level& level : levels) {
        nlohmann::ordered_json entry;
        entry["Id"] = level.Id;
        entry["Name"] = level.Name;
        entry["SpritePath"] = level.SpritePath;
        entry["Continue"] = level.Continue;
        entry["UnLock"] = level.UnLock;
        if (level.Passed) entry["Passed"] = true;
        list.push_back(std::move(entry));
    }
    return game::WriteGameJsonFile(list);
}
