/*
 * Forwards each call to the one installed adapter and keeps no events for later: those sent before
 * Init are lost.
 */
#include "game/ads/analytics.h"

// Installing a second adapter destroys the first, so no pointer to it may be kept.
void EXAnalysis::Init(std::unique_ptr<IAnalysisAdapter> adapter) { m_AnalysisAdapter = std::move(adapter); }

void EXAnalysis::CustomEvent(const std::string& eventID, const AnalysisParameters* parameters) {
    if (m_AnalysisAdapter) m_AnalysisAdapter->CustomEvent(eventID, parameters);
}

void EXAnalysis::onBegin(const std::string& missionID) {
    if (m_AnalysisAdapter) m_AnalysisAdapter->onBegin(missionID);
}

void EXAnalysis::onCompleted(const std::string& missionID) {
    if (m_AnalysisAdapter) m_AnalysisAdapter->onCompleted(missionID);
}

void EXAnalysis::onFaild(const std::string& missionID, const std::string& cause) {
    if (m_AnalysisAdapter) m_AnalysisAdapter->onFaild(missionID, cause);
}
