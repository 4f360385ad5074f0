// The ads adapter of the game: builds the four ad units (banner, rectangle, interstitial,
// rewarded video) and hands them to the ad manager; forwards the façade's requests to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ads/ads_units.h"
#include "game/ads/ex_ads_manager.h"

class ZLAdsToEXAdsAdpater : public IADSAdapter {
public:
    // Once only: builds the units (with "-zh" ids when `isZhAds` on a "zh-cn" device) and
    // initialises the ad manager with them.
    void Init(const std::string& adsConfig, float scaleFactor, bool isZhAds);

    void ShowBanner(const std::string& adsID) override;
    void ShowBanner(const std::string& adsID, engine::Vector2 pos, const engine::Camera* camera) override;
    void HideBanner(const std::string& adsID) override;
    void ForceUpdatePosition(const std::string& adsID, int x, int y) override;
    // The units reload by themselves.
    void PreLoadInterstitial() override {}
    void PreLoadRewardedVideo() override {}
    int ShowInterstitial() override;
    int ShowRewardedVideo() override;
    bool AdsIsPermission(const std::string& adsID) override;
    bool AdsIsReady(const std::string& adsID) override;

private:
    std::vector<std::unique_ptr<ZLAdsUnit>> createZLAdsUnit(bool isZhAds);
    std::unique_ptr<ZLAdsUnit> createBanner();
    std::unique_ptr<ZLAdsUnit> createRect();
    std::unique_ptr<ZLAdsUnit> createInterstitial();
    std::unique_ptr<ZLAdsUnit> createRewardedvideo();

    bool m_Init = false;
};
