/*
 * Passes each unit's calls to the plug-in taken in Create and keeps the state around them: load
 * failed or not, banner wanted and loaded, interstitial interval run out or not. Create has to
 * come first; plug-in calls made before it log an error and are skipped. Load results drive the
 * reload timer of the base class, while the derived units add their own reactions to showing and
 * closing. Timers are bound to the unit's address, so the destructor takes them off the scheduler.
 */
#include "game/ads/ads_units.h"

#include <vector>

#include "engine/log.h"
#include "game/framework/event_bus.h"
#include "game/framework/scheduler.h"
#include "game/plugin/plugin_sdk_mgr.h"
#include "game/screen/banner_space.h"

namespace {

Zell::ZLSchedule* Scheduler(const std::string& id, const char* call) {
    Zell::ZLSchedule* s = Zell::ZLSchedule::SP();
    if (!s) engine::Debug::LogError("ads", "ad unit \"" + id + "\": no scheduler for " + call);
    return s;
}

}  // namespace

ZLAdsUnit::ZLAdsUnit(std::string adsID, bool isRewardedvideo)
    : m_AdsID(std::move(adsID)), m_IsRewardedVideoAds(isRewardedvideo) {}

ZLAdsUnit::~ZLAdsUnit() {
    if (Zell::ZLSchedule* s = Zell::ZLSchedule::SP()) s->RemoveAllSchedule(this);
}

ZLADSPlugin* ZLAdsUnit::Plugin(const char* call) const {
    if (!m_ZLADSPlugin) engine::Debug::LogError("ads", "ad unit \"" + m_AdsID + "\": no ad plug-in for " + call);
    return m_ZLADSPlugin;
}

void ZLAdsUnit::Create() {
    m_ZLADSPlugin = ZLPluginSDKMgr::ZLADSPlugin();
    if (ZLADSPlugin* p = Plugin("Create")) p->Create(m_AdsID);
}

void ZLAdsUnit::Load() {
    if (ZLADSPlugin* p = Plugin("LoadAds")) p->LoadAds(m_AdsID);
}

void ZLAdsUnit::HideAds() {
    if (ZLADSPlugin* p = Plugin("HideAds")) p->HideAds(m_AdsID);
}

bool ZLAdsUnit::AdsIsReady() {
    ZLADSPlugin* p = Plugin("AdsIsReady");
    return p && p->AdsIsReady(m_AdsID);
}

void ZLAdsUnit::ForceUpdatePosition(int x, int y) {
    if (ZLADSPlugin* p = Plugin("ForceUpdatePosition")) p->ForceUpdatePosition(m_AdsID, x, y);
}

void ZLAdsUnit::Destory() {
    if (ZLADSPlugin* p = Plugin("Destory")) p->Destory(m_AdsID);
}

bool ZLAdsUnit::IsPermission() {
    ZLADSPlugin* p = Plugin("IsPermission");
    return p && p->IsPermission(m_AdsID);
}

// A successful load ends the failed state and takes off the pending reload, which would otherwise
// ask again for an advert that is already there.
void ZLAdsUnit::onAdLoaded() {
    m_IsFailed = false;
    if (Zell::ZLSchedule* s = Scheduler(m_AdsID, "onAdLoaded")) s->RemoveSchedule({this, &ZLAdsUnit::_timerLoadAds}, this);
}

// Adding the same handler for the same target again restarts the timer at 0, so a second failure
// puts the next reload a whole interval after it.
void ZLAdsUnit::onAdFailedToLoad() {
    m_IsFailed = true;
    // With m_ReLoadTime at 45, a failure at 100 s puts the reload at about 145 s; if that one
    // fails at 147 s, the next comes at about 192 s.
    if (Zell::ZLSchedule* s = Scheduler(m_AdsID, "onAdFailedToLoad"))
        s->AddScheduleTimer({this, &ZLAdsUnit::_timerLoadAds}, this, m_ReLoadTime, false);
}

void ZLAdsUnit::_timerLoadAds(float) { Load(); }

// ---- banner ----

ZLBannerUnit::ZLBannerUnit(std::string adsID)
    : ZLAdsUnit(std::move(adsID), false), m_IsBottomBanner(m_AdsID.rfind("banner", 0) == 0) {}

ZLBannerUnit::~ZLBannerUnit() {
    m_Requested = false;
    TellBannerSpace();
}

ZLAdsCode ZLBannerUnit::ShowAds() {
    if (ZLADSPlugin* p = Plugin("ShowAds")) p->ShowAds(m_AdsID);
    // Remembered even when nothing is loaded yet: a later onAdLoaded then finds the request and
    // marks the space as shown.
    m_Requested = true;
    TellBannerSpace();
    return ZLAdsCode::None;
}

void ZLBannerUnit::HideAds() {
    ZLAdsUnit::HideAds();
    m_Requested = false;
    TellBannerSpace();
}

