/*
 * Stands between the game's ad façade and ZLAdsManager. Init builds the four units from the ids
 * held in EXADSManager and gives them to the manager, which owns them from then on. Until Init has
 * run, requests do not reach the manager: shows of full-screen ads answer Error, queries answer
 * false and banner calls do nothing.
 */
#include "game/ads/ads_adapter.h"

#include "game/ads/ads_manager.h"
#include "game/ads/ads_utils.h"

// A second call returns at once, even with other arguments. This also keeps the id suffix in
// createZLAdsUnit from being added twice.
void ZLAdsToEXAdsAdpater::Init(const std::string& adsConfig, float scaleFactor, bool isZhAds) {
    if (m_Init) return;
    ZLAdsManager::SP().Init(createZLAdsUnit(isZhAds), adsConfig, scaleFactor);
    m_Init = true;
}

std::vector<std::unique_ptr<ZLAdsUnit>> ZLAdsToEXAdsAdpater::createZLAdsUnit(bool isZhAds) {
    // The shared ids are changed in place, before the units are built from them, so an id "a"
    // becomes "a-zh" for the units and for the later show calls alike. A copy of an id taken
    // before Init would no longer match.
    if (isZhAds && EXHelpUtils::SystemLanguage() == "zh-cn") {
        for (std::string* id : {&EXADSManager::BannerAdsID, &EXADSManager::RectAdsID, &EXADSManager::InterstitialAdsID,
                                &EXADSManager::RewardedvideoAdsID})
            *id += "-zh";
    }
    std::vector<std::unique_ptr<ZLAdsUnit>> units;
    units.reserve(4);
    units.push_back(createBanner());
    units.push_back(createRect());
    units.push_back(createInterstitial());
    units.push_back(createRewardedvideo());
    return units;
}

std::unique_ptr<ZLAdsUnit> ZLAdsToEXAdsAdpater::createBanner() { return std::make_unique<ZLBannerUnit>(EXADSManager::BannerAdsID); }
// The rectangle is a banner unit too; only its id differs.
std::unique_ptr<ZLAdsUnit> ZLAdsToEXAdsAdpater::createRect() { return std::make_unique<ZLBannerUnit>(EXADSManager::RectAdsID); }

// No interval and no automatic show: an interstitial shows whenever one is ready.
std::unique_ptr<ZLAdsUnit> ZLAdsToEXAdsAdpater::createInterstitial() {
    auto unit = std::make_unique<ZLInterstitialUnit>(EXADSManager::InterstitialAdsID);
    unit->Init(false, -1);
    return unit;
}

std::unique_ptr<ZLAdsUnit> ZLAdsToEXAdsAdpater::createRewardedvideo() {
    return std::make_unique<ZLRewardedvideoUnit>(EXADSManager::RewardedvideoAdsID);
}

void ZLAdsToEXAdsAdpater::ShowBanner(const std::string& adsID) {
    if (m_Init) ZLAdsManager::SP().ShowAds(adsID);
}
void ZLAdsToEXAdsAdpater::ShowBanner(const std::string& adsID, engine::Vector2 pos, const engine::Camera* camera) {
    if (m_Init) ZLAdsManager::SP().ShowAds(adsID, pos, camera);
}
void ZLAdsToEXAdsAdpater::HideBanner(const std::string& adsID) {
    if (m_Init) ZLAdsManager::SP().HideAds(adsID);
}
void ZLAdsToEXAdsAdpater::ForceUpdatePosition(const std::string& adsID, int x, int y) {
    if (m_Init) ZLAdsManager::SP().ForceUpdatePosition(adsID, x, y);
}
// The façade deals in plain ints, so the ZLAdsCode is cast: before Init the answer is 5, Error.
int ZLAdsToEXAdsAdpater::ShowInterstitial() {
    return static_cast<int>(m_Init ? ZLAdsManager::SP().ShowAds(EXADSManager::InterstitialAdsID) : ZLAdsCode::Error);
}
int ZLAdsToEXAdsAdpater::ShowRewardedVideo() {
    return static_cast<int>(m_Init ? ZLAdsManager::SP().ShowAds(EXADSManager::RewardedvideoAdsID) : ZLAdsCode::Error);
}
bool ZLAdsToEXAdsAdpater::AdsIsPermission(const std::string& adsID) {
    return m_Init && ZLAdsManager::SP().AdsIsPermission(adsID);
}
bool ZLAdsToEXAdsAdpater::AdsIsReady(const std::string& adsID) { return m_Init && ZLAdsManager::SP().AdsIsReady(adsID); }
