/*
 * Guards each request with a test for the adapter, so game code can call at any time during
 * start-up. Requests made before Init are not queued; a caller that still wants its banner has to
 * ask again, as ZlSdk does once HasAdapter turns true.
 */
#include "game/ads/ex_ads_manager.h"

void EXADSManager::Init(std::unique_ptr<IADSAdapter> adapter) { m_ADSAdapter = std::move(adapter); }

void EXADSManager::ShowBanner(const std::string& adsID) {
    if (m_ADSAdapter) m_ADSAdapter->ShowBanner(adsID);
}
void EXADSManager::ShowBanner(const std::string& adsID, engine::Vector2 pos, const engine::Camera* camera) {
    if (m_ADSAdapter) m_ADSAdapter->ShowBanner(adsID, pos, camera);
}
void EXADSManager::HideBanner(const std::string& adsID) {
    if (m_ADSAdapter) m_ADSAdapter->HideBanner(adsID);
}
void EXADSManager::ForceUpdatePosition(const std::string& adsID, int x, int y) {
    if (m_ADSAdapter) m_ADSAdapter->ForceUpdatePosition(adsID, x, y);
}
// False also means that there is no adapter yet, which AdsUtils shows to the player as missing
// permission.
bool EXADSManager::AdsIsPermission(const std::string& adsID) { return m_ADSAdapter && m_ADSAdapter->AdsIsPermission(adsID); }
bool EXADSManager::AdsIsReady(const std::string& adsID) { return m_ADSAdapter && m_ADSAdapter->AdsIsReady(adsID); }
void EXADSManager::PreLoadInterstitial() {
    if (m_ADSAdapter) m_ADSAdapter->PreLoadInterstitial();
}
void EXADSManager::PreLoadRewardedVideo() {
    if (m_ADSAdapter) m_ADSAdapter->PreLoadRewardedVideo();
}
int EXADSManager::ShowInterstitial() { return m_ADSAdapter ? m_ADSAdapter->ShowInterstitial() : 0; }
int EXADSManager::ShowRewardedVideo() { return m_ADSAdapter ? m_ADSAdapter->ShowRewardedVideo() : 0; }

// The ids are writable statics, so a changed one, such as "banner-zh", would otherwise carry over
// into the next start.
void EXADSManager::Reset() {
    m_ADSAdapter.reset();
    BannerAdsID = "banner";
    RectAdsID = "rect";
    InterstitialAdsID = "interstitial";
    RewardedvideoAdsID = "rewardedvideo";
}
