// The analytics adapter of the game: passes every event to the analytics plug-in of the
// platform bridge (ZLPluginSDKMgr::ZLAnalysisPlugin), which sends it to the Java plug-in.
#pragma once

#include "game/ads/analytics.h"

class EXAnalysisAdpater : public IAnalysisAdapter {
public:
    void CustomEvent(const std::string& eventID, const AnalysisParameters* parameters) override;
    void onBegin(const std::string& missionID) override;
    void onCompleted(const std::string& missionID) override;
    void onFaild(const std::string& missionID, const std::string& cause) override;
};
