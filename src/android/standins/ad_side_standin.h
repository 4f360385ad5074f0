// The desktop's simulated ad network, the ad side of the plug-in stand-in. A load succeeds after a
// short delay of game time (or fails, when set to, for tests); a banner ("banner...") and a
// rectangle ("rect...") show as labelled placeholder frames that clicks pass through, the banner
// along the bottom edge and the rectangle centred on the position the game gives; an interstitial ("interstitial...") and a
// rewarded video ("rewardedvideo...") cover the window for a few seconds with a countdown and a
// close button. While one shows, the back key is the advert's, as on a phone where the advert's own
// screen takes it: it closes the advert as the close button does. A rewarded video watched to the
// end reports the reward type "complete"; closed early it reports "skipped". Every callback is made from the backend's UI thread, as a real
// plug-in calls from threads of its own.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "android/standins/plugin_sdk_standin.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace bridge::standins {

struct DesktopAdOptions {
    bool fill = true;                 // loads succeed; false: every load fails
    float loadSeconds = 0.5f;         // game time from LoadAds to the answer
    float interstitialSeconds = 3.0f;
    float videoSeconds = 5.0f;
};

class DesktopAdSide : public AdSideStandIn, public std::enable_shared_from_this<DesktopAdSide> {
public:
    explicit DesktopAdSide(DesktopAdOptions options = {}) : options_(options) {}
    ~DesktopAdSide() override;

    void Init(InProcessBackend& backend, const std::string& adsCfg, float scaleFactor, JavaRef listener) override;
    void Create(const std::string& name) override;
    void LoadAds(const std::string& name) override;
    void ShowAds(const std::string& name) override;
    void HideAds(const std::string& name) override;
    bool AdsIsReady(const std::string& name) override;
    void ForceUpdatePosition(const std::string& name, int x, int y) override;
    void Destory(const std::string& name) override;

    // Advances the loads and the full-screen ad on screen by `dt` seconds (main thread; a clock
    // object made at Init calls it every frame).
    void Tick(float dt);
    // Closes the full-screen ad on screen as its close button does; false when none is showing.
    bool CloseFullScreenAd();

private:
    enum class Kind { Banner, Rect, Interstitial, Video };
    struct Placement {
        Kind kind = Kind::Banner;
        bool loading = false;
        float loadLeft = 0;
        bool loaded = false;
        bool shown = false;  // a banner the game asked to show (drawn once loaded)
        bool placed = false;
        int x = 0, y = 0;    // screen pixels, top-left origin
        engine::Ref<engine::GameObject> view;
    };

    static Kind KindOf(const std::string& name);
    void DrawFrame(const std::string& name, Placement& p);
    void PlaceFrame(Placement& p) const;
    void StartFullScreen(const std::string& name, Placement& p);
    void EndFullScreen(bool watched);

    DesktopAdOptions options_;
    float scaleFactor_ = 1;
    std::map<std::string, Placement> placements_;
    std::string playing_;  // the full-screen ad on screen; empty: none
    float playLeft_ = 0;
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> clock_;
    // While a full-screen ad shows, its taker of the back key in that engine's input; 0: none.
    int backKeyTaker_ = 0;
    const void* takerEngine_ = nullptr;
    void ReleaseBackKey();
};

}  // namespace bridge::standins
