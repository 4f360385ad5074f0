/*
 * Simulates an ad network with a map of placements keyed by name and one slot, playing_, for the
 * full-screen ad. LoadAds only starts a timer; Tick, called each frame by the clock object made in
 * Init, runs the timers and reports the results through Callback. ShowAds draws a frame for a
 * banner or rectangle and hands the other kinds to StartFullScreen. That ad ends in EndFullScreen,
 * reached from Tick when its time is up or from CloseFullScreenAd. Drawing is skipped when no
 * engine is running, while the timers and callbacks still work.
 */
#include "android/standins/ad_side_standin.h"

#include <cmath>

#include "android/standins/standin_view.h"
#include "engine/application.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bridge::standins {
namespace {

// Sizes in canvas units (the game's 1080 × 1920 reference screen); the scale factor the game
// passes is screen pixels per canvas unit.
constexpr float kBannerHeight = 150;
constexpr float kRectWidth = 900, kRectHeight = 750;
constexpr int kFrameOrder = 20000;  // over the game, under the full-screen ads and the dialogs
// Dialogs start at sorting order 30000, so a dialog opened during an advert lies above it.
constexpr int kFullScreenOrder = 25000;

// Drives the ad side once a frame on the main thread.
class AdStandInClock : public engine::MonoBehaviour {
public:
    // Weak, because the clock object survives scene changes and must not keep the ad side alive;
    // once that is gone, Update does nothing.
    std::weak_ptr<DesktopAdSide> side;

protected:
    void Update() override {
        if (auto s = side.lock()) s->Tick(engine::Time::deltaTime());
    }
};

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Rounds up, so 2.1 seconds left reads "3" and "0" appears only when the time is out; a negative
// rest is held at 0.
std::string CountdownText(float left) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, left)))); }

}  // namespace

DesktopAdSide::~DesktopAdSide() {
    if (!engine::Engine::HasCurrent()) return;
    ReleaseBackKey();
    // The clock is marked to outlive scene loads, so it has to be destroyed here explicitly.
    for (auto* view : {clock_.Get(), overlay_.Get()})
        if (view) engine::Destroy(view);
    for (auto& [name, p] : placements_)
        if (engine::GameObject* v = p.view.Get()) engine::Destroy(v);
}

// The name's prefix alone decides the kind, case-sensitively; a name that matches none of the
// three counts as a banner.
DesktopAdSide::Kind DesktopAdSide::KindOf(const std::string& name) {
    if (StartsWith(name, "rewardedvideo")) return Kind::Video;
    if (StartsWith(name, "interstitial")) return Kind::Interstitial;
    if (StartsWith(name, "rect")) return Kind::Rect;
    return Kind::Banner;
}

void DesktopAdSide::Init(InProcessBackend& backend, const std::string& adsCfg, float scaleFactor, JavaRef listener) {
    AdSideStandIn::Init(backend, adsCfg, scaleFactor, std::move(listener));
    // Frame sizes are multiplied by this factor, so zero or a negative value falls back to 1.
    scaleFactor_ = scaleFactor > 0 ? scaleFactor : 1;
    // A repeated Init keeps the existing clock; a second one would call Tick twice a frame and run
    // the ads at double speed.
    if (!engine::Engine::HasCurrent() || clock_.Get()) return;
    engine::GameObject* go = engine::GameObject::Create("ZLAdsStandIn", true);
    engine::DontDestroyOnLoad(go);
    // weak_from_this gives a usable pointer only when a shared_ptr already owns this object, so
    // Init must not be called on one made otherwise.
    go->AddComponent<AdStandInClock>()->side = weak_from_this();
    clock_ = engine::Ref<engine::GameObject>(go);
}

void DesktopAdSide::Create(const std::string& name) {
    Placement& p = placements_[name];
    p.kind = KindOf(name);
}

// Adds the placement if Create was not called. While a load is running or its ad is still unused,
// a further call neither restarts the timer nor brings another callback.
void DesktopAdSide::LoadAds(const std::string& name) {
    Placement& p = placements_[name];
    p.kind = KindOf(name);
    if (p.loaded || p.loading) return;
    p.loading = true;
    p.loadLeft = options_.loadSeconds;
}

bool DesktopAdSide::AdsIsReady(const std::string& name) {
    auto it = placements_.find(name);
    return it != placements_.end() && it->second.loaded;
}

void DesktopAdSide::ShowAds(const std::string& name) {
    auto it = placements_.find(name);
    if (it == placements_.end()) {
        engine::Debug::LogWarning("android", "desktop ads: ShowAds(\"" + name + "\") before Create");
        return;
    }
    Placement& p = it->second;
    if (p.kind == Kind::Banner || p.kind == Kind::Rect) {
        // The wish is remembered: a banner asked for before its load ends is drawn by Tick when it
        // does.
        p.shown = true;
        if (p.loaded) DrawFrame(name, p);
        return;
    }
    // Unlike a banner, a refused full-screen ad is not remembered, and the game has to call
    // ShowAds again.
    if (!p.loaded || !playing_.empty()) {
        engine::Debug::LogWarning("android", "desktop ads: \"" + name + "\" cannot be shown now (not loaded, or another is on screen)");
        return;
    }
    StartFullScreen(name, p);
}

