// The SDK host on the desktop plug-in stand-ins: its start-up (the plug-in calls in order, the
// configurations deciphered with the build's key, the store channel), the IsInitAd switch, and
// the rewarded video's reward in the real start scene.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "android/standins/ad_side_standin.h"
#include "android/standins/desktop_standins.h"
#include "android/standins/wire_log.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "fake_ad_plugin.h"
#include "game/ads/analytics.h"
#include "game/ads/zl_sdk.h"
#include "game/core/game_facade.h"
#include "game/core/level_system.h"
#include "game/register_game_types.h"
#include "game/framework/cipher.h"
#include "game/plugin/channel_info.h"
#include "game/plugin/channel_link.h"
#include "game/plugin/plugin_sdk_android.h"
#include "game/screen/screen_manager.h"
#include "game/ui_helpers/localization.h"
#include "game/panels/panel_stack.h"
#include "game/plugin/rate_open_url.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kSdk = "com.zell.zlpluginsdk.ZLPluginSDK.";
const std::string kAds = "com.zell.zlpluginsdk.ZLADSWrapper.";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Lines Wire() { return bridge::standins::WireLog::Take(); }

bool Has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

class SdkHost : public ::testing::Test {
protected:
    std::optional<engine::Engine> engine;
    std::shared_ptr<bridge::standins::DesktopAdSide> ads;
    std::shared_ptr<bridge::InProcessBackend> backend;
    fs::path dataDir, configs;

    SdkHost() {
        static int counter = 0;
        const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(counter++);
        dataDir = fs::temp_directory_path() / ("lr-sdkhost-" + tag);
        configs = fs::temp_directory_path() / ("lr-sdkhost-cfg-" + tag);
        fs::create_directories(dataDir);
        fs::create_directories(configs);
    }
    ~SdkHost() override {
        Stop();
        fs::remove_all(dataDir);
        fs::remove_all(configs);
    }
    void Stop() {
        engine.reset();
        adstest::ResetAds();
        ZLPluginSDKAndroid::Reset();
        EXAnalysis::Init(nullptr);
        UIManager::Reset();
        LTLocalization::Reset();
        bridge::JavaBackend::Install(nullptr);
        Wire();
    }
    // A configuration asset enciphered with the host's key.
    void Config(const char* name, const std::string& text) {
        auto bytes = Zell::ZLEncrypt::Encrypt(text, ZlSdk::key);
        std::ofstream(configs / (std::string(name) + ".bytes"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A new engine with the desktop plug-ins; `roots` are searched before the game's assets.
    void Boot(bridge::standins::DesktopAdOptions adOptions = {}, const std::string& channel = "",
              std::vector<std::string> roots = {}) {
        Stop();
        engine.emplace();
        engine->application().persistentDataPath = dataDir.string();
        engine->application().systemLanguage = engine::SystemLanguage::English;
        RegisterGameTypes(engine->registry());
        engine->resources().AddRoot(configs.string());
        for (auto& r : roots) engine->resources().AddRoot(r);
        engine->resources().AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");
        bridge::standins::DesktopOptions options;
        options.sdk.channelName = channel;
        ads = std::make_shared<bridge::standins::DesktopAdSide>(adOptions);
        options.sdk.ads = ads;
        backend = bridge::standins::MakeDesktopBackend(std::move(options));
        bridge::JavaBackend::Install(backend);
    }
    // A host of its own on a fresh stage; answers it.
    ZlSdk* Host() {
        engine->NewScene("Host");
        return engine::GameObject::Create("UICanvas")->AddComponent<ZlSdk>();
    }
    // Frames of `dt`, each followed by the plug-in's threads settling.
    void Run(float seconds, float dt = 1.0f / 60) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) {
            engine->Tick(dt);
            backend->WaitForUiThread();
        }
    }
};

// The channel table loads once per process, so this is the first test here that starts a host
// (CTest runs each case in a process of its own anyway).
TEST_F(SdkHost, TheStoreChannelChoosesTheRatingAddress) {
    Boot({}, "meizu");
    engine->NewScene("Home");
    engine::GameObject* rate = engine::GameObject::Create("RateButton");
    rate->AddComponent<engine::Button>();
    rate->AddComponent<ZLChannel::ChannelLink>()->ID = 1;
    engine::GameObject::Create("UICanvas")->AddComponent<ZlSdk>();
    Run(1.0f / 60);
    auto* link = rate->GetComponent<RateOpenUrlScript>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->m_URL, "oppomarket://details?packagename=com.zell.lockedrooms") << "meizu shares oppo's table";
}

