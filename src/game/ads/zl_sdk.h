// The SDK host: the component through which the game hosts the plug-in SDK. One instance,
// `ZlSdk::Instance()` (placed on "UICanvas" in the start scene; made on a new object "ZlSdk", with
// the advertisements off, when there is none).
//
// At creation it makes the event bus and the scheduler, runs the SDK start-up and loads the store
// channel's table. With `IsInitAd` set, the back key goes to the plug-in's exit flow each frame,
// the scheduler (and with it the ad reload timers) runs late each frame, and the advert
// operations reach the ads façade; with it clear they do nothing. A banner asked for before the
// adverts have started (they start a moment after the game) is shown once they have. Each operation notes its call
// on the log channel "ads" ("ZlSdk.ShowIntertertalAd"), so the requests the game makes can be
// followed (`Debug::EnableChannel("ads")`).
#pragma once

#include <string>

#include "engine/coroutine.h"
#include "engine/type_registry.h"
#include "game/framework/event_bus.h"
#include "game/framework/mono_singleton.h"

// Which button asked for a rewarded video.
enum class RewardType { TextTip = 0, AnwserTip = 1, OpenTishiPanel = 2 };

class ZlSdk : public MonoSingleton<ZlSdk> {
public:
    // The key of the SDK configuration assets (a build setting, as the assets are made with it).
    static const std::string key;

    void ShowBannerAd();
    void HideBannerAd();
    void ShowIntertertalAd();
    void LoadInterteristalAd();
    void ShowCubeAd();
    void HideCubeAd();
    void LoadCubeAd();
    void LoadRewardVideoAd();
    void OnWatchAd_ByGetTextTipBtn();
    void OnWatchAd_ByGetAnswerTipBtn();
    void OnWatchAd_ByOpenTishiPanel();

    // Editor settings: the advertisements are switched on; a rewarded-video request grants its
    // reward at once, without a video (test mode).
    bool IsInitAd = false;
    bool OpenTestMode_RewardeAd = false;

    // The reward of the request in progress.
    RewardType mcuRewardType = RewardType::TextTip;

protected:
    void Awake() override;
    void OnSingletonInit() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Init();
    void _initChannel();
    engine::Coroutine _showBannerAd();
    engine::Coroutine _showBannerOnceAdsStart();
    engine::Coroutine _showRectAd();
    void OnWatchAd(RewardType r, const char* operation);
    void OnCallback(const std::string& tag, const Zell::ZLEventArgs& args);
    void RewardAdResultCallBack(RewardType ty);
    // Notes the call on the "ads" channel; answers whether the advertisements are on.
    bool Request(const char* operation) const;

    // The game has asked for the banner and not hidden it since.
    bool m_BannerWanted = false;
};
