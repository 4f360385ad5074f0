// The plug-in SDK's view of the platform: one system object and three plug-ins (advertisements,
// analytics, other SDKs), and the listener that receives the ad callbacks.
#pragma once

#include <map>
#include <string>
#include <variant>

// Event parameters: string keys to texts or numbers.
using AnalysisParameters = std::map<std::string, std::variant<std::string, double>>;

class ZLADSPlugin {
public:
    virtual ~ZLADSPlugin() = default;
    virtual void Create(const std::string& name) = 0;
    virtual void CreateCustom(const std::string& name, int x, int y, int width, int height) = 0;
    virtual void LoadAds(const std::string& name) = 0;
    virtual void ShowAds(const std::string& name) = 0;
    virtual void HideAds(const std::string& name) = 0;
    virtual bool AdsIsReady(const std::string& name) = 0;
    virtual void ForceUpdatePosition(const std::string& name, int x, int y) = 0;
    virtual void Destory(const std::string& name) = 0;
    virtual bool IsPermission(const std::string& name) = 0;
};

class ZLAnalysisPlugin {
public:
    virtual ~ZLAnalysisPlugin() = default;
    // `parameters` may be absent (null).
    virtual void CustomEvent(const std::string& eventID, const AnalysisParameters* parameters) = 0;
    virtual void onBegin(const std::string& missionID) = 0;
    virtual void onCompleted(const std::string& missionID) = 0;
    virtual void onFaild(const std::string& missionID, const std::string& failedCause) = 0;
};

class ZLOtherSDKPlugin {
public:
    virtual ~ZLOtherSDKPlugin() = default;
    virtual void CustomMethod(const std::string& sdkName, const std::string& methodName) {}
};

// Ad callbacks. They may arrive on any thread: an implementation moves them to the main thread
// before it touches the game.
class IZLADSListener {
public:
    virtual ~IZLADSListener() = default;
    virtual void onAdLoaded(const std::string& adsID) = 0;
    virtual void onAdFailedToLoad(const std::string& adsID, const std::string& errorReason) = 0;
    virtual void onAdStarted(const std::string& adsID) = 0;
    virtual void onAdOpened(const std::string& adsID) = 0;
    virtual void onAdClosed(const std::string& adsID) = 0;
    virtual void onAdLeftApplication(const std::string& adsID) = 0;
    virtual void onAdRewarded(const std::string& adsID, const std::string& type, float amount) = 0;
    virtual void onAdCompleted(const std::string& adsID) = 0;
};

class ZLSystem {
public:
    virtual ~ZLSystem() = default;
    virtual void InitADS(const std::string& adsCfg, float scaleFactor) = 0;
    virtual void InitAnalysis(const std::string& analysisCfg) = 0;
    virtual void InitOtherSDK(const std::string& otherSDKCfg) = 0;
    virtual void SetAppPauseOnBackground(bool pause) {}
    virtual void ExiteGame() {}
    virtual void OpenMoreGameByAppID(const std::string& appID) {}
    virtual std::string ChannelName() = 0;
    // The plug-ins, null until their service has been initialised.
    virtual ::ZLADSPlugin* ZLADSPlugin() = 0;
    virtual ::ZLAnalysisPlugin* ZLAnalysisPlugin() = 0;
    virtual ::ZLOtherSDKPlugin* ZLOtherSDKPlugin() = 0;
};
