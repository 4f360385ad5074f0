// The plug-in SDK's entry point without a system, the banner position, the toast and the level
// door's analytics event over the bridge.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "android/standins/desktop_standins.h"
#include "android/standins/exit_question.h"
#include "engine/application.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/ads/analysis_adapter.h"
#include "game/core/game_facade.h"
#include "game/core/level_system.h"
#include "game/ui_helpers/game_tool.h"
#include "game/panels/panel_stack.h"
#include "plugin_fixture.h"

namespace {

using plugintest::PluginFixture;
using Lines = std::vector<std::string>;

TEST(PluginSdkMgr, WithoutASystemEverythingIsDroppedAndTheChannelIsEmpty) {
    engine::Engine e;
    ZLPluginSDKMgr::Reset();
    EXPECT_EQ(ZLPluginSDKMgr::ChannelName(), "");
    engine::LogCapture log;
    ZLPluginSDKMgr::Init(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "System is Null"));
    ZLPluginSDKMgr::InitAnalysis("cfg");
    ZLPluginSDKMgr::ExiteGame();
    EXPECT_EQ(ZLPluginSDKMgr::ChannelName(), "");
    EXPECT_EQ(ZLPluginSDKMgr::ZLAnalysisPlugin(), nullptr);
}

TEST(BannerPosition, ScreenPointsBecomeTopLeftPixelsTruncatedTowardZero) {
    engine::Engine e;
    e.screen().height = 1920;
    struct Row {
        engine::Vector2 point;
        std::pair<int, int> expected;
    } rows[] = {{{100.7f, 200.2f}, {100, 1719}}, {{0, 1920}, {0, 0}}, {{-0.5f, 1920.5f}, {0, 0}}};
    for (auto& r : rows)
        EXPECT_EQ(ZLPluginSDKUtils::GetCustomBannerPosition(r.point, nullptr), r.expected) << r.point.x << ", " << r.point.y;

    // Through a camera at the origin showing 10 world units over 1920 pixels (192 a unit), the
    // world point (1, -2) is the screen point (732, 576).
    e.NewScene("Banner");
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    EXPECT_EQ(ZLPluginSDKUtils::GetCustomBannerPosition({1, -2}, camera), std::make_pair(732, 1344));
}