TEST_F(SdkHost, StartsTheOtherSdkAndAnalyticsAtOnceAndTheAdsATenthOfASecondLater) {
    Config("ZLOtherSDKCfg", "other");
    Config("ZLAnalyticsCfg", "analytics");
    Config("ZLADSCfg", "ads");
    Boot();
    engine->screen().width = 2160;
    engine->screen().height = 3840;
    engine->NewScene("Host");
    engine::GameObject* canvas = engine::GameObject::Create("UICanvas");
    canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
    canvas->AddComponent<ScreenMgr>();
    ASSERT_FLOAT_EQ(ScreenMgr::Instance()->UIScale(), 0.5f);
    canvas->AddComponent<ZlSdk>();
    EXPECT_EQ(Wire(), (Lines{kSdk + "InitOtherSDK(java.lang.String \"other\")", kSdk + "InitAnalysis(java.lang.String \"analytics\")",
                             kSdk + "GetChannelName()"}));
    Run(5.0f / 60);
    EXPECT_EQ(Wire(), Lines{});
    Run(2.0f / 60);
    Lines started = Wire();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started[0], kSdk + "InitAds(java.lang.String \"ads\", float 2.0, proxy of com.zell.zlpluginsdk.ZLADSListener)");
    EXPECT_EQ(started[1], kAds + "Create(java.lang.String \"banner\")");
    EXPECT_EQ(started.back(), kAds + "LoadAds(java.lang.String \"rewardedvideo\")");
}

TEST_F(SdkHost, AMissingConfigurationSwitchesItsServiceOffForGood) {
    Boot();
    Host()->IsInitAd = true;
    EXPECT_EQ(Wire(), Lines{kSdk + "GetChannelName()"});
    Run(2, 0.25f);
    EXPECT_FALSE(EXADSManager::AdsIsReady("rewardedvideo"));
    EXAnalysis::CustomEvent("解锁关卡 2");
    ZlSdk::Instance()->OnWatchAd_ByGetAnswerTipBtn();
    EXPECT_EQ(Wire(), Lines{"com.orbel.zlnative.dialog.ZLDialogManager.ZLShowDialogClose(java.lang.String \"\", "
                            "java.lang.String \"No Permission!\", java.lang.String \"Close\")"})
        << "no ad call reaches Java; the player is told";
}

// The build enciphers the configurations with the same key the game holds.
TEST_F(SdkHost, TheBuildsConfigurationsDecipherUnderTheGamesKey) {
    engine::LogCapture log;
    Boot({}, "", {std::string(LR_GENERATED_ASSETS_DIR) + "/Resources"});
    Host();
    const std::string plain = ReadFile(std::string(LR_ASSETS_DIR) + "/SdkConfigs/ZLAnalyticsCfg.json");
    const Lines wire = Wire();
    ASSERT_EQ(wire.size(), 3u);
    EXPECT_NE(wire[1].find("\"reportIntervalSeconds\": 30"), std::string::npos) << wire[1];
    EXPECT_FALSE(log.ContainsAny("does not decipher"));
    EXPECT_FALSE(plain.empty());
}

// Without IsInitAd no advert call goes out, the scheduler does not run (no reload after a failed
// load) and the back key does not reach the exit flow; with it, all of them do.
TEST_F(SdkHost, IsInitAdSwitchesEveryAdvertOperation) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "IsInitAd" : "adverts off");
        Config("ZLADSCfg", "ads");
        bridge::standins::DesktopAdOptions failing;
        failing.fill = false;
        Boot(failing);
        ZlSdk* host = Host();
        host->IsInitAd = on;
        Run(1, 0.25f);
        Wire();
        host->ShowBannerAd();
        host->ShowIntertertalAd();
        // The back key comes before the video is asked for: the dialog that says none has loaded
        // would take it.
        engine->QueueInput({engine::InputEvent::Type::BackKey, {}});
        Run(1, 0.25f);
        host->OnWatchAd_ByGetTextTipBtn();
        Run(45, 0.25f);
        const Lines wire = Wire();
        EXPECT_EQ(Has(wire, kAds + "ShowAds(java.lang.String \"banner\")"), on);
        EXPECT_EQ(Has(wire, kAds + "AdsIsReady(java.lang.String \"interstitial\")"), on);
        EXPECT_EQ(Has(wire, kAds + "IsPermission(java.lang.String \"rewardedvideo\")"), on);
        EXPECT_EQ(Has(wire, kSdk + "ExiteGame()"), on);
        EXPECT_EQ(Has(wire, kAds + "LoadAds(java.lang.String \"banner\")"), on) << "the reload 45 s after the failure";
    }
}

