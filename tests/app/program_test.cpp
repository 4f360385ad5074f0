// The program's choice of backend and its screenshots, run in-process as the command line asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.h"
#include "app/options.h"
#include "app/platform_factory.h"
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

}  // namespace
