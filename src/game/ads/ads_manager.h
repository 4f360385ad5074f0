// The ad manager: owns the ad units by ad id, initialises the bridge's ad side, listens to the
// plug-in's callbacks and routes each to the unit of its id on the main thread. On the event
// "RemoveADS" it drops every unit but the rewarded video.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/ads/ads_code.h"
#include "game/ads/ads_units.h"
#include "game/framework/event_bus.h"
#include "game/plugin/zl_system.h"

namespace engine {
class Camera;
}

class ZLAdsManager : public IZLADSListener {
public:
    static inline const std::string Remove_ADS = "RemoveADS";
    static inline const std::string RewardedVideoOver_ADS = "RewardedVideoOverADS";

    // The one manager, made on first access; it registers for "RemoveADS" on the event bus, which
    // must exist by then.
    static ZLAdsManager& SP();
    // Forgets the manager: the state of a new process (tests).
    static void Reset();

    ~ZLAdsManager() override;

    // Initialises the ad side with the configuration, becomes the listener, then creates, loads
    // and keeps the units in list order (only the rewarded video after "RemoveADS").
    void Init(std::vector<std::unique_ptr<ZLAdsUnit>> list, const std::string& adsConfig, float scaleFactor);

    ZLAdsCode ShowAds(const std::string& adsID);
    // Shows a banner placement, then moves it to the screen position of `pos` as `camera` sees it
    // (a screen point when there is no camera).
    ZLAdsCode ShowAds(const std::string& adsID, engine::Vector2 pos, const engine::Camera* camera);
    void HideAds(const std::string& adsID);
    bool AdsIsReady(const std::string& adsID);
    bool AdsIsPermission(const std::string& adsID);
    void ForceUpdatePosition(const std::string& adsID, int x, int y);

    // Listener: called on the plug-in's thread; each is queued to the main thread.
    void onAdLoaded(const std::string& adsID) override;
    void onAdFailedToLoad(const std::string& adsID, const std::string& errorReason) override;
    void onAdStarted(const std::string& adsID) override;
    void onAdOpened(const std::string& adsID) override;
    void onAdClosed(const std::string& adsID) override;
    void onAdLeftApplication(const std::string& adsID) override;
    void onAdRewarded(const std::string& adsID, const std::string& type, float amount) override;
    void onAdCompleted(const std::string& adsID) override;

private:
    ZLAdsManager();
    // The unit of an id, kept in m_ZLAdsUnit; null when there is none.
    ZLAdsUnit* Find(const std::string& adsID);
    void _onRemoveADS(const std::string& tag, const Zell::ZLEventArgs& args);
    // Runs `call` on the unit of `adsID` on the main thread, in a later frame.
    template <class F>
    void Deliver(const std::string& adsID, F call);

    static inline std::shared_ptr<ZLAdsManager> _instance;
    std::map<std::string, std::unique_ptr<ZLAdsUnit>> m_ADSUnits;
    bool m_removeAds = false;
    ZLAdsUnit* m_ZLAdsUnit = nullptr;  // the unit found by the last look-up
};