void ZLBannerUnit::Destory() {
    ZLAdsUnit::Destory();
    m_Requested = m_Loaded = false;
    TellBannerSpace();
}

void ZLBannerUnit::onAdLoaded() {
    ZLAdsUnit::onAdLoaded();
    m_Loaded = true;
    TellBannerSpace();
}

void ZLBannerUnit::onAdFailedToLoad() {
    ZLAdsUnit::onAdFailedToLoad();
    m_Loaded = false;
    TellBannerSpace();
}

// Has to run after each change of m_Requested or m_Loaded. An id such as "banner-zh" starts with
// "banner" and reports here; "rect" does not, so it leaves the bottom banner's state alone.
void ZLBannerUnit::TellBannerSpace() {
    if (m_IsBottomBanner) BannerSpace::SetShown(m_Requested && m_Loaded);
}

// ---- interstitial ----

void ZLInterstitialUnit::Init(bool autoShow, float time) {
    m_TimeFullAuto = autoShow;
    m_FullTime = time;
    if (time <= 0) return;
    m_Timing = true;
    if (Zell::ZLSchedule* s = Scheduler(m_AdsID, "Init"))
        s->AddScheduleEntry({this, &ZLInterstitialUnit::_interstitialTime}, this, false);
}

// In automatic mode a request gets None, as the timer does the showing. Without an interval it
// goes straight to the readiness check. With one of 30 s, a request at 20 s gets None, and one
// after 30 s may show.
ZLAdsCode ZLInterstitialUnit::ShowAds() {
    if (m_TimeFullAuto) return ZLAdsCode::None;
    if (m_FullTime <= 0) return _showInterstitial();
    if (!m_TimeFull) return ZLAdsCode::None;
    ZLAdsCode code = _showInterstitial();
    // Only a shown advert starts the next interval; after NoReady m_TimeFull stays set, so the
    // next request can try again at once.
    if (code == ZLAdsCode::OK) {
        m_TimeFull = false;
        m_Timing = true;
    }
    return code;
}

ZLAdsCode ZLInterstitialUnit::_showInterstitial() {
    if (!AdsIsReady()) return ZLAdsCode::NoReady;
    if (ZLADSPlugin* p = Plugin("ShowAds")) p->ShowAds(m_AdsID);
    return ZLAdsCode::OK;
}

void ZLInterstitialUnit::_interstitialTime(float dlt) {
    if (!m_Timing) return;
    m_CurTime += dlt;
    if (m_CurTime < m_FullTime) return;
    // On request-driven units the clock stops here, so time spent waiting for the game's request
    // does not count towards the following interval.
    if (!m_TimeFullAuto) {
        m_TimeFull = true;
        m_Timing = false;
        m_CurTime = 0;
        return;
    }
    // Returning with m_CurTime still past the interval makes the next tick try again, until an
    // advert is shown. After a failed load no try is made until onAdLoaded clears the flag.
    if (IsFailed() || _showInterstitial() != ZLAdsCode::OK) return;
    m_CurTime = 0;
}

void ZLInterstitialUnit::onAdOpened() { ZLPluginSDKMgr::SetAppPauseOnBackground(true); }

// Takes back the pause setting made in onAdOpened, then loads the advert for the next showing.
void ZLInterstitialUnit::onAdClosed() {
    ZLPluginSDKMgr::SetAppPauseOnBackground(false);
    Load();
}

// ---- rewarded video ----

ZLAdsCode ZLRewardedvideoUnit::ShowAds() {
    // Permission is asked first, so a placement lacking both answers NoPermission.
    if (!IsPermission()) return ZLAdsCode::NoPermission;
    if (!AdsIsReady()) return ZLAdsCode::NoReady;
    if (ZLADSPlugin* p = Plugin("ShowAds")) p->ShowAds(m_AdsID);
    return ZLAdsCode::OK;
}

void ZLRewardedvideoUnit::onAdStarted() { ZLPluginSDKMgr::SetAppPauseOnBackground(true); }

void ZLRewardedvideoUnit::onAdClosed() {
    ZLPluginSDKMgr::SetAppPauseOnBackground(false);
    Load();
}

void ZLRewardedvideoUnit::onAdRewarded(const std::string& type) { _rewardedVideoOver(type == "complete"); }

void ZLRewardedvideoUnit::_rewardedVideoOver(bool isOK) {
    Zell::ZLEventManager* bus = Zell::ZLEventManager::SP();
    if (!bus) {
        engine::Debug::LogError("ads", "ad unit \"" + m_AdsID + "\": no event bus for RewardedVideoOverADS");
        return;
    }
    // The argument has to stay a bool: ZlSdk::OnCallback reads it with any_cast<bool>, which gives
    // null for another type.
    bus->ExecuteEvent("RewardedVideoOverADS", {isOK});
}
