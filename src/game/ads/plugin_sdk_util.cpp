/*
 * Starts the SDK services in a fixed order: key, system object, other SDKs, analytics and, from a
 * coroutine, the adverts. Each service reads its own configuration through ReadConfig, so a
 * missing one leaves the others running.
 */
#include "game/ads/plugin_sdk_util.h"

#include <memory>

#include "engine/log.h"
#include "engine/resources.h"
#include "game/ads/ads_adapter.h"
#include "game/ads/analysis_adapter.h"
#include "game/ads/analytics.h"
#include "game/plugin/plugin_sdk_android.h"
#include "game/plugin/plugin_sdk_mgr.h"
#include "game/screen/screen_manager.h"

void EXPluginSDKUtil::Init(const std::string& key) {
    // Stored first, since ReadConfig deciphers with it, also in the later coroutine.
    m_Key.assign(key.begin(), key.end());
    ZLPluginSDKMgr::Init(std::make_unique<ZLPluginSDKAndroid>());
    _initOtherSDKCfg();
    _initAnalytics();
}

std::optional<std::string> EXPluginSDKUtil::ReadConfig(const char* name) {
    auto asset = engine::Resources::Load(name);
    if (!asset) return std::nullopt;
    auto text = Zell::ZLEncrypt::DecryptToString(asset->bytes, m_Key);
    if (!text) engine::Debug::LogError("ads", std::string("the SDK configuration \"") + name + "\" does not decipher under the SDK key; that service stays off");
    return text;
}

void EXPluginSDKUtil::_initOtherSDKCfg() {
    if (auto cfg = ReadConfig("ZLOtherSDKCfg")) ZLPluginSDKMgr::InitOtherSDK(*cfg);
}

void EXPluginSDKUtil::_initAnalytics() {
    auto cfg = ReadConfig("ZLAnalyticsCfg");
    if (!cfg) return;
    ZLPluginSDKMgr::InitAnalysis(*cfg);
    // Reached only with a readable configuration; otherwise EXAnalysis gets no adapter here.
    EXAnalysis::Init(std::make_unique<EXAnalysisAdpater>());
}

engine::Coroutine EXPluginSDKUtil::delayInitADS() {
    co_yield engine::WaitForSeconds{0.1f};
    auto cfg = ReadConfig("ZLADSCfg");
    if (!cfg) co_return;
    float uiScale = 1;
    if (ScreenMgr* screen = ScreenMgr::Instance())
        uiScale = screen->UIScale();
    else
        engine::Debug::LogWarning("ads", "the ads start without a ScreenMgr: the scale factor is 1");
    auto adapter = std::make_unique<ZLAdsToEXAdsAdpater>();
    // The adapter takes the inverse of the UI scale: 1.25 gives 0.8. A scale of 0 or less gives 1,
    // which avoids dividing by zero.
    adapter->Init(*cfg, uiScale > 0 ? 1.0f / uiScale : 1.0f, false);
    // Installed last, because HasAdapter turning true releases ZlSdk's waiting banner, which needs
    // an initialised adapter.
    EXADSManager::Init(std::move(adapter));
}
