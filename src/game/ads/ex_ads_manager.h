// The game's ads façade: the four ad ids and every ad request, forwarded to an exchangeable
// adapter. Until the SDK start-up installs one, requests do nothing and queries answer false or
// 0 (ZLAdsCode::None).
#pragma once

#include <memory>
#include <string>

#include "engine/math.h"

namespace engine {
class Camera;
}

class IADSAdapter {
public:
    virtual ~IADSAdapter() = default;
    virtual void ShowBanner(const std::string& adsID) = 0;
    virtual void ShowBanner(const std::string& adsID, engine::Vector2 pos, const engine::Camera* camera) = 0;
    virtual void HideBanner(const std::string& adsID) = 0;
    virtual void ForceUpdatePosition(const std::string& adsID, int x, int y) = 0;
    virtual void PreLoadInterstitial() = 0;
    virtual void PreLoadRewardedVideo() = 0;
    // ZLAdsCode numbers.
    virtual int ShowInterstitial() = 0;
    virtual int ShowRewardedVideo() = 0;
    virtual bool AdsIsPermission(const std::string& adsID) = 0;
    virtual bool AdsIsReady(const std::string& adsID) = 0;
};

class EXADSManager {
public:
    static inline const std::string RewardedVideoOver_ADS = "RewardedVideoOverADS";
    // The plug-in's names of the placements; "-zh" is appended to each for Chinese ads.
    static inline std::string BannerAdsID = "banner";
    static inline std::string RectAdsID = "rect";
    static inline std::string InterstitialAdsID = "interstitial";
    static inline std::string RewardedvideoAdsID = "rewardedvideo";

    // Installs the adapter (owned from here on); null removes it.
    static void Init(std::unique_ptr<IADSAdapter> adapter);
    static bool HasAdapter() { return m_ADSAdapter != nullptr; }
    static void ShowBanner(const std::string& adsID);
    static void ShowBanner(const std::string& adsID, engine::Vector2 pos, const engine::Camera* camera);
    static void HideBanner(const std::string& adsID);
    static void ForceUpdatePosition(const std::string& adsID, int x, int y);
    static bool AdsIsPermission(const std::string& adsID);
    static bool AdsIsReady(const std::string& adsID);
    static void PreLoadInterstitial();
    static void PreLoadRewardedVideo();
    static int ShowInterstitial();
    static int ShowRewardedVideo();

    // No adapter and the ids as at start: the state of a new process (tests).
    static void Reset();

private:
    static inline std::unique_ptr<IADSAdapter> m_ADSAdapter;
};