// The real start scene in level 1: the hint window's reward, in test mode and from the stand-in's
// video.
class Reward : public SdkHost {
protected:
    void StartLevel1(bridge::standins::DesktopAdOptions adOptions = {}) {
        Boot(adOptions, "", {std::string(LR_GENERATED_ASSETS_DIR) + "/Resources"});
        Config("ZLADSCfg", "ads");
        engine->LoadSceneNow("Start");
        Run(1.0f / 60);
        GameFacade* game = GameFacade::Instance();
        ASSERT_NE(game, nullptr);
        game->LoadLevelScene(game->GetLevelSystem()->FindLevelbyName("Level1"), false);
        Run(1, 0.25f);
    }
    bool Level1Unlocked() const { return ReadFile(dataDir / "Tip.json").find("\"Level\":1,\"TipImg\":\"study_bookshelf\",\"UnLock\":true") != std::string::npos; }
    bool HintWindowOnTop() const {
        auto stack = UIManager::Instance()->StackedPanels();
        return !stack.empty() && stack.back() == UIManager::Instance()->FindPanel(UIPanelType::TiShi_Panel);
    }
};

TEST_F(Reward, TestModeOpensTheHintWindowAndUnlocksAtOnce) {
    StartLevel1();
    ZlSdk* host = ZlSdk::Instance();
    host->IsInitAd = false;
    host->OpenTestMode_RewardeAd = true;
    Wire();
    host->OnWatchAd_ByOpenTishiPanel();
    EXPECT_TRUE(HintWindowOnTop());
    EXPECT_TRUE(Level1Unlocked());
    EXPECT_EQ(Wire(), Lines{}) << "no advert at all";
}

TEST_F(Reward, OnlyAVideoWatchedToTheEndUnlocksTheHints) {
    StartLevel1();
    ZlSdk* host = ZlSdk::Instance();
    ASSERT_TRUE(host->IsInitAd);
    host->OnWatchAd_ByGetAnswerTipBtn();
    Run(1, 0.25f);
    EXPECT_TRUE(ads->CloseFullScreenAd()) << "the video is on screen";
    Run(1, 0.25f);
    EXPECT_FALSE(Level1Unlocked()) << "closed early: reported with false";
    host->OnWatchAd_ByGetAnswerTipBtn();
    Run(6, 0.25f);
    EXPECT_FALSE(ads->CloseFullScreenAd()) << "it ended by itself";
    EXPECT_TRUE(Level1Unlocked());
}

// The home screen's rate button opens the rating page of the channel, and only that page.
TEST_F(Reward, TheHomeScreensRateButtonOpensTheChannelsPage) {
    StartLevel1();
    engine::Transform* rate = engine::GameObject::Find("UICanvas")->transform()->Find("Home_Panel/RateButton");
    ASSERT_NE(rate, nullptr);
    auto* button = rate->gameObject()->GetComponent<engine::Button>();
    EXPECT_TRUE(button->onClick.persistent.empty());
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    button->onClick.Invoke();
    // The default channel's page (the table loaded first in this process, when the whole suite
    // runs in one).
    const ZLChannel::ChannelInfoVo* entry = ZLChannel::ChannelInfoVoCfgMgr::SP().GetConfig(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(engine->application().lastOpenedURL, entry->Others.at("Key1"));
}

// The rectangle goes to the advert panel's anchor as it stands on screen at the end of the frame:
// the anchor's centre is 120 canvas units above the middle of the 1080 × 1920 screen.
TEST_F(Reward, TheRectangleAdIsPlacedAtTheAdvertPanelsAnchor) {
    StartLevel1();
    Wire();
    ZlSdk::Instance()->ShowCubeAd();
    EXPECT_EQ(Wire(), Lines{}) << "placed at the end of the frame";
    Run(1.0f / 60);
    EXPECT_EQ(Wire(), (Lines{kAds + "ShowAds(java.lang.String \"rect\")",
                             kAds + "ForceUpdatePosition(java.lang.String \"rect\", int 540, int 840)"}));
}

}  // namespace
