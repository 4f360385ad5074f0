/*
 * Start loads the saved choice and applies it; each click flips it, applies it and then saves it.
 * Applying means setting the global listener volume to 1 or 0, which RoomAmbience polls, and
 * updating the label.
 */
#include "game/sound/sound_switch.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/save/setting_file.h"
#include "game/ui_helpers/localization.h"

namespace {

std::string SettingFile() { return engine::Application::persistentDataPath() + "/Setting.json"; }

}  // namespace

void SoundSwitch::Start() {
    // Gives the file its real path, which both the load below and the save on every click depend
    // on.
    file_ = ProgressFile(SettingFile(), "the sound setting");
    soundOn_ = file_.Load<bool>(
        true, std::nullopt,
        [](const std::string& text, const std::string& path) { return SavedValues<bool>{ReadSetting(text, path)}; },
        WriteSetting);
    Apply();
}

void SoundSwitch::OnClickSoundBtn() {
    soundOn_ = !soundOn_;
    Apply();
    // A failed save keeps the old file and the choice in memory, and the player is told.
    file_.Save(WriteSetting(soundOn_));
}

void SoundSwitch::Apply() {
    // Set before the label is looked at, so a switch with no label still turns the sound on and
    // off.
    engine::AudioListener::set_volume(soundOn_ ? 1.0f : 0.0f);
    if (Label)
        Label->set_text(LTLocalization::GetText(soundOn_ ? "sound_on" : "sound_off"));
    else
        engine::Debug::LogError("SoundSwitch on \"" + name() + "\" has no Label");
}
