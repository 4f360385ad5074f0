// The program's choice of backend and its screenshots, run in-process as the command line asks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "app/options.h"
#include "app/platform_factory.h"
#include "android/java_bridge.h"
#include "game/plugin/plugin_sdk_mgr.h"
#include "game/ui_helpers/localization.h"
#include "sdl_test_support.h"

namespace {

app::AppOptions Parse(std::vector<std::string> args) { return *app::ParseOptions(args); }

TEST(PlatformChoice, HeadlessDrawsNothingAndScreenshotsDrawOffscreen) {
    struct Case {
        std::vector<std::string> args;
        bool draws;
        int width, height;
    } cases[] = {
        {{"--headless"}, false, 1080, 1920},
        {{"--headless", "--window", "300x500"}, false, 300, 500},
        {{"--headless", "--screenshot", "x.png"}, true, 1080, 1920},
        {{"--screenshot", "x.png", "--window", "200x300"}, true, 200, 300},
        {{}, true, 540, 960},  // the window, here on the dummy video driver
        {{"--window", "360x640"}, true, 360, 640},
    };
    for (auto& c : cases) {
        app::PlatformChoice choice = app::CreatePlatform(Parse(c.args));
        ASSERT_TRUE(choice.platform);
        EXPECT_EQ(choice.platform->WantsRender(), c.draws) << ::testing::PrintToString(c.args);
        EXPECT_EQ(choice.screenWidth, c.width);
        EXPECT_EQ(choice.screenHeight, c.height);
        EXPECT_FALSE(choice.dataFolder.empty());
        EXPECT_NE(choice.dataFolder.back(), '/');
    }
}

TEST(Program, ScreenshotOfTheStartSceneHasTheScreenSize) {
    auto dir = sdltest::TempDir("program");
    struct Case {
        std::vector<std::string> extra;
        int width, height;
    } cases[] = {{{"--frames", "30"}, 1080, 1920}, {{"--headless", "--window", "270x480"}, 270, 480}};
    for (auto& c : cases) {
        auto png = (dir / ("start_" + std::to_string(c.width) + ".png")).string();
        std::vector<std::string> args = {"--screenshot", png, "--data-dir", (dir / "data").string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ASSERT_EQ(app::RunGame(Parse(args)), 0);
        sdltest::Picture shot(png);
        EXPECT_EQ(shot.width(), c.width);
        EXPECT_EQ(shot.height(), c.height);
    }
}

// Sets an environment variable (or removes it, for null) for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PlatformChoice, TheDefaultDataFolderIsLeftAloneWhenOneIsGiven) {
    auto dir = sdltest::TempDir("xdg");
    ScopedEnv xdg("XDG_DATA_HOME", dir.c_str());
    for (auto headless : {true, false}) {
        std::vector<std::string> args = {"--data-dir", (dir / "given").string()};
        if (headless) args.push_back("--headless");
        EXPECT_TRUE(app::CreatePlatform(Parse(args)).dataFolder.empty());
        EXPECT_FALSE(std::filesystem::exists(dir / "LockedRooms")) << "the per-user folder was made";
    }
    EXPECT_EQ(app::CreatePlatform(Parse({"--headless"})).dataFolder, (dir / "LockedRooms" / "LockedRooms").string());
}

TEST(PlatformChoice, AWindowWithoutADisplayIsRefusedWithWhatToDoInstead) {
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr), x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    try {
        app::CreatePlatform(Parse({"--frames", "1"}));
        FAIL() << "a window opened without a display";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("no display"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("--headless"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(app::CreatePlatform(Parse({"--screenshot", "x.png"})).platform) << "screenshots need no display";
}

TEST(Options, NumbersThatAreNoAmountAreRefused) {
    for (const char* seconds : {"nan", "inf", "-1", "1e999", "3s"}) {
        EXPECT_THROW(app::ParseOptions({"--seconds", seconds}), std::invalid_argument) << seconds;
    }
    for (const char* frames : {"99999999999999999999", "-5", "2.5"}) {
        EXPECT_THROW(app::ParseOptions({"--frames", frames}), std::invalid_argument) << frames;
    }
    EXPECT_DOUBLE_EQ(*Parse({"--seconds", "2.5"}).seconds, 2.5);
}

TEST(Options, TheDesktopAdsFillOrFailAndTheLastChoiceHolds) {
    EXPECT_TRUE(Parse({}).adsFill);
    EXPECT_FALSE(Parse({"--ads", "fail"}).adsFill);
    EXPECT_TRUE(Parse({"--ads", "fail", "--ads", "fill"}).adsFill);
    EXPECT_THROW(app::ParseOptions({"--ads", "none"}), std::invalid_argument);
}

// A built-in level list the game cannot start from ends the program with an error, and nothing
// of it reaches the data folder.
TEST(Program, ABrokenBuiltInLevelListIsAStartUpFailure) {
    auto dir = sdltest::TempDir("program-broken-list");
    std::filesystem::create_directories(dir / "Resources/Jsons");
    std::ofstream(dir / "Resources/Jsons/Level.json") << R"([{"Id":1,"Name":"Level1","UnLock":tru)";
    testing::internal::CaptureStderr();
    int code = app::RunGame(Parse({"--headless", "--frames", "3", "--data-dir", (dir / "data").string(), "--assets",
                                   (dir / "Resources").string()}));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find("the game cannot start"), std::string::npos) << err;
    EXPECT_NE(err.find("Level.json at /"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "data/Level.json"));
}

// Found by the sanitizer run of a walkthrough: a toast still queued on the bridge's UI thread when
// the program ended ran after the program's statics were gone. The game takes the bridge down
// (stopping its UI thread) before it returns.
// Found by valgrind on an exit that crashed in CI: the ad manager, left for the program's end, left
// an event bus and a scheduler already destroyed. The adverts end with the game too.
TEST(Program, TheBridgeAndTheAdvertsAreTakenDownBeforeTheGameReturns) {
    auto dir = sdltest::TempDir("program-bridge-down");
    ASSERT_EQ(app::RunGame(Parse({"--headless", "--frames", "30", "--data-dir", (dir / "data").string()})), 0);
    EXPECT_FALSE(bridge::JavaBackend::HasCurrent());
    EXPECT_EQ(ZLPluginSDKMgr::ADSListener(), nullptr) << "the ad manager outlived the game";
}

// In a room the top bar reaches the top edge of the screen: no strip of room art above it.
TEST(Program, TheTopBarCoversTheTopOfTheScreenInARoom) {
    auto dir = sdltest::TempDir("program-top-bar");
    const std::string shot = (dir / "room.png").string();
    std::ofstream(dir / "room.walk") << "click UICanvas/Home_Panel/StartButton\n"
                                        "click UICanvas/Level_Panel/ChangLevel_Grid/Level[0]\n"
                                        "wait 2 frames\n"
                                        "screenshot " << shot << "\n";
    ASSERT_EQ(app::RunGame(Parse({"--headless", "--screenshot", (dir / "last.png").string(), "--window", "540x960",
                                  "--data-dir", (dir / "data").string(), "--walkthrough", (dir / "room.walk").string()})),
              0);
    sdltest::Picture room(shot);
    const engine::Color32 bar{0x3E, 0x52, 0x68, 255}, ink{0x23, 0x30, 0x3F, 255};
    for (int x : {10, 150, 270, 400, 530})
        for (int y = room.height() - 6; y < room.height(); ++y) {
            engine::Color32 c = room.At(x, y);
            EXPECT_TRUE(sdltest::Near(c, bar, 24) || sdltest::Near(c, ink, 24)) << x << "," << y << ": " << sdltest::Describe(c);
        }
}

// The picked item is drawn under the menu: with the menu open, the screen is the same whether an
// item is picked or not.
TEST(Program, ThePickedItemIsDrawnUnderTheMenu) {
    auto dir = sdltest::TempDir("program-picked-under-menu");
    auto shoot = [&](const std::string& name, bool pick, const char* button) {
        const std::string shot = (dir / (name + ".png")).string();
        std::ofstream(dir / (name + ".walk")) << "click UICanvas/Home_Panel/StartButton\n"
                                                 "click UICanvas/Level_Panel/ChangLevel_Grid/Level[0]\n"
                                                 "wait 2 frames\n"
                                                 "click Canvas/Magnifier\n"
                                              << (pick ? "click UICanvas/ItemInventoryTab_Panel/Slot[0]\n" : "")
                                              << "click UICanvas/Top_Panel/" << button << "\n"
                                              << "screenshot " << shot << "\n";
        EXPECT_EQ(app::RunGame(Parse({"--headless", "--screenshot", (dir / "last.png").string(), "--window", "270x480",
                                      "--data-dir", (dir / ("data-" + name)).string(), "--walkthrough",
                                      (dir / (name + ".walk")).string()})),
                  0);
        return sdltest::Picture(shot);
    };
    for (const char* button : {"MenuButton"}) {
        SCOPED_TRACE(button);
        sdltest::Picture picked = shoot(std::string("picked-") + button, true, button);
        sdltest::Picture plain = shoot(std::string("plain-") + button, false, button);
        // The menu's frame, where the picked item stands (the screen's centre); the bar below
        // differs by the picked slot's highlight.
        int differing = 0;
        for (int y = 150; y < 330; y += 2)
            for (int x = 50; x < 220; x += 2)
                differing += !sdltest::Near(picked.At(x, y), plain.At(x, y), 2);
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace

// The desktop's quit question, opened by the back key in a room, speaks the player's language with
// the texts of the game's own language files.
TEST(Program, TheQuitQuestionSpeaksThePlayersLanguage) {
    const std::pair<const char*, const char*> languages[] = {
        {"English", "EN"}, {"ChineseSimplified", "CN"}, {"ChineseTraditional", "CN_HK"}, {"Japanese", "JP"}, {"Korean", "KR"}};
    auto dir = sdltest::TempDir("program-quit-question");
    for (auto [language, file] : languages) {
        SCOPED_TRACE(language);
        std::ifstream source(std::string(LR_LANGUAGE_SOURCES) + "/" + file + ".json");
        ASSERT_TRUE(source) << file;
        const nlohmann::json texts = nlohmann::json::parse(source)["LanguageData"];
        const std::string script = (dir / (std::string(file) + ".walk")).string();
        std::ofstream(script) << "click UICanvas/Home_Panel/StartButton\n"
                                 "click UICanvas/Level_Panel/ChangLevel_Grid/Level[0]\n"
                                 "wait 2 frames\n"
                                 "back\n"
                              << "expect text ZLExitQuestion/Panel/Question \"" << texts.at("quit_question").get<std::string>() << "\"\n"
                              << "expect text ZLExitQuestion/Panel/Yes/Label \"" << texts.at("quit_yes").get<std::string>() << "\"\n"
                              << "expect text ZLExitQuestion/Panel/No/Label \"" << texts.at("quit_no").get<std::string>() << "\"\n"
                              << "click ZLExitQuestion/Panel/No\n"
                                 "expect absent ZLExitQuestion\n";
        LTLocalization::Reset();  // the table is kept for the process: each game here is a new player
        EXPECT_EQ(app::RunGame(Parse({"--headless", "--lang", language, "--data-dir", (dir / (std::string("data-") + file)).string(),
                                      "--walkthrough", script})),
                  0);
    }
}