// The desktop plug-in is an honest offline one: the channel it was given, events in a file, and an
// exit flow that asks before it ends the game.
TEST(DesktopPluginSdk, ReportsItsChannelWritesEventsAndAsksBeforeItEndsTheGame) {
    engine::Engine e;
    const std::string file = std::filesystem::temp_directory_path() / ("lr-analytics-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(file);
    bridge::standins::DesktopOptions options;
    options.sdk.channelName = "meizu";
    options.sdk.analyticsFile = file;
    options.sdk.exitGame = [] { engine::Application::Quit(); };
    bridge::JavaBackend::Install(bridge::standins::MakeDesktopBackend(std::move(options)));
    ZLPluginSDKAndroid::Reset();
    ZLPluginSDKMgr::Init(std::make_unique<ZLPluginSDKAndroid>());

    EXPECT_EQ(ZLPluginSDKMgr::ChannelName(), "meizu");
    ZLPluginSDKMgr::InitAnalysis("cfg");
    AnalysisParameters p{{"level", 3.0}, {"from", std::string("home")}};
    ZLPluginSDKMgr::ZLAnalysisPlugin()->CustomEvent("解锁关卡 2", nullptr);
    ZLPluginSDKMgr::ZLAnalysisPlugin()->CustomEvent("hint", &p);
    ZLPluginSDKMgr::ZLAnalysisPlugin()->onFaild("m", "timeout");
    std::stringstream written;
    written << std::ifstream(file).rdbuf();
    EXPECT_EQ(written.str(),
              "{\"event\":\"解锁关卡 2\",\"parameters\":null}\n"
              "{\"event\":\"hint\",\"parameters\":{\"from\":\"home\",\"level\":3.0}}\n"
              "{\"failed\":\"m\",\"cause\":\"timeout\"}\n");

    // The exit flow asks first, on the main thread: No (or the back key again) goes back to the
    // game, Yes ends it.
    EXPECT_FALSE(bridge::standins::AnswerExitQuestion(true)) << "no question before the exit flow";
    ZLPluginSDKMgr::ExiteGame();
    e.Tick(1.0f / 60.0f);
    EXPECT_TRUE(bridge::standins::AnswerExitQuestion(false));
    ZLPluginSDKMgr::ExiteGame();
    e.Tick(1.0f / 60.0f);
    ZLPluginSDKMgr::ExiteGame();
    e.Tick(1.0f / 60.0f);
    EXPECT_FALSE(bridge::standins::AnswerExitQuestion(true)) << "the second back key closed the question";
    EXPECT_FALSE(e.application().quitRequested);
    ZLPluginSDKMgr::ExiteGame();
    e.Tick(1.0f / 60.0f);
    EXPECT_TRUE(bridge::standins::AnswerExitQuestion(true));
    EXPECT_TRUE(e.application().quitRequested);

    ZLPluginSDKMgr::Reset();
    ZLPluginSDKAndroid::Reset();
    bridge::JavaBackend::Install(nullptr);
    std::filesystem::remove(file);
}

using PluginCalls = PluginFixture;

TEST_P(PluginCalls, AToastIsMadeAndShownOnTheUiThreadThroughTheBridge) {
    engine::LogCapture log;
    GameTool::ShowToast("已保存");
    EXPECT_EQ(Received(), (Lines{"android.widget.Toast.makeText(android.content.Context, java.lang.String \"已保存\", int 1)",
                                 "android.widget.Toast.show()"}));
    if (GetParam().name == "InProcess") {
        EXPECT_FALSE(log.ContainsAny("toast: 已保存")) << "drawn by a frame, on the main thread";
        Tick();
        EXPECT_TRUE(log.ContainsAny("toast: 已保存"));
    }
}

// The game root's test rooms (a five-level list "Room1" ... "Room5").
class DoorPassage : public PluginFixture {
protected:
    DoorPassage() : PluginFixture(std::string(LR_CORE_TEST_DATA_DIR) + "/Resources") {}
};

// Each door passage sends one event named after the level now current, with no parameters.
TEST_P(DoorPassage, EachPassageSendsOneUnlockEventToThePlugin) {
    const std::string data = std::filesystem::temp_directory_path() / ("lr-plugin-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine.application().persistentDataPath = data;
    UIManager::Reset();
    ZLPluginSDKMgr::InitAnalysis("acfg");
    EXAnalysis::Init(std::make_unique<EXAnalysisAdpater>());
    engine.LoadSceneNow("Root");
    Tick();
    GameFacade* game = GameFacade::Instance();
    game->LoadLevelScene(game->GetLevelSystem()->FindLevelbyName("Room1"), false);
    Tick();
    Received();
    for (int passage = 0; passage < 2; ++passage) {
        game->SetDoorOpen();
        game->PassLevelByDoorOpen();
        game->PassLevelByDoorOpen();  // the door is closed again: nothing
        Tick();
    }
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Room3");
    EXPECT_EQ(Received(), (Lines{"com.zell.zlpluginsdk.ZLAnalysisWrapper.CustomEvent(java.lang.String \"解锁关卡 2\", null)",
                                 "com.zell.zlpluginsdk.ZLAnalysisWrapper.CustomEvent(java.lang.String \"解锁关卡 3\", null)"}));
    EXAnalysis::Init(nullptr);
    UIManager::Reset();
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Backends, DoorPassage, ::testing::ValuesIn(bridgetest::AllBackends()), plugintest::BackendParamName);
INSTANTIATE_TEST_SUITE_P(Backends, PluginCalls, ::testing::ValuesIn(bridgetest::AllBackends()), plugintest::BackendParamName);

}  // namespace
