/*
 * Keeps one platform system behind static calls and hands each call to it, testing the pointer
 * every time. Init has to run first, since a call made earlier is dropped and not repeated once a
 * system arrives.
 */
#include "game/plugin/plugin_sdk_mgr.h"

#include "engine/log.h"

void ZLPluginSDKMgr::Init(std::unique_ptr<ZLSystem> system) {
    if (!system) {
        engine::Debug::LogError("System is Null");
        return;
    }
    // Assigning over an earlier system destroys it; a null argument has already returned, so it
    // leaves an earlier one in place.
    m_System = std::move(system);
}

void ZLPluginSDKMgr::InitADS(const std::string& adsCfg, float scaleFactor) {
    if (m_System) m_System->InitADS(adsCfg, scaleFactor);
}
void ZLPluginSDKMgr::InitAnalysis(const std::string& analysisCfg) {
    if (m_System) m_System->InitAnalysis(analysisCfg);
}
void ZLPluginSDKMgr::InitOtherSDK(const std::string& otherSDKCfg) {
    if (m_System) m_System->InitOtherSDK(otherSDKCfg);
}
void ZLPluginSDKMgr::ExiteGame() {
    if (m_System) m_System->ExiteGame();
}
void ZLPluginSDKMgr::SetAppPauseOnBackground(bool pause) {
    if (m_System) m_System->SetAppPauseOnBackground(pause);
}
void ZLPluginSDKMgr::OpenMoreGameByAppID(const std::string& appID) {
    if (m_System) m_System->OpenMoreGameByAppID(appID);
}
std::string ZLPluginSDKMgr::ChannelName() { return m_System ? m_System->ChannelName() : std::string(); }
// Null can mean no system or a service not yet initialised, so callers test the result.
ZLADSPlugin* ZLPluginSDKMgr::ZLADSPlugin() { return m_System ? m_System->ZLADSPlugin() : nullptr; }
ZLAnalysisPlugin* ZLPluginSDKMgr::ZLAnalysisPlugin() { return m_System ? m_System->ZLAnalysisPlugin() : nullptr; }
ZLOtherSDKPlugin* ZLPluginSDKMgr::ZLOtherSDKPlugin() { return m_System ? m_System->ZLOtherSDKPlugin() : nullptr; }
