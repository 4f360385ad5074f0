/*
 * Owns the ad units by id, passes show, hide and query requests to them, and brings the plug-in's
 * callbacks back to them. Requests go straight to the unit; callbacks go through the engine's
 * main-thread queue first. Init must run before requests can find a unit. Once the Remove_ADS
 * event arrives, the units other than rewarded video are destroyed and a later Init leaves them
 * out.
 */
#include "game/ads/ads_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "game/plugin/plugin_sdk_android.h"
#include "game/plugin/plugin_sdk_mgr.h"

ZLAdsManager& ZLAdsManager::SP() {
    if (!_instance) _instance.reset(new ZLAdsManager());
    return *_instance;
}

// The plug-in's listener is cleared before the manager is destroyed, or it would be left pointing
// at a dead object. It is cleared only while it is still this instance.
void ZLAdsManager::Reset() {
    if (_instance && ZLPluginSDKMgr::ADSListener() == _instance.get()) ZLPluginSDKMgr::SetADSListener(nullptr);
    _instance.reset();
}

ZLAdsManager::ZLAdsManager() {
    if (Zell::ZLEventManager* bus = Zell::ZLEventManager::SP())
        bus->AddEvent(Remove_ADS, {this, &ZLAdsManager::_onRemoveADS}, this);
    else
        engine::Debug::LogError("ads", "ZLAdsManager: no event bus to listen for RemoveADS");
}

ZLAdsManager::~ZLAdsManager() {
    // Handlers were added with this object as their owner, so this one call removes them and the
    // bus cannot call a destroyed manager.
    if (Zell::ZLEventManager* bus = Zell::ZLEventManager::SP()) bus->RemoveAllEvent(this);
}

// The plug-in is initialised and the listener set before any unit is created or loaded, so the
// first load results already have somewhere to go. Units that are left out are destroyed along
// with the list.
void ZLAdsManager::Init(std::vector<std::unique_ptr<ZLAdsUnit>> list, const std::string& adsConfig, float scaleFactor) {
    ZLPluginSDKMgr::InitADS(adsConfig, scaleFactor);
    // The engine's main-thread queue exists as long as the engine does; nothing to set up here.
    ZLPluginSDKMgr::SetADSListener(this);
    for (auto& unit : list) {
        if (!unit || (!unit->IsRewardedVideoAds() && m_removeAds)) continue;
        const std::string id = unit->AdsID();
        // The first unit with an id is kept, whether it came from this list or an earlier Init;
        // the later one is never created or loaded.
        if (m_ADSUnits.count(id)) {
            engine::Debug::LogError("ads", "ZLAdsManager.Init: a second ad unit with the id \"" + id + "\"; it is left out");
            continue;
        }
        unit->Create();
        unit->Load();
        m_ADSUnits[id] = std::move(unit);
    }
}

// Also remembers the result in m_ZLAdsUnit, a plain pointer that owns nothing and becomes null
// when the id is unknown.
ZLAdsUnit* ZLAdsManager::Find(const std::string& adsID) {
    auto it = m_ADSUnits.find(adsID);
    m_ZLAdsUnit = it == m_ADSUnits.end() ? nullptr : it->second.get();
    return m_ZLAdsUnit;
}

ZLAdsCode ZLAdsManager::ShowAds(const std::string& adsID) {
    ZLAdsUnit* unit = Find(adsID);
    return unit ? unit->ShowAds() : ZLAdsCode::Null;
}

ZLAdsCode ZLAdsManager::ShowAds(const std::string& adsID, engine::Vector2 pos, const engine::Camera* camera) {
    ZLAdsUnit* unit = Find(adsID);
    if (!unit) return ZLAdsCode::Null;
    auto [x, y] = ZLPluginSDKUtils::GetCustomBannerPosition(pos, camera);
    ZLAdsCode code = unit->ShowAds();
    // The position is applied after the show request and whatever its code was; the caller gets
    // the code of the show.
    unit->ForceUpdatePosition(x, y);
    return code;
}