// Clearing shown keeps a load still under way from drawing the frame later. The loaded flag stays,
// so a later ShowAds needs no new load.
void DesktopAdSide::HideAds(const std::string& name) {
    auto it = placements_.find(name);
    if (it == placements_.end()) return;
    it->second.shown = false;
    if (engine::GameObject* v = it->second.view.Get()) engine::Destroy(v);
}

void DesktopAdSide::ForceUpdatePosition(const std::string& name, int x, int y) {
    auto it = placements_.find(name);
    if (it == placements_.end()) return;
    Placement& p = it->second;
    // The position is stored even when no frame is drawn yet; DrawFrame applies it through
    // PlaceFrame.
    p.placed = true;
    p.x = x;
    p.y = y;
    PlaceFrame(p);
}

void DesktopAdSide::Destory(const std::string& name) {
    // The view goes first, since erasing the placement drops the reference used to find it.
    HideAds(name);
    placements_.erase(name);
}

void DesktopAdSide::Tick(float dt) {
    // Callbacks of earlier frames have reached the game's main-thread queue before this frame's
    // queue runs, so the game hears of the ads in step with game time (the UI thread idles
    // between them; headless runs race through frames).
    if (auto backend = backend_.lock()) backend->WaitForUiThread();
    for (auto& [name, p] : placements_) {
        if (!p.loading) continue;
        // With 0.5 seconds to wait and frames of 0.2, the rest goes 0.3, 0.1, -0.1, so the answer
        // comes in the third frame.
        p.loadLeft -= dt;
        if (p.loadLeft > 0) continue;
        p.loading = false;
        // A failed load leaves both loading and loaded false, so the game may call LoadAds again.
        if (!options_.fill) {
            Callback("onAdFailedToLoad", {name, std::string("no fill: the desktop ads are set to fail")});
            continue;
        }
        p.loaded = true;
        Callback("onAdLoaded", {name});
        if (p.shown) DrawFrame(name, p);
    }
    if (playing_.empty()) return;
    playLeft_ -= dt;
    if (engine::Text* t = countdown_.Get()) t->set_text(CountdownText(playLeft_));
    if (playLeft_ <= 0) EndFullScreen(true);
}

// An outlined frame with a label tag: the game beneath stays in sight, and clicks pass through,
// so a placeholder never keeps the player from the game.
void DesktopAdSide::DrawFrame(const std::string& name, Placement& p) {
    if (p.view.Get() || !engine::Engine::HasCurrent()) return;
    engine::GameObject* root = OverlayRoot("ZLAdFrame " + name, kFrameOrder);
    // PlaceFrame finds this box as the root's first child, so it must be created before anything
    // else under the root.
    engine::GameObject* frame = Box("Frame", root->transform(), {0, 0}, {1, 1});
    const engine::Color edge{0.95f, 0.55f, 0.1f, 1};
    // A fraction of the frame: 0.03 of its height for the top and bottom edges, a quarter of that
    // share of its width for the sides. On a 1080 by 150 banner this gives 4.5 and 8.1 units.
    const float t = 0.03f;
    for (auto [min, max] : {std::pair<engine::Vector2, engine::Vector2>{{0, 0}, {1, t}},
                            {{0, 1 - t}, {1, 1}},
                            {{0, 0}, {t / 4, 1}},
                            {{1 - t / 4, 0}, {1, 1}}})
        FilledBox("Edge", frame->transform(), min, max, edge)->GetComponent<engine::Image>()->set_raycastTarget(false);
    engine::GameObject* tag = FilledBox("Tag", frame->transform(), {0.25f, 0.7f}, {0.75f, 0.97f}, {0.1f, 0.1f, 0.12f, 0.75f});
    tag->GetComponent<engine::Image>()->set_raycastTarget(false);
    Label(Box("Label", tag->transform(), {0, 0}, {1, 1}),
          std::string(p.kind == Kind::Rect ? "Rectangle ad" : "Banner ad") + " \"" + name + "\" (desktop stand-in)",
          TextUnit() * 2 / 3, {1, 0.85f, 0.6f, 1});
    // Must be set before PlaceFrame, which reads the root from it.
    p.view = engine::Ref<engine::GameObject>(root);
    PlaceFrame(p);
}

