// The menu's sound switch and its file in the data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <chrono>
#include <mutex>
#include <thread>

#include "android/java_bridge.h"
#include "android/standins/desktop_standins.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ui_helpers/localization.h"
#include "game/sound/sound_switch.h"
#include "scratch_disk.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an engine and a data folder of its own, so a Setting.json written by one test is
// not found by another. The tests place a switch, click it, and then compare the engine's volume,
// the label and the raw bytes of the file.
class SoundSwitchTest : public ::testing::Test {
protected:
    engine::Engine engine;
    fs::path dataDir;
    engine::Text* label = nullptr;

    // The process id keeps test processes running at the same time apart, and the static counter
    // keeps tests within one process apart. Localization state is static and outlives the fixture,
    // so it is reset here and again in the destructor.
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
    // May be called more than once in a test: each call builds a new canvas and button in the same
    // engine and points label at the new text. Label is set before the tick, so the switch has it
    // when the first frame runs.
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
    // Reads in binary so that the bytes compare exactly as written. A missing file gives an empty
    // string.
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
    // The three leading bytes are the UTF-8 byte order mark, so the comparison covers the mark as
    // well as the JSON.
    EXPECT_EQ(Saved(), "\xEF\xBB\xBF{\"Sound\":false}");
    EXPECT_EQ(label->text(), "[NoDefine]sound_off");

    // The volume is put back to 1 so that the zero expected below can only come from the second
    // switch applying the saved file.
    engine.application().audioVolume = 1;
    SoundSwitch* again = Place();
    EXPECT_FALSE(again->SoundOn());
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
}

// A damaged setting is moved aside as every damaged progress file is; the sound is on.
TEST_F(SoundSwitchTest, ADamagedSettingIsMovedAsideKeepsTheSoundOnAndIsReplacedAtTheNextChange) {
    // Three kinds of damage: JSON cut short, valid JSON that is not an object, and an object whose
    // Sound is a string instead of a bool.
    for (const char* damage : {"{\"Sound\":", "[true]", "{\"Sound\":\"off\"}"}) {
        SCOPED_TRACE(damage);
        // The round before leaves a new Setting.json and a moved-aside file behind. Without this
        // the count of files moved aside would be 2 in the second round.
        for (auto& e : fs::directory_iterator(dataDir)) fs::remove(e.path());
        std::ofstream(dataDir / "Setting.json", std::ios::binary) << damage;
        engine::LogCapture log;
        SoundSwitch* sound = Place();
        EXPECT_TRUE(sound->SoundOn());
        EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Setting.json cannot be read"));
        std::vector<fs::path> aside;
        for (auto& e : fs::directory_iterator(dataDir))
            if (e.path().filename().string().starts_with("Setting.json.broken-")) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damage) << "the damaged file is kept";
        EXPECT_FALSE(fs::exists(dataDir / "Setting.json")) << "nothing is written before a change";
        sound->OnClickSoundBtn();
        EXPECT_EQ(Saved(), "\xEF\xBB\xBF{\"Sound\":false}");
        // The engine is shared by the rounds, so the sound is switched on again before the next
        // round expects a volume of 1.
        sound->OnClickSoundBtn();
    }
}

// On a full disk the switch still turns the sound off; the old file stays and the player sees
// the failed-save toast, as for the level and hint saves.
TEST_F(SoundSwitchTest, AFullDiskKeepsTheOldSettingAndShowsTheFailedSaveToast) {
    testsupport::ScratchDisk disk(dataDir);
    if (!disk.mounted()) GTEST_SKIP() << "a full disk needs a tmpfs, and so the right to mount";
    SoundSwitch* sound = Place();
    sound->OnClickSoundBtn();
    // Off, then on: this leaves a complete file saying true, which the failed save below must not
    // damage.
    sound->OnClickSoundBtn();
    ASSERT_EQ(Saved(), "\xEF\xBB\xBF{\"Sound\":true}");
    disk.Fill();
    std::mutex mutex;
    std::vector<std::string> toasts;
    bridge::standins::DesktopOptions options;
    options.showToast = [&](const std::string& text) {
        std::lock_guard lock(mutex);
        toasts.push_back(text);
    };
    // The callback holds references to mutex and toasts, so the backend is taken out again with
    // Install(nullptr) while both still exist.
    bridge::JavaBackend::Install(bridge::standins::MakeDesktopBackend(std::move(options)));
    engine::LogCapture log;
    sound->OnClickSoundBtn();
    // The toast travels through the bridge's UI thread: wait for it (a few seconds at most).
    for (int i = 0; i < 5000; ++i) {
        engine.Tick(1.0f / 60.0f);
        std::lock_guard lock(mutex);
        if (!toasts.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bridge::JavaBackend::Install(nullptr);
    EXPECT_FALSE(sound->SoundOn());
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot write " + (dataDir / "Setting.json").string()));
    EXPECT_EQ(Saved(), "\xEF\xBB\xBF{\"Sound\":true}") << "the old file stays whole";
    EXPECT_EQ(toasts, std::vector<std::string>{LTLocalization::GetText("save_failed")});
}

}  // namespace
