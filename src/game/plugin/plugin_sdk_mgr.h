// The plug-in SDK's static entry point: the installed system object and the ad listener. Every
// operation forwards to the system; without one nothing happens (ChannelName answers "").
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "game/plugin/zl_system.h"

class ZLPluginSDKMgr {
public:
    // Installs the system object (owned from here on); a null one logs "System is Null" and
    // leaves the manager without a system.
    static void Init(std::unique_ptr<ZLSystem> system);
    static void InitADS(const std::string& adsCfg, float scaleFactor);
    static void InitAnalysis(const std::string& analysisCfg);
    static void InitOtherSDK(const std::string& otherSDKCfg);
    static void ExiteGame();
    static void SetAppPauseOnBackground(bool pause);
    static void OpenMoreGameByAppID(const std::string& appID);
    static std::string ChannelName();
    // The listener of the ad callbacks (not owned; it lives for the process). Read from any thread.
    static IZLADSListener* ADSListener() { return m_ADSListener.load(); }
    static void SetADSListener(IZLADSListener* listener) { m_ADSListener.store(listener); }
    static ::ZLADSPlugin* ZLADSPlugin();
    static ::ZLAnalysisPlugin* ZLAnalysisPlugin();
    static ::ZLOtherSDKPlugin* ZLOtherSDKPlugin();

    // Removes the system (tests start each case without one).
    static void Reset() { m_System.reset(); }

private:
    static inline std::unique_ptr<ZLSystem> m_System;
    static inline std::atomic<IZLADSListener*> m_ADSListener{nullptr};
};
