// The Android system object and plug-ins: calls into the maker's Java plug-in through the
// Android bridge. The static class "com.zell.zlpluginsdk.ZLPluginSDK" initialises each service
// and returns its Java wrapper object; the plug-ins call the wrapper's methods by name. Ad
// callbacks come back through `ZLADSListener`, a proxy of the Java interface
// "com.zell.zlpluginsdk.ZLADSListener".
//
// A call that fails on the bridge (no such class or method, a Java exception) is logged on the
// "android" channel as an error naming the call, and dropped; queries then answer false.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "android/java_bridge.h"
#include "engine/math.h"
#include "game/plugin/zl_system.h"

namespace engine {
class Camera;
}

struct Utils {
    static constexpr const char* ZLPluginSDKClassName = "com.zell.zlpluginsdk.ZLPluginSDK";
    static constexpr const char* ZLADSListenerClassName = "com.zell.zlpluginsdk.ZLADSListener";
};

class ZLPluginSDKUtils {
public:
    // The banner's top-left position in screen pixels for a world point (with a camera) or a
    // screen point with its origin at the bottom left (without one): (sx, height - sy), each
    // truncated toward zero.
    static std::pair<int, int> GetCustomBannerPosition(engine::Vector2 worldPos, const engine::Camera* camera);
};

// Answers the Java listener's calls by calling the listener of the same name on
// ZLPluginSDKMgr::ADSListener(), on the calling thread; dropped while no listener is set.
class ZLADSListener : public bridge::AndroidJavaProxy {
public:
    ZLADSListener() : AndroidJavaProxy(Utils::ZLADSListenerClassName) {}
    bridge::JavaValue Invoke(const std::string& method, const bridge::JavaArgs& args) override;
};

class ZLADSPluginAndroid : public ZLADSPlugin {
public:
    explicit ZLADSPluginAndroid(bridge::AndroidJavaObject wrapper);
    void Create(const std::string& name) override;
    void CreateCustom(const std::string& name, int x, int y, int width, int height) override;
    void LoadAds(const std::string& name) override;
    void ShowAds(const std::string& name) override;
    void HideAds(const std::string& name) override;
    bool AdsIsReady(const std::string& name) override;
    void ForceUpdatePosition(const std::string& name, int x, int y) override;
    void Destory(const std::string& name) override;
    bool IsPermission(const std::string& name) override;

    static inline bridge::AndroidJavaObject m_ZLADSWarpper;
};

class ZLAnalysisPluginAndroid : public ZLAnalysisPlugin {
public:
    explicit ZLAnalysisPluginAndroid(bridge::AndroidJavaObject wrapper);
    // A non-empty map goes as a java.util.HashMap of java.lang.String keys and java.lang.String
    // or java.lang.Double values; an absent or empty one as null.
    void CustomEvent(const std::string& eventID, const AnalysisParameters* parameters) override;
    void onBegin(const std::string& missionID) override;
    void onCompleted(const std::string& missionID) override;
    void onFaild(const std::string& missionID, const std::string& failedCause) override;

    static inline bridge::AndroidJavaObject m_ZLAnalysisWrapper;
};

class ZLOtherSDKPluginAndroid : public ZLOtherSDKPlugin {
public:
    explicit ZLOtherSDKPluginAndroid(bridge::AndroidJavaObject wrapper);
    void CustomMethod(const std::string& sdkName, const std::string& methodName) override;

    static inline bridge::AndroidJavaObject m_ZLOtherSDKWrapper;
};

class ZLPluginSDKAndroid : public ZLSystem {
public:
    // Takes the handle of the Java class; without it (no bridge, no class) every call is dropped.
    ZLPluginSDKAndroid();
    void InitADS(const std::string& adsCfg, float scaleFactor) override;
    void InitAnalysis(const std::string& analysisCfg) override;
    void InitOtherSDK(const std::string& otherSDKCfg) override;
    void ExiteGame() override;
    void OpenMoreGameByAppID(const std::string& appID) override {}
    std::string ChannelName() override;
    ::ZLADSPlugin* ZLADSPlugin() override { return m_ZLADSPlugin.get(); }
    ::ZLAnalysisPlugin* ZLAnalysisPlugin() override { return m_ZLAnalysisPlugin.get(); }
    ::ZLOtherSDKPlugin* ZLOtherSDKPlugin() override { return m_ZLOtherSDKPlugin.get(); }

    // Forgets the plug-ins, wrappers and listener: the state of a new process (tests).
    static void Reset();

    static inline std::unique_ptr<ZLADSPluginAndroid> m_ZLADSPlugin;
    static inline std::unique_ptr<ZLAnalysisPluginAndroid> m_ZLAnalysisPlugin;
    static inline std::unique_ptr<ZLOtherSDKPluginAndroid> m_ZLOtherSDKPlugin;
    static inline std::unique_ptr<bridge::AndroidJavaClass> m_ZLPluginSDKJavaClass;
    static inline std::shared_ptr<ZLADSListener> m_ZLADSListener;
};
