// The program's choice of backend and its screenshots, run in-process as the command line asks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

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

}  // namespace