// The canvas fills the screen; the frame's box is given as fractions of it.
void DesktopAdSide::PlaceFrame(Placement& p) const {
    engine::GameObject* root = p.view.Get();
    if (!root || root->transform()->childCount() == 0) return;
    const float w = static_cast<float>(std::max(1, engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    auto* frame = root->transform()->GetChild(0)->gameObject()->rectTransform();
    if (p.kind == Kind::Banner) {
        frame->set_anchorMin({0, 0});
        // At scale 0.5 in a window 960 pixels high, the banner takes 150 * 0.5 / 960, about 0.078
        // of the height; a very low window caps it at 1.
        frame->set_anchorMax({1, std::min(1.0f, kBannerHeight * scaleFactor_ / h)});
        return;
    }
    const float fw = kRectWidth * scaleFactor_, fh = kRectHeight * scaleFactor_;
    const float cx = p.placed ? static_cast<float>(p.x) : w / 2;
    // The game counts y from the top and anchors count from the bottom: y = 400 in a 1920-pixel
    // window becomes 1520.
    const float cy = p.placed ? h - static_cast<float>(p.y) : h / 2;  // from the bottom
    frame->set_anchorMin({(cx - fw / 2) / w, (cy - fh / 2) / h});
    frame->set_anchorMax({(cx + fw / 2) / w, (cy + fh / 2) / h});
}

void DesktopAdSide::StartFullScreen(const std::string& name, Placement& p) {
    p.loaded = false;  // a full-screen ad is used up by showing it
    playing_ = name;
    const bool video = p.kind == Kind::Video;
    playLeft_ = video ? options_.videoSeconds : options_.interstitialSeconds;
    if (engine::Engine::HasCurrent()) {
        const int unit = TextUnit();
        engine::GameObject* root = ModalRoot("ZLAdOverlay", kFullScreenOrder);
        engine::GameObject* screen = FilledBox("Screen", root->transform(), {0, 0}, {1, 1}, {0.05f, 0.06f, 0.09f, 1});
        const engine::Color light{0.92f, 0.93f, 0.96f, 1};
        Label(Box("Title", screen->transform(), {0.05f, 0.6f}, {0.95f, 0.7f}),
              video ? "Rewarded video (desktop stand-in)" : "Advert (desktop stand-in)", unit * 3 / 2, light);
        Label(Box("Note", screen->transform(), {0.05f, 0.52f}, {0.95f, 0.6f}),
              video ? "Watch to the end to get the reward" : "The game goes on when it ends", unit, light);
        countdown_ = engine::Ref<engine::Text>(
            Label(Box("Countdown", screen->transform(), {0.3f, 0.38f}, {0.7f, 0.5f}), CountdownText(playLeft_), unit * 3, light));
        std::weak_ptr<DesktopAdSide> self = weak_from_this();
        LabelledButton("Close", screen->transform(), {0.7f, 0.9f}, {0.96f, 0.96f}, "Close", unit, [self] {
            if (auto s = self.lock()) s->CloseFullScreenAd();
        });
        overlay_ = engine::Ref<engine::GameObject>(root);
    }
    if (engine::Engine::HasCurrent()) {
        std::weak_ptr<DesktopAdSide> self = weak_from_this();
        // Drops a taker still held, so that at most one is registered and its number is not
        // overwritten.
        ReleaseBackKey();
        backKeyTaker_ = engine::Engine::Current().input().AddBackKeyTaker([self] {
            auto s = self.lock();
            return s && s->CloseFullScreenAd();
        });
        // A taker's number belongs to one engine's input, so the engine is remembered with it.
        takerEngine_ = &engine::Engine::Current();
    }
    Callback("onAdOpened", {name});
    if (video) Callback("onAdStarted", {name});
}

void DesktopAdSide::ReleaseBackKey() {
    // The stored pointer is only compared, not followed, so it may refer to an engine that has
    // ended. In that case the number is just forgotten.
    if (backKeyTaker_ && engine::Engine::HasCurrent() && takerEngine_ == &engine::Engine::Current())
        engine::Engine::Current().input().RemoveBackKeyTaker(backKeyTaker_);
    backKeyTaker_ = 0;
    takerEngine_ = nullptr;
}

bool DesktopAdSide::CloseFullScreenAd() {
    if (playing_.empty()) return false;
    EndFullScreen(false);
    return true;
}

void DesktopAdSide::EndFullScreen(bool watched) {
    const std::string name = playing_;
    // Cleared before the callbacks, so a second close finds nothing playing and the ad ends once.
    playing_.clear();
    ReleaseBackKey();
    if (engine::GameObject* o = overlay_.Get()) engine::Destroy(o);
    overlay_ = {};
    countdown_ = {};
    // The kind comes from the name, because Destory may have erased the placement while its ad was
    // on screen.
    if (KindOf(name) == Kind::Video) {
        if (watched) Callback("onAdCompleted", {name});
        // A skipped video also reports onAdRewarded, with "skipped" and 0, so the game must look
        // at the type. The order is completed (if watched), rewarded, closed.
        Callback("onAdRewarded", {name, std::string(watched ? "complete" : "skipped"), watched ? 1.0f : 0.0f});
    }
    Callback("onAdClosed", {name});
}

}  // namespace bridge::standins