void ZLAdsManager::HideAds(const std::string& adsID) {
    if (ZLAdsUnit* unit = Find(adsID)) unit->HideAds();
}

bool ZLAdsManager::AdsIsReady(const std::string& adsID) {
    ZLAdsUnit* unit = Find(adsID);
    return unit && unit->AdsIsReady();
}

bool ZLAdsManager::AdsIsPermission(const std::string& adsID) {
    ZLAdsUnit* unit = Find(adsID);
    return unit && unit->IsPermission();
}

void ZLAdsManager::ForceUpdatePosition(const std::string& adsID, int x, int y) {
    if (ZLAdsUnit* unit = Find(adsID)) unit->ForceUpdatePosition(x, y);
}

// The unit is looked up only when the queue runs, so a unit dropped in between is not touched.
template <class F>
void ZLAdsManager::Deliver(const std::string& adsID, F call) {
    // Without a running engine there is no queue, and the callback is dropped.
    if (!engine::Engine::HasCurrent()) return;
    // A weak pointer lets Reset destroy the manager while calls are still queued; those then do
    // nothing. Locking it keeps the manager alive until the unit's handler returns.
    std::weak_ptr<ZLAdsManager> self = _instance;
    // The id and the call are captured by copy, because the callback's own arguments may be gone
    // when the queue runs.
    engine::Engine::Current().mainThreadQueue().Enqueue([self, adsID, call] {
        auto manager = self.lock();
        if (!manager) return;
        auto it = manager->m_ADSUnits.find(adsID);
        if (it != manager->m_ADSUnits.end()) call(*it->second);
    });
}

void ZLAdsManager::onAdLoaded(const std::string& adsID) {
    Deliver(adsID, [](ZLAdsUnit& u) { u.onAdLoaded(); });
}
// The plug-in's error text is not passed on; the unit learns only that loading failed.
void ZLAdsManager::onAdFailedToLoad(const std::string& adsID, const std::string&) {
    Deliver(adsID, [](ZLAdsUnit& u) { u.onAdFailedToLoad(); });
}
void ZLAdsManager::onAdStarted(const std::string& adsID) {
    Deliver(adsID, [](ZLAdsUnit& u) { u.onAdStarted(); });
}
void ZLAdsManager::onAdOpened(const std::string& adsID) {
    Deliver(adsID, [](ZLAdsUnit& u) { u.onAdOpened(); });
}
void ZLAdsManager::onAdClosed(const std::string& adsID) {
    Deliver(adsID, [](ZLAdsUnit& u) { u.onAdClosed(); });
}
void ZLAdsManager::onAdLeftApplication(const std::string& adsID) {
    Deliver(adsID, [](ZLAdsUnit& u) { u.onAdLeftApplication(); });
}
// The reward's type is copied into the queued call, while its amount is ignored.
void ZLAdsManager::onAdRewarded(const std::string& adsID, const std::string& type, float) {
    Deliver(adsID, [type](ZLAdsUnit& u) { u.onAdRewarded(type); });
}
void ZLAdsManager::onAdCompleted(const std::string& adsID) {
    Deliver(adsID, [](ZLAdsUnit& u) { u.onAdCompleted(); });
}

void ZLAdsManager::_onRemoveADS(const std::string&, const Zell::ZLEventArgs&) {
    // Set first and kept, so that units offered to a later Init are filtered as well.
    m_removeAds = true;
    // The ids are collected first because erasing from the map inside the loop over it would
    // invalidate the loop's iterator.
    std::vector<std::string> drop;
    for (auto& [id, unit] : m_ADSUnits)
        if (!unit->IsRewardedVideoAds()) drop.push_back(id);
    for (auto& id : drop) {
        // The unit is told to shut down while it still exists; erasing the entry then frees it.
        m_ADSUnits[id]->Destory();
        m_ADSUnits.erase(id);
    }
    // The last unit found may be one of those just freed, so the remembered pointer is cleared.
    m_ZLAdsUnit = nullptr;
}
