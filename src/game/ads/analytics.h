// The game's analytics façade: named custom events and mission begin, completion and failure,
// forwarded to an exchangeable adapter. Until the SDK start-up installs one, every call is
// dropped, so the game runs the same with analytics off.
#pragma once

#include <memory>
#include <string>

#include "game/plugin/zl_system.h"  // AnalysisParameters

class IAnalysisAdapter {
public:
    virtual ~IAnalysisAdapter() = default;
    // `parameters` may be absent (null).
    virtual void CustomEvent(const std::string& eventID, const AnalysisParameters* parameters) = 0;
    virtual void onBegin(const std::string& missionID) = 0;
    virtual void onCompleted(const std::string& missionID) = 0;
    virtual void onFaild(const std::string& missionID, const std::string& cause) = 0;
};

class EXAnalysis {
public:
    // Installs the adapter (the façade owns it for the rest of the process); null removes it.
    static void Init(std::unique_ptr<IAnalysisAdapter> adapter);
    static void CustomEvent(const std::string& eventID, const AnalysisParameters* parameters = nullptr);
    static void onBegin(const std::string& missionID);
    static void onCompleted(const std::string& missionID);
    static void onFaild(const std::string& missionID, const std::string& cause);

private:
    static inline std::unique_ptr<IAnalysisAdapter> m_AnalysisAdapter;
};
