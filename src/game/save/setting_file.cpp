/*
 * Converts the sound switch's choice to and from a JSON object with one key, refusing text of
 * another shape with a SettingError.
 */
#include "game/save/setting_file.h"

#include <nlohmann/json.hpp>

#include "game/common/json_text.h"

bool ReadSetting(const std::string& text, const std::string& fileName) {
    nlohmann::json data = nlohmann::json::parse(game::StripBom(text), nullptr, false);
    if (data.is_discarded()) throw SettingError("the setting " + fileName + " at /: not JSON (broken or cut short)");
    if (!data.is_object()) throw SettingError("the setting " + fileName + " at /: expected {\"Sound\":true or false}");
    auto sound = data.find("Sound");
    // The end test must come first, as an end iterator cannot be dereferenced. Nothing is
    // converted: 1 or "true" is refused.
    if (sound == data.end() || !sound->is_boolean())
        throw SettingError("the setting " + fileName + " at /Sound: expected true or false");
    return sound->get<bool>();
}

std::string WriteSetting(bool soundOn) {
    nlohmann::ordered_json data;
    data["Sound"] = soundOn;
    return game::WriteGameJsonFile(data);
}
