/*
 * Restores, flips and saves one on/off choice for the game's sound. Start takes the choice from
 * the settings file if there is one, a click flips it and writes the file anew, and both go
 * through Apply, which sets the listener's volume and the label from the same flag.
 */
#include "game/ui_helpers/sound_switch.h"

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/common/io_utility.h"
#include "game/common/json_text.h"
#include "game/ui_helpers/localization.h"

namespace {

std::string SettingFile() { return engine::Application::persistentDataPath() + "/Setting.json"; }

}  // namespace

void SoundSwitch::Start() {
    std::string path = SettingFile();
    if (IOUtility::isFileExists(path)) {
        std::optional<std::string> text = IOUtility::ReadAllText(path);
        // Parsing is told not to throw: broken JSON gives a discarded value, which is not an
        // object, so it ends in the warning below like a file that cannot be read.
        nlohmann::json data = text ? nlohmann::json::parse(game::StripBom(*text), nullptr, false) : nlohmann::json();
        auto sound = data.is_object() ? data.find("Sound") : data.end();
        if (data.is_object() && sound != data.end() && sound->is_boolean())
            soundOn_ = sound->get<bool>();
        else
            engine::Debug::LogWarning("the setting " + path + " cannot be read (expected {\"Sound\":true or false}); sound stays on");
    }
    Apply();
}

void SoundSwitch::OnClickSoundBtn() {
    soundOn_ = !soundOn_;
    Apply();
    nlohmann::ordered_json data;
    data["Sound"] = soundOn_;
    IOUtility::WriteAllBytesSafely(SettingFile(), game::WriteGameJsonFile(data));
}

void SoundSwitch::Apply() {
    engine::AudioListener::set_volume(soundOn_ ? 1.0f : 0.0f);
    if (Label)
        Label->set_text(LTLocalization::GetText(soundOn_ ? "sound_on" : "sound_off"));
    else
        engine::Debug::LogError("SoundSwitch on \"" + name() + "\" has no Label");
}
