// The ad manager and the ads façade: the units the adapter builds, look-ups by id, callbacks moved
// to a later main-thread frame, "RemoveADS", and the answers before anything is installed.
#include "engine/log.h"
#include "fake_ad_plugin.h"
#include "game/ads/ads_adapter.h"

namespace {

using adstest::AdsFixture;
using adstest::Calls;

// Leaves the installing to each test, so that a case can also look at the façade with no adapter,
// or with one whose Init has not run.
class AdManager : public AdsFixture {
protected:
    // The façade as the SDK start-up leaves it.
    void Install() {
        // Init comes before the move, since `adapter` is empty once the façade owns it.
        auto adapter = std::make_unique<ZLAdsToEXAdsAdpater>();
        adapter->Init("adscfg", 2, false);
        EXADSManager::Init(std::move(adapter));
    }
};

TEST_F(AdManager, TheAdapterBuildsFourUnitsInOrderAfterTheAdSide) {
    Install();
    // The whole list is compared, so each unit must be loaded before the next one is created. The
    // integer 2 reaches InitADS as a float, which std::to_string prints with six decimals.
    EXPECT_EQ(Take(), (Calls{"InitADS adscfg 2.000000", "Create banner", "LoadAds banner", "Create rect", "LoadAds rect",
                             "Create interstitial", "LoadAds interstitial", "Create rewardedvideo", "LoadAds rewardedvideo"}));
    EXPECT_EQ(ZLPluginSDKMgr::ADSListener(), &ZLAdsManager::SP());
}

TEST_F(AdManager, UnknownIdsAnswerNullAndCallNothing) {
    Install();
    Take();
    EXPECT_EQ(ZLAdsManager::SP().ShowAds("unknown"), ZLAdsCode::Null);
    EXPECT_FALSE(ZLAdsManager::SP().AdsIsReady("unknown"));
    // The report is handled on a later frame, so the tick is needed before the empty list proves
    // anything.
    ZLAdsManager::SP().onAdFailedToLoad("unknown", "no fill");
    engine.Tick(1.0f / 60);
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(AdManager, ARewardArrivesOnALaterMainThreadFrame) {
    Install();
    adstest::EventRecorder over;
    over.Listen("RewardedVideoOverADS");
    ZLPluginSDKMgr::ADSListener()->onAdRewarded("rewardedvideo", "complete", 1);
    EXPECT_TRUE(over.values.empty()) << "not inside the plug-in's callback";
    engine.Tick(1.0f / 60);
    EXPECT_EQ(over.values, std::vector<bool>{true});
}

TEST_F(AdManager, RemoveAdsKeepsOnlyTheRewardedVideo) {
    Install();
    // The banner is set ready on purpose: the plug-in would answer true for it, so the false below
    // can only come from the removal.
    plugin.ready = {{"banner", true}, {"rewardedvideo", true}};
    Take();
    Zell::ZLEventManager::SP()->ExecuteEvent("RemoveADS", {});
    EXPECT_EQ(Take(), (Calls{"Destory banner", "Destory interstitial", "Destory rect"}));
    EXPECT_FALSE(EXADSManager::AdsIsReady("banner"));
    EXPECT_EQ(EXADSManager::ShowInterstitial(), static_cast<int>(ZLAdsCode::Null));
    EXPECT_TRUE(EXADSManager::AdsIsReady("rewardedvideo"));
}

TEST_F(AdManager, ABannerAtAPlaceIsShownBeforeItIsMoved) {
    Install();
    engine.screen().height = 1920;
    Take();
    EXADSManager::ShowBanner("rect", {100.7f, 200.2f}, nullptr);
    // Screen y is counted from the top here: 1920 - 200.2 = 1719.8, cut to 1719, and x 100.7 is
    // cut to 100.
    EXPECT_EQ(Take(), (Calls{"ShowAds rect", "ForceUpdatePosition rect 100 1719"}));
}

TEST_F(AdManager, TheFacadeAnswersBeforeAndAfterItsAdapter) {
    EXPECT_EQ(EXADSManager::ShowInterstitial(), 0) << "no adapter";
    EXPECT_EQ(EXADSManager::ShowRewardedVideo(), 0);
    EXPECT_FALSE(EXADSManager::AdsIsPermission("rewardedvideo"));
    EXADSManager::Init(std::make_unique<ZLAdsToEXAdsAdpater>());
    EXPECT_EQ(EXADSManager::ShowInterstitial(), 5) << "an adapter not yet initialised";
    EXPECT_EQ(EXADSManager::ShowRewardedVideo(), 5);
    EXPECT_FALSE(EXADSManager::AdsIsPermission("rewardedvideo"));
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(AdManager, ChineseAdsGetTheirOwnIdsOnlyOnAChineseDevice) {
    engine.application().systemLanguage = engine::SystemLanguage::ChineseSimplified;
    ZLAdsToEXAdsAdpater adapter;
    // The language is set before Init, which picks the ids. The chosen id lands in a static of the
    // façade, though this adapter is never handed to it.
    adapter.Init("cfg", 1, true);
    EXPECT_EQ(EXADSManager::RewardedvideoAdsID, "rewardedvideo-zh");
    // Entry 0 is the InitADS call, so the first unit is entry 1.
    EXPECT_EQ(Take()[1], "Create banner-zh");
}

}  // namespace
