// The settings file ("/Setting.json", the sound switch's choice): a file that reads writes back
// to bytes that read as the same choice, and writing is stable from then on; every other input
// is refused with an error naming the file and the place.
#include "fuzz_check.h"
#include "game/save/setting_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    bool soundOn = false;
    try {
        soundOn = ReadSetting(fuzz::Text(data, size), "Setting.json");
    } catch (const SettingError& e) {
        fuzz::Require(std::string(e.what()).find("Setting.json at /") != std::string::npos,
                      "a setting error names the file and the place");
        return 0;
    }
    std::string written = WriteSetting(soundOn);
    fuzz::Require(ReadSetting(written, "written") == soundOn, "a written setting reads back equal");
    fuzz::Require(WriteSetting(soundOn) == written, "writing a setting is stable");
    return 0;
}
