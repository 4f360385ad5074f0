/*
 * Connects the game to the Java side of the plugin SDK on Android. The ZLPluginSDKAndroid
 * constructor opens the Java class, and each Init call gets a Java wrapper object from it and
 * hands that to a plugin class. The plugin classes forward their calls to the wrapper by method
 * name. Ad events come back the other way through ZLADSListener, which passes them to the listener
 * registered with ZLPluginSDKMgr. Bridge calls run inside Guarded, so a std::exception from one is
 * logged and does not reach the game.
 */
#include "game/plugin/plugin_sdk_android.h"

#include <charconv>
#include <cmath>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "game/plugin/plugin_sdk_mgr.h"

namespace {

// Runs one bridge call; a failure is logged with what was called and the fallback answered.
template <class R, class F>
R Guarded(const char* what, R fallback, F&& call) {
    // Only exceptions derived from std::exception are caught; anything else passes through to the
    // caller.
    try {
        return call();
    } catch (const std::exception& e) {
        engine::Debug::LogError("android", std::string(what) + " failed: " + e.what());
        return fallback;
    }
}

template <class F>
void Guarded(const char* what, F&& call) {
    // Reuses the version with a result, so both share one error path; the 0 is a dummy that nobody
    // reads.
    Guarded<int>(what, 0, [&] {
        call();
        return 0;
    });
}

std::string Text(const bridge::JavaValue& v) {
    // Any value that is not a string, null included, reads as empty text.
    auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

// The number's shortest decimal text, with a point.
std::string DecimalText(double value) {
    // std::to_chars ignores the locale, so 0.5 cannot turn into "0,5", which Java's Double would
    // refuse. The shortest form of a double fits easily in 64 characters. No terminator is
    // written, so the end comes from r.ptr.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

}  // namespace

// Screen points count y upwards from the bottom, while the result counts it downwards from the
// top. On a screen 1920 high, the point (100.7, 1820) becomes (100, 100). Fractions are cut
// towards zero. Without a camera, worldPos is taken as a screen point already.
std::pair<int, int> ZLPluginSDKUtils::GetCustomBannerPosition(engine::Vector2 worldPos, const engine::Camera* camera) {
    engine::Vector3 screen{worldPos.x, worldPos.y, 0};
    if (camera) screen = camera->WorldToScreenPoint({worldPos.x, worldPos.y, 0});
    float height = static_cast<float>(engine::Screen::height());
    return {static_cast<int>(std::trunc(screen.x)), static_cast<int>(std::trunc(height - screen.y))};
}

// Java calls arrive here as a method name with a list of arguments. Missing arguments and ones
// that are not strings become empty text, and an unknown name is ignored. The listener is fetched
// for each event, so events that come while there is none are dropped. Java gets null back in
// every case.
bridge::JavaValue ZLADSListener::Invoke(const std::string& method, const bridge::JavaArgs& args) {
    IZLADSListener* l = ZLPluginSDKMgr::ADSListener();
    if (!l) return nullptr;
    auto arg = [&](size_t i) { return i < args.size() ? Text(args[i]) : std::string(); };
    if (method == "onAdLoaded") l->onAdLoaded(arg(0));
    else if (method == "onAdFailedToLoad") l->onAdFailedToLoad(arg(0), arg(1));
    else if (method == "onAdStarted") l->onAdStarted(arg(0));
    else if (method == "onAdOpened") l->onAdOpened(arg(0));
    else if (method == "onAdClosed") l->onAdClosed(arg(0));
    else if (method == "onAdLeftApplication") l->onAdLeftApplication(arg(0));
    else if (method == "onAdRewarded") {
        // The amount is read only from a third argument that holds a float; any other type, or no
        // third argument, leaves it 0.
        float amount = 0;
        if (args.size() > 2)
            if (auto* f = std::get_if<float>(&args[2])) amount = *f;
        l->onAdRewarded(arg(0), arg(1), amount);
    } else if (method == "onAdCompleted") l->onAdCompleted(arg(0));
    return nullptr;
}

// ---- ads ----

ZLADSPluginAndroid::ZLADSPluginAndroid(bridge::AndroidJavaObject wrapper) { m_ZLADSWarpper = std::move(wrapper); }

// The wrapper is empty until InitADS has succeeded, and until then this and the other ad calls do
// nothing. The first name given to Guarded is only for the log; the one given to Call selects the
// Java method and has to match the Java side letter for letter.
void ZLADSPluginAndroid::Create(const std::string& name) {
    if (m_ZLADSWarpper) Guarded("Create", [&] { m_ZLADSWarpper.Call("Create", name); });
}
void ZLADSPluginAndroid::CreateCustom(const std::string& name, int x, int y, int width, int height) {
    if (m_ZLADSWarpper) Guarded("CreateCustom", [&] { m_ZLADSWarpper.Call("CreateCustom", name, x, y, width, height); });
}
void ZLADSPluginAndroid::LoadAds(const std::string& name) {
    if (m_ZLADSWarpper) Guarded("LoadAds", [&] { m_ZLADSWarpper.Call("LoadAds", name); });
}
void ZLADSPluginAndroid::ShowAds(const std::string& name) {
    if (m_ZLADSWarpper) Guarded("ShowAds", [&] { m_ZLADSWarpper.Call("ShowAds", name); });
}
void ZLADSPluginAndroid::HideAds(const std::string& name) {
    if (m_ZLADSWarpper) Guarded("HideAds", [&] { m_ZLADSWarpper.Call("HideAds", name); });
}
// False can also mean that there is no wrapper or that the call failed, so it does not prove that
// an ad is still loading.
bool ZLADSPluginAndroid::AdsIsReady(const std::string& name) {
    if (!m_ZLADSWarpper) return false;
    return Guarded("AdsIsReady", false, [&] { return m_ZLADSWarpper.Call<bool>("AdsIsReady", name); });
}
void ZLADSPluginAndroid::ForceUpdatePosition(const std::string& name, int x, int y) {
    if (m_ZLADSWarpper) Guarded("ForceUpdatePosition", [&] { m_ZLADSWarpper.Call("ForceUpdatePosition", name, x, y); });
}
void ZLADSPluginAndroid::Destory(const std::string& name) {
    if (m_ZLADSWarpper) Guarded("Destory", [&] { m_ZLADSWarpper.Call("Destory", name); });
}
bool ZLADSPluginAndroid::IsPermission(const std::string& name) {
    if (!m_ZLADSWarpper) return false;
    return Guarded("IsPermission", false, [&] { return m_ZLADSWarpper.Call<bool>("IsPermission", name); });
}

// ---- analytics ----

ZLAnalysisPluginAndroid::ZLAnalysisPluginAndroid(bridge::AndroidJavaObject wrapper) {
    // The wrapper is a static member, so it belongs to the class and outlives the plugin object
    // that stored it.
    m_ZLAnalysisWrapper = std::move(wrapper);
}

void ZLAnalysisPluginAndroid::CustomEvent(const std::string& eventID, const AnalysisParameters* parameters) {
    if (!m_ZLAnalysisWrapper) return;
    Guarded("CustomEvent", [&] {
        // A null pointer and an empty set of parameters are sent alike, as a Java null instead of
        // an empty map.
        if (!parameters || parameters->empty()) {
            m_ZLAnalysisWrapper.Call("CustomEvent", eventID, nullptr);
            return;
        }
        // The number passed is the map's initial capacity, as an int to suit the HashMap
        // constructor.
        bridge::AndroidJavaObject map("java.util.HashMap", static_cast<int>(parameters->size()));
        for (const auto& [key, value] : *parameters) {
            bridge::AndroidJavaObject k("java.lang.String", key);
            // A Java map holds objects, not primitive numbers, so each value is wrapped as a
            // String or a Double. The Double is built from its decimal text.
            bridge::AndroidJavaObject v = std::holds_alternative<std::string>(value)
                                              ? bridge::AndroidJavaObject("java.lang.String", std::get<std::string>(value))
                                              : bridge::AndroidJavaObject("java.lang.Double", DecimalText(std::get<double>(value)));
            // HashMap.put returns the previous value, so the call names an object return type even
            // though the result is not used.
            map.Call<bridge::AndroidJavaObject>("put", k, v);
        }
        m_ZLAnalysisWrapper.Call("CustomEvent", eventID, map);
    });
}

void ZLAnalysisPluginAndroid::onBegin(const std::string& missionID) {
    if (m_ZLAnalysisWrapper) Guarded("onBegin", [&] { m_ZLAnalysisWrapper.Call("onBegin", missionID); });
}
void ZLAnalysisPluginAndroid::onCompleted(const std::string& missionID) {
    if (m_ZLAnalysisWrapper) Guarded("onCompleted", [&] { m_ZLAnalysisWrapper.Call("onCompleted", missionID); });
}
void ZLAnalysisPluginAndroid::onFaild(const std::string& missionID, const std::string& failedCause) {
    if (m_ZLAnalysisWrapper) Guarded("onFaild", [&] { m_ZLAnalysisWrapper.Call("onFaild", missionID, failedCause); });
}

// ---- other SDKs ----

ZLOtherSDKPluginAndroid::ZLOtherSDKPluginAndroid(bridge::AndroidJavaObject wrapper) {
    m_ZLOtherSDKWrapper = std::move(wrapper);
}
void ZLOtherSDKPluginAndroid::CustomMethod(const std::string& sdkName, const std::string& methodName) {
    if (m_ZLOtherSDKWrapper) Guarded("CustomMethod", [&] { m_ZLOtherSDKWrapper.Call("CustomMethod", sdkName, methodName); });
}

// ---- the system ----

ZLPluginSDKAndroid::ZLPluginSDKAndroid() {
    // If the class cannot be opened, the pointer stays null. The Init calls then return early,
    // ExiteGame does nothing and ChannelName gives empty text.
    Guarded("ZLPluginSDK", [] {
        m_ZLPluginSDKJavaClass = std::make_unique<bridge::AndroidJavaClass>(Utils::ZLPluginSDKClassName);
    });
}

void ZLPluginSDKAndroid::InitADS(const std::string& adsCfg, float scaleFactor) {
    if (!m_ZLPluginSDKJavaClass) return;
    // The listener is made before the call because its proxy is one of the arguments of InitAds.
    m_ZLADSListener = std::make_shared<ZLADSListener>();
    Guarded("InitAds", [&] {
        auto proxy = bridge::MakeJavaProxy(m_ZLADSListener);
        auto wrapper = m_ZLPluginSDKJavaClass->CallStatic<bridge::AndroidJavaObject>("InitAds", adsCfg, scaleFactor, proxy);
        // Reached only when InitAds has returned normally; after a failure no new plugin is made
        // and the ads wrapper stays as it was.
        m_ZLADSPlugin = std::make_unique<ZLADSPluginAndroid>(std::move(wrapper));
    });
}

void ZLPluginSDKAndroid::InitAnalysis(const std::string& analysisCfg) {
    if (!m_ZLPluginSDKJavaClass) return;
    // Works like InitADS but without a listener, as the analytics calls report nothing back
    // through this class.
    Guarded("InitAnalysis", [&] {
        auto wrapper = m_ZLPluginSDKJavaClass->CallStatic<bridge::AndroidJavaObject>("InitAnalysis", analysisCfg);
        m_ZLAnalysisPlugin = std::make_unique<ZLAnalysisPluginAndroid>(std::move(wrapper));
    });
}

void ZLPluginSDKAndroid::InitOtherSDK(const std::string& otherSDKCfg) {
    if (!m_ZLPluginSDKJavaClass) return;
    Guarded("InitOtherSDK", [&] {
        auto wrapper = m_ZLPluginSDKJavaClass->CallStatic<bridge::AndroidJavaObject>("InitOtherSDK", otherSDKCfg);
        m_ZLOtherSDKPlugin = std::make_unique<ZLOtherSDKPluginAndroid>(std::move(wrapper));
    });
}

void ZLPluginSDKAndroid::ExiteGame() {
    if (m_ZLPluginSDKJavaClass) Guarded("ExiteGame", [] { m_ZLPluginSDKJavaClass->CallStatic("ExiteGame"); });
}

std::string ZLPluginSDKAndroid::ChannelName() {
    if (!m_ZLPluginSDKJavaClass) return {};
    // The fallback is written as std::string() so that the result type is deduced as a string. The
    // empty name it gives leads ChannelManager::ChannelCfgPath to the default table.
    return Guarded("GetChannelName", std::string(),
                   [] { return m_ZLPluginSDKJavaClass->CallStatic<std::string>("GetChannelName"); });
}

void ZLPluginSDKAndroid::Reset() {
    m_ZLADSPlugin.reset();
    m_ZLAnalysisPlugin.reset();
    m_ZLOtherSDKPlugin.reset();
    m_ZLPluginSDKJavaClass.reset();
    m_ZLADSListener.reset();
    // The wrappers are static and are not released with the plugin objects above, so each is
    // emptied here. Otherwise a plugin class would go on calling the old Java object after the
    // reset.
    ZLADSPluginAndroid::m_ZLADSWarpper = {};
    ZLAnalysisPluginAndroid::m_ZLAnalysisWrapper = {};
    ZLOtherSDKPluginAndroid::m_ZLOtherSDKWrapper = {};
}
