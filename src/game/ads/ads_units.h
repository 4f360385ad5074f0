// Ad units: the game's side of one advertisement placement each, named by its ad id. A unit
// creates and loads its placement through the bridge's ad plug-in, answers show requests with a
// ZLAdsCode, reloads every 45 s after a failed load (on the scheduler), and turns the plug-in's
// callbacks (already moved to the main thread by the ad manager) into game events: a finished
// rewarded video raises "RewardedVideoOverADS" with true only for the reward type "complete".
#pragma once

#include <string>

#include "game/ads/ads_code.h"

class ZLADSPlugin;

class ZLAdsUnit {
public:
    ZLAdsUnit(std::string adsID, bool isRewardedvideo);
    virtual ~ZLAdsUnit();
    ZLAdsUnit(const ZLAdsUnit&) = delete;
    ZLAdsUnit& operator=(const ZLAdsUnit&) = delete;

    // Takes the bridge's ad plug-in and creates the placement.
    void Create();
    void Load();
    bool IsRewardedVideoAds() const { return m_IsRewardedVideoAds; }
    const std::string& AdsID() const { return m_AdsID; }

    virtual ZLAdsCode ShowAds() { return ZLAdsCode::None; }
    virtual void HideAds();
    virtual bool AdsIsReady();
    virtual void ForceUpdatePosition(int x, int y);
    virtual void Destory();
    virtual bool IsPermission();
    virtual void onAdLoaded();
    virtual void onAdFailedToLoad();
    virtual void onAdOpened() {}
    virtual void onAdClosed() {}
    virtual void onAdLeftApplication() {}
    virtual void onAdStarted() {}
    virtual void onAdRewarded(const std::string& type) {}
    virtual void onAdCompleted() {}

protected:
    bool IsFailed() const { return m_IsFailed; }
    // The plug-in, or null with an error naming the unit and the call.
    ZLADSPlugin* Plugin(const char* call) const;

    std::string m_AdsID;
    bool m_IsRewardedVideoAds;
    ZLADSPlugin* m_ZLADSPlugin = nullptr;  // not owned; lives as long as the bridge's system
    float m_ReLoadTime = 45;  // seconds between reloads after a failed load
    bool m_IsFailed = false;

private:
    void _timerLoadAds(float dlt);
};

// The banner and the rectangle placement.
// The bottom banner ("banner...", not the rectangle) tells the screen's banner space whether it is
// on screen: shown by the game and loaded, until hidden, failed or destroyed.
class ZLBannerUnit : public ZLAdsUnit {
public:
    explicit ZLBannerUnit(std::string adsID);
    ~ZLBannerUnit() override;
    // Shows whatever the plug-in has; readiness and permission are not asked.
    ZLAdsCode ShowAds() override;
    void HideAds() override;
    void Destory() override;
    void onAdLoaded() override;
    void onAdFailedToLoad() override;

private:
    void TellBannerSpace();
    bool m_IsBottomBanner;
    bool m_Requested = false;  // shown by the game and not hidden since
    bool m_Loaded = false;     // the plug-in has an advert to show
};

class ZLInterstitialUnit : public ZLAdsUnit {
public:
    explicit ZLInterstitialUnit(std::string adsID) : ZLAdsUnit(std::move(adsID), false) {}
    // `time`: the least interval between interstitials (0 or less: none); `autoShow`: show by
    // itself whenever the interval has run out.
    void Init(bool autoShow, float time);

    ZLAdsCode ShowAds() override;
    void onAdClosed() override;
    void onAdOpened() override;

private:
    void _interstitialTime(float dlt);
    ZLAdsCode _showInterstitial();

    bool m_TimeFullAuto = false;
    float m_FullTime = 0;
    bool m_Timing = false;
    float m_CurTime = 0;
    bool m_TimeFull = false;
};

class ZLRewardedvideoUnit : public ZLAdsUnit {
public:
    explicit ZLRewardedvideoUnit(std::string adsID) : ZLAdsUnit(std::move(adsID), true) {}

    ZLAdsCode ShowAds() override;
    void onAdClosed() override;
    void onAdStarted() override;
    void onAdRewarded(const std::string& type) override;

private:
    void _rewardedVideoOver(bool isOK);
};
