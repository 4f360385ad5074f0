// Ad units: reloads after failed loads, show answers of each kind, the rewarded video's result and
// the interstitial's interval clock.
#include <algorithm>

#include "fake_ad_plugin.h"
#include "game/ads/ads_units.h"
#include "game/screen/banner_space.h"

namespace {

using adstest::AdsFixture;
using adstest::Calls;

// Drives the banner, rewarded video and interstitial units against a fake plugin that notes each
// call as text, such as "LoadAds banner", and answers permission and readiness from settings made
// by the test. The SDK is initialised in the constructor, before any unit exists. The tests play
// the plugin's part by calling the onAd... methods themselves, and let time pass with Run. Take
// hands over the noted calls and starts afresh, while Count leaves them in place, so counts add up
// until the next Take.
class AdUnits : public AdsFixture {
protected:
    AdUnits() { ZLPluginSDKMgr::InitADS("cfg", 1); }
};

TEST_F(AdUnits, AFailedLoadIsRetriedEvery45SecondsUntilOneSucceeds) {
    ZLBannerUnit banner("banner");
    banner.Create();
    // Drops the calls noted during Create, so that the counts below start from nothing.
    Take();
    banner.onAdFailedToLoad();
    Run(44.5f);
    EXPECT_EQ(Count("LoadAds banner"), 0);
    Run(0.5f);
    EXPECT_EQ(Count("LoadAds banner"), 1);
    // No second failure is reported here, so the reload repeats by itself: the first comes 45 s
    // after the failure, the next at 90 s.
    Run(45);
    EXPECT_EQ(Count("LoadAds banner"), 2);
    banner.onAdLoaded();
    Run(200);
    EXPECT_EQ(Count("LoadAds banner"), 2) << "a success stops the reloads";
}

TEST_F(AdUnits, ASecondFailureRestartsTheReloadClock) {
    ZLRewardedvideoUnit video("rewardedvideo");
    video.Create();
    video.onAdFailedToLoad();
    Run(30);
    video.onAdFailedToLoad();
    // The failures come at 0 s and 30 s, so the reload is due at 75 s. This stops at 74.5 s, well
    // past the 45 s at which the first failure alone would have caused one.
    Run(44.5f);
    EXPECT_EQ(Count("LoadAds rewardedvideo"), 0) << "not 15 s after the second failure";
    Run(0.5f);
    EXPECT_EQ(Count("LoadAds rewardedvideo"), 1);
}

TEST_F(AdUnits, TheVideoCountsAsWatchedOnlyForTheExactTypeComplete) {
    adstest::EventRecorder over;
    over.Listen("RewardedVideoOverADS");
    ZLRewardedvideoUnit video("rewardedvideo");
    video.Create();
    // Each reward raises the event once, with true only for "complete"; the comparison is
    // case-sensitive, so "Complete" gives false.
    for (const char* type : {"complete", "Complete", "", "skipped"}) video.onAdRewarded(type);
    video.onAdClosed();  // a close without a reward raises nothing
    EXPECT_EQ(over.values, (std::vector<bool>{true, false, false, false}));
}

TEST_F(AdUnits, EachKindAnswersItsShowRequest) {
    ZLRewardedvideoUnit video("rewardedvideo");
    video.Create();
    ZLBannerUnit banner("banner");
    banner.Create();
    Take();

    // The video asks for permission, then readiness, and only then shows, stopping at the first
    // refusal. The three stages below open one gate at a time.
    plugin.permission["rewardedvideo"] = false;
    EXPECT_EQ(video.ShowAds(), ZLAdsCode::NoPermission);
    EXPECT_EQ(Take(), (Calls{"IsPermission rewardedvideo"})) << "readiness is not asked without permission";
    plugin.permission["rewardedvideo"] = true;
    EXPECT_EQ(video.ShowAds(), ZLAdsCode::NoReady);
    EXPECT_EQ(Take(), (Calls{"IsPermission rewardedvideo", "AdsIsReady rewardedvideo"}));
    plugin.ready["rewardedvideo"] = true;
    EXPECT_EQ(video.ShowAds(), ZLAdsCode::OK);
    EXPECT_EQ(Take().back(), "ShowAds rewardedvideo");

    // A banner goes straight to the plugin without asking for permission or readiness. None is its
    // usual answer and does not mean that the request was dropped.
    EXPECT_EQ(banner.ShowAds(), ZLAdsCode::None) << "nothing loaded, and still None";
    EXPECT_EQ(Take(), (Calls{"ShowAds banner"}));
}

// The bottom banner takes its space on the screen while it is shown and has an advert; the
// rectangle never does.
TEST_F(AdUnits, TheBannerTakesItsSpaceOnlyWhileShownAndLoaded) {
    struct Step {
        const char* what;
        void (*act)(ZLBannerUnit&);
        bool space;
    };
    // The steps run in order on one banner, each starting from the state the last one left. Space
    // is taken only while the banner is both shown and loaded. Hiding keeps the loaded state, so
    // "shown again" takes the space at once, without another onAdLoaded.
    const Step steps[] = {
        {"shown before it has loaded", [](ZLBannerUnit& b) { b.ShowAds(); }, false},
        {"loaded", [](ZLBannerUnit& b) { b.onAdLoaded(); }, true},
        {"a later load failed", [](ZLBannerUnit& b) { b.onAdFailedToLoad(); }, false},
        {"loaded again", [](ZLBannerUnit& b) { b.onAdLoaded(); }, true},
        {"hidden", [](ZLBannerUnit& b) { b.HideAds(); }, false},
        {"shown again", [](ZLBannerUnit& b) { b.ShowAds(); }, true},
        {"destroyed", [](ZLBannerUnit& b) { b.Destory(); }, false},
    };
    {
        // The inner scope ends the banner's life before the check that follows it.
        ZLBannerUnit banner("banner");
        banner.Create();
        for (const Step& step : steps) {
            step.act(banner);
            EXPECT_EQ(BannerSpace::Shown(), step.space) << step.what;
        }
        // The last step left no space taken, so the banner is shown and loaded again. Otherwise
        // the check after the scope would pass without the destructor having freed anything.
        banner.ShowAds();
        banner.onAdLoaded();
        ASSERT_TRUE(BannerSpace::Shown());
    }
    EXPECT_FALSE(BannerSpace::Shown()) << "a banner unit that ends frees its space";
    ZLBannerUnit rect("rect");
    rect.Create();
    rect.ShowAds();
    rect.onAdLoaded();
    EXPECT_FALSE(BannerSpace::Shown());
}

TEST_F(AdUnits, AManualIntervalAllowsOneShowPer30Seconds) {
    ZLInterstitialUnit ad("interstitial");
    ad.Create();
    ad.Init(false, 30);
    // The plugin is ready from the start, so the None below can only come from the interval.
    plugin.ready["interstitial"] = true;
    EXPECT_EQ(ad.ShowAds(), ZLAdsCode::None) << "the interval has not run out";
    Run(30);
    // The interval is full but the plugin is not ready. NoReady must not restart the clock, so the
    // next request succeeds without further waiting.
    plugin.ready["interstitial"] = false;
    EXPECT_EQ(ad.ShowAds(), ZLAdsCode::NoReady);
    plugin.ready["interstitial"] = true;
    Take();
    EXPECT_EQ(ad.ShowAds(), ZLAdsCode::OK) << "a failed show leaves the permission to show";
    EXPECT_EQ(Count("ShowAds interstitial"), 1);
    EXPECT_EQ(ad.ShowAds(), ZLAdsCode::None) << "the show restarted the interval";
    Run(29.5f);
    EXPECT_EQ(ad.ShowAds(), ZLAdsCode::None);
    Run(0.5f);
    EXPECT_EQ(ad.ShowAds(), ZLAdsCode::OK);
}

TEST_F(AdUnits, AnAutomaticIntervalTriesEveryUpdateUntilAShowSucceeds) {
    ZLInterstitialUnit ad("interstitial");
    ad.Create();
    ad.Init(true, 30);
    plugin.ready["interstitial"] = true;
    EXPECT_EQ(ad.ShowAds(), ZLAdsCode::None) << "manual requests are ignored";
    plugin.ready["interstitial"] = false;
    // The clock fills while the plugin is not ready, and Take then drops any try made on reaching
    // 30 s.
    Run(30);
    Take();
    // Run moves in updates of 0.5 s, so 1.5 s gives three tries.
    Run(1.5f);
    EXPECT_EQ(Count("AdsIsReady interstitial"), 3) << "one try per update once the clock is full";
    plugin.ready["interstitial"] = true;
    Run(0.5f);
    EXPECT_EQ(Count("ShowAds interstitial"), 1);
    // The show came in the single update before this, so 29 s is still too early and one more
    // second completes the 30.
    Run(29);
    EXPECT_EQ(Count("ShowAds interstitial"), 1) << "the clock restarted at the show";
    Run(1);
    EXPECT_EQ(Count("ShowAds interstitial"), 2);
}

TEST_F(AdUnits, FullScreenUnitsLoadTheNextOneWhenClosed) {
    ZLInterstitialUnit ad("interstitial");
    ad.Create();
    ZLRewardedvideoUnit video("rewardedvideo");
    video.Create();
    Take();
    // No time passes before the check, so each unit must ask for its next advert within onAdClosed
    // itself. The video does so even though no reward was given.
    ad.onAdClosed();
    video.onAdClosed();
    EXPECT_EQ(Take(), (Calls{"LoadAds interstitial", "LoadAds rewardedvideo"}));
}

}  // namespace
