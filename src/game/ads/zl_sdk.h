// The SDK host: the component through which the game reaches the advertisements. One instance,
// `ZlSdk::Instance()` (placed on "UICanvas" in the start scene; made on a new object "ZlSdk" when
// there is none).
//
// `IsInitAd` switches the advertisements on. It stays false until the SDK start-up is built; while
// it is false every advert operation does nothing. Each operation notes its call on the log
// channel "ads" ("ZlSdk.ShowIntertertalAd"), so the requests the game makes can be followed
// (`Debug::EnableChannel("ads")`) and checked in tests.
#pragma once

#include "engine/type_registry.h"
#include "game/framework/mono_singleton.h"

class ZlSdk : public MonoSingleton<ZlSdk> {
public:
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

    // Editor setting: the advertisements are switched on.
    bool IsInitAd = false;

    // Sweeps the registrations removed from the event bus this frame, when there is a bus.
    void LateUpdate() override;

private:
    // Notes the call on the "ads" channel.
    void Request(const char* operation) const;
};

void RegisterAdsTypes(engine::TypeRegistry& registry);
