/*
 * Looks up the analytics plug-in for each event and forwards the event unchanged; without a
 * plug-in the event is logged as an error and dropped.
 */
#include "game/ads/analysis_adapter.h"

#include "engine/log.h"
#include "game/plugin/plugin_sdk_mgr.h"

namespace {

// The plug-in exists whenever the adapter is installed; a missing one is a start-up fault.
ZLAnalysisPlugin* Plugin(const char* operation) {
    // Asked for on each call and not stored, so the adapter holds no pointer that could outlive
    // the plug-in.
    ZLAnalysisPlugin* p = ZLPluginSDKMgr::ZLAnalysisPlugin();
    if (!p) engine::Debug::LogError("ads", std::string("EXAnalysisAdpater.") + operation + ": there is no analytics plug-in");
    return p;
}

}  // namespace

void EXAnalysisAdpater::CustomEvent(const std::string& eventID, const AnalysisParameters* parameters) {
    // A null `parameters` is passed on as it is.
    if (auto* p = Plugin("CustomEvent")) p->CustomEvent(eventID, parameters);
}
void EXAnalysisAdpater::onBegin(const std::string& missionID) {
    if (auto* p = Plugin("onBegin")) p->onBegin(missionID);
}
void EXAnalysisAdpater::onCompleted(const std::string& missionID) {
    if (auto* p = Plugin("onCompleted")) p->onCompleted(missionID);
}
void EXAnalysisAdpater::onFaild(const std::string& missionID, const std::string& cause) {
    if (auto* p = Plugin("onFaild")) p->onFaild(missionID, cause);
}
