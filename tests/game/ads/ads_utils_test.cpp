// One rewarded-video request: the dialogs that say why no video can be shown, in the device's
// language, and the requester's single call when the video is over.
#include "android/java_bridge.h"
#include "android/standins/desktop_standins.h"
#include "android/standins/wire_log.h"
#include "fake_ad_plugin.h"
#include "game/ads/ads_adapter.h"
#include "game/panels/panel_stack.h"

namespace {

using adstest::AdsFixture;
using adstest::Calls;
using L = engine::SystemLanguage;

// Every case starts with initialised ads, a Java backend to receive the dialogs, and both call
// logs emptied, so what is read later comes from the request itself.
class RewardedVideoRequest : public AdsFixture {
protected:
    std::vector<bool> answers;

    RewardedVideoRequest() {
        bridge::JavaBackend::Install(bridge::standins::MakeDesktopBackend({}));
        engine.NewScene("Ads");
        auto adapter = std::make_unique<ZLAdsToEXAdsAdpater>();
        adapter->Init("cfg", 1, false);
        EXADSManager::Init(std::move(adapter));
        Take();
        bridge::standins::WireLog::Take();
    }
    // The backend is process-wide and outlives the fixture unless taken out. This runs before the
    // base destructor resets the ads.
    ~RewardedVideoRequest() override { bridge::JavaBackend::Install(nullptr); }

    // A missing argument or one that is not a bool throws here instead of being recorded as an
    // answer.
    void On(const std::string&, const Zell::ZLEventArgs& args) { answers.push_back(std::any_cast<bool>(args.at(0))); }
    void Request() { AdsUtils::SP().ShowRewardedVideo({this, &RewardedVideoRequest::On}); }
    // The plug-in reports the end of the video, and a frame passes.
    void Finish(const char* type) {
        // Both reports are made before the tick, because the manager passes them on only in a
        // later frame.
        ZLPluginSDKMgr::ADSListener()->onAdRewarded("rewardedvideo", type, 1);
        ZLPluginSDKMgr::ADSListener()->onAdClosed("rewardedvideo");
        engine.Tick(1.0f / 60);
    }
};

// Spells the full wire line, so a comparison pins the Java method, the argument types and their
// order as well as the two texts.
std::string DialogCall(const std::string& msg, const std::string& close) {
    return "com.orbel.zlnative.dialog.ZLDialogManager.ZLShowDialogClose(java.lang.String \"\", java.lang.String \"" + msg +
           "\", java.lang.String \"" + close + "\")";
}

TEST_F(RewardedVideoRequest, TheDialogSaysWhyNoVideoCanBeShownInTheDevicesLanguage) {
    // No row sets readiness, so with permission the video counts as not loaded and the second text
    // appears. Korean and French stand for the languages that fall back to English.
    struct Case {
        L language;
        bool permission;
        std::string dialog;
    } cases[] = {
        {L::ChineseTraditional, false, DialogCall("沒有權限，無法獲得廣告!", "關閉")},
        {L::ChineseTraditional, true, DialogCall("視頻廣告未填充！請稍後再試或檢查網絡.", "關閉")},
        {L::Chinese, true, DialogCall("视频广告未填充！请稍后再试或检查网络。", "关闭")},
        {L::Korean, false, DialogCall("No Permission!", "Close")},
        {L::French, true, DialogCall("No RewardedVideo! Please try again later or check the network.", "Close")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::SystemLanguageName(c.language));
        AdsUtils::SP().Reset();  // the texts are chosen once per process
        engine.application().systemLanguage = c.language;
        plugin.permission["rewardedvideo"] = c.permission;
        Request();
        EXPECT_EQ(bridge::standins::WireLog::Take(), std::vector<std::string>{c.dialog});
        EXPECT_EQ(Count("AdsIsReady rewardedvideo"), c.permission ? 1 : 0) << "readiness is asked only with permission";
        EXPECT_EQ(Count("ShowAds rewardedvideo"), 0);
        // Count leaves the list as it is, while Take empties it, so this has to follow both
        // counts.
        Take();
        Finish("complete");
        EXPECT_TRUE(answers.empty()) << "a refused request never calls back";
    }
}

TEST_F(RewardedVideoRequest, TheRequesterHearsOnceOfEachVideoItAskedFor) {
    plugin.ready["rewardedvideo"] = true;
    Request();
    EXPECT_EQ(Take().back(), "ShowAds rewardedvideo");
    ZLPluginSDKMgr::ADSListener()->onAdClosed("rewardedvideo");
    engine.Tick(1.0f / 60);
    EXPECT_TRUE(answers.empty()) << "closed without a reward: the request stays open";
    Finish("complete");
    Finish("complete");  // a video nobody asked for
    // The first "complete" answers the request and ends it; the second finds nobody waiting, which
    // leaves one value.
    EXPECT_EQ(answers, std::vector<bool>{true});
    Request();
    // Any reward report ends the request, and its type decides the answer: "complete" gave true,
    // "skipped" gives false. A close alone gave none.
    Finish("skipped");
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST(DeviceLanguage, IsAShortCode) {
    // The language is read from the running engine's application, so the test makes an engine but
    // needs no ads.
    engine::Engine e;
    struct Row {
        L language;
        // German stands for the languages without a code of their own, which answer "en".
        const char* code;
    } rows[] = {{L::Chinese, "zh-cn"}, {L::ChineseSimplified, "zh-cn"}, {L::ChineseTraditional, "zh-hk"},
                {L::Japanese, "jp"},   {L::Korean, "ko"},            {L::German, "en"}};
    for (const Row& r : rows) {
        e.application().systemLanguage = r.language;
        EXPECT_EQ(EXHelpUtils::SystemLanguage(), r.code) << engine::SystemLanguageName(r.language);
    }
}

}  // namespace
