// The menu's sound switch and its file in the data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ui_helpers/localization.h"
#include "game/ui_helpers/sound_switch.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own data folder, so a Setting.json from another test cannot decide how the
// switch starts. No language file is provided, so the label shows "[NoDefine]" and the key, which
// is enough to tell which text was asked for.
class SoundSwitchTest : public ::testing::Test {
protected:
    engine::Engine engine;
    fs::path dataDir;
    engine::Text* label = nullptr;

    SoundSwitchTest() {
        static int counter = 0;
        dataDir = fs::temp_directory_path() / ("lr-sound-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dataDir);
        engine.application().persistentDataPath = dataDir.string();
        LTLocalization::Reset();
    }
    ~SoundSwitchTest() override {
        LTLocalization::Reset();
        fs::remove_all(dataDir);
    }
    // Builds a new canvas, button and switch in the same engine. The label is assigned before the
    // frame in which the switch starts; calling this again plays the part of a later visit to the
    // menu.
    SoundSwitch* Place() {
        auto* canvas = engine::GameObject::Create("Canvas", true);
        canvas->AddComponent<engine::Canvas>();
        auto* button = engine::GameObject::Create("SoundButton", canvas->transform(), true);
        label = button->AddComponent<engine::Text>();
        auto* sound = button->AddComponent<SoundSwitch>();
        sound->Label = label;
        engine.Tick(1.0f / 60.0f);
        return sound;
    }
    // Returns the raw bytes, including the UTF-8 mark at the start, or an empty string when there
    // is no file.
    std::string Saved() const {
        std::ifstream in(dataDir / "Setting.json", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SoundSwitchTest, SwitchingOffSilencesAndSavesAndTheSavedChoiceIsApplied) {
    SoundSwitch* sound = Place();
    EXPECT_TRUE(sound->SoundOn());
    EXPECT_FALSE(fs::exists(dataDir / "Setting.json"));
    sound->OnClickSoundBtn();
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(Saved(), "\xEF\xBB\xBF{\"Sound\":false}");
    EXPECT_EQ(label->text(), "[NoDefine]sound_off");

    // Full volume again, so that the 0 found below can only come from the second switch applying
    // the saved choice.
    engine.application().audioVolume = 1;
    SoundSwitch* again = Place();
    EXPECT_FALSE(again->SoundOn());
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
}

TEST_F(SoundSwitchTest, AnUnreadableSettingKeepsTheSoundOnAndIsReplacedAtTheNextChange) {
    // One text is cut off, one is an array instead of an object, and one has a string where a
    // boolean belongs.
    for (const char* damage : {"{\"Sound\":", "[true]", "{\"Sound\":\"off\"}"}) {
        SCOPED_TRACE(damage);
        std::ofstream(dataDir / "Setting.json", std::ios::binary) << damage;
        engine::LogCapture log;
        SoundSwitch* sound = Place();
        EXPECT_TRUE(sound->SoundOn());
        EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Setting.json cannot be read"));
        sound->OnClickSoundBtn();
        EXPECT_EQ(Saved(), "\xEF\xBB\xBF{\"Sound\":false}");
        // A second click turns the sound on again; otherwise the next round would begin with the
        // volume at 0.
        sound->OnClickSoundBtn();
    }
}

}  // namespace
