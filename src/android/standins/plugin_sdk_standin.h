// The desktop stand-in of the maker's plug-in SDK, "com.zell.zlpluginsdk.ZLPluginSDK": an
// honest offline plug-in. The channel name is the one given to the program (`--channel`, none
// by default); analytics events are appended as JSON lines to a file; the exit flow asks in the
// game's window whether to quit (exit_question.h) and ends the game on Yes; the ad side is an
// exchangeable `AdSideStandIn` (the game's is the simulated network of ad_side_standin.h).
//
// Every call that arrives is recorded in the WireLog, in the form the Java test stand-in uses.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "android/in_process_backend.h"
#include "android/standins/exit_question.h"

namespace bridge::standins {

// The ad networks of the desktop build. The base has none: every load fails (reported from the
// backend's UI thread, as a plug-in thread would), nothing is ever ready, permission is given.
// A simulation of ads derives from it and replaces the virtual operations; `listener` is the
// game's "com.zell.zlpluginsdk.ZLADSListener", callable from any thread.
class AdSideStandIn {
public:
    virtual ~AdSideStandIn() = default;
    virtual void Init(InProcessBackend& backend, const std::string& adsCfg, float scaleFactor, JavaRef listener);
    virtual void Create(const std::string& name) {}
    virtual void CreateCustom(const std::string& name, int x, int y, int width, int height) {}
    virtual void LoadAds(const std::string& name);
    virtual void ShowAds(const std::string& name) {}
    virtual void HideAds(const std::string& name) {}
    virtual bool AdsIsReady(const std::string& name) { return false; }
    virtual void ForceUpdatePosition(const std::string& name, int x, int y) {}
    virtual void Destory(const std::string& name) {}
    virtual bool IsPermission(const std::string& name) { return true; }

protected:
    // Calls the listener's method on the backend's UI thread.
    void Callback(const std::string& method, JavaArgs args);
    std::weak_ptr<InProcessBackend> backend_;
    JavaRef listener_;
};

struct PluginSdkOptions {
    std::string channelName;
    // The JSON-lines file of analytics events (created on the first event); empty: none written.
    std::string analyticsFile;
    // The end of the exit flow once the player has confirmed, on the main thread.
    std::function<void()> exitGame;
    // The exit question's texts, asked each time it opens; none: the English ones.
    std::function<ExitQuestionTexts()> exitTexts;
    std::shared_ptr<AdSideStandIn> ads = std::make_shared<AdSideStandIn>();
};

void RegisterPluginSdk(InProcessBackend& backend, PluginSdkOptions options);

}  // namespace bridge::standins
