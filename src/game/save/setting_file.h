// The settings' file form, the persistent "/Setting.json": a JSON object {"Sound":true} (the
// sound switch's choice), written in the game's JSON form (common/json_text.h). Other keys are
// ignored; "Sound" must be there and be true or false.
#pragma once

#include <stdexcept>
#include <string>

// A file that cannot be read; the message names the file and the place (a JSON pointer).
struct SettingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Whether the sound is on. Reads the text with or without a byte-order mark; throws SettingError
// naming `fileName`.
bool ReadSetting(const std::string& text, const std::string& fileName);
// The bytes of the file: compact, with a BOM.
std::string WriteSetting(bool soundOn);
