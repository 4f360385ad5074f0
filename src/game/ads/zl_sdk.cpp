#include "game/ads/zl_sdk.h"

#include <string>

#include "engine/log.h"
#include "game/framework/event_bus.h"

// With the advertisements off the request ends here. Switched on, it has nowhere to go until the
// advert manager is installed, which the warning says.
void ZlSdk::Request(const char* operation) const {
    engine::Debug::Log("ads", std::string("ZlSdk.") + operation + (IsInitAd ? "" : " (adverts off)"));
    if (IsInitAd)
        engine::Debug::LogWarning("ads", std::string("ZlSdk.") + operation + ": no advert manager is installed");
}

void ZlSdk::LateUpdate() {
    if (Zell::ZLEventManager* bus = Zell::ZLEventManager::SP()) bus->Update();
}

void ZlSdk::ShowBannerAd() { Request("ShowBannerAd"); }
void ZlSdk::HideBannerAd() { Request("HideBannerAd"); }
void ZlSdk::ShowIntertertalAd() { Request("ShowIntertertalAd"); }
void ZlSdk::LoadInterteristalAd() { Request("LoadInterteristalAd"); }
void ZlSdk::ShowCubeAd() { Request("ShowCubeAd"); }
void ZlSdk::HideCubeAd() { Request("HideCubeAd"); }
void ZlSdk::LoadCubeAd() { Request("LoadCubeAd"); }
void ZlSdk::LoadRewardVideoAd() { Request("LoadRewardVideoAd"); }
void ZlSdk::OnWatchAd_ByGetTextTipBtn() { Request("OnWatchAd_ByGetTextTipBtn"); }
void ZlSdk::OnWatchAd_ByGetAnswerTipBtn() { Request("OnWatchAd_ByGetAnswerTipBtn"); }
void ZlSdk::OnWatchAd_ByOpenTishiPanel() { Request("OnWatchAd_ByOpenTishiPanel"); }

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    registry.Register<ZlSdk, engine::MonoBehaviour>("ZlSdk")
        .Field("IsInitAd", &ZlSdk::IsInitAd, "The advertisements are switched on")
        .Method("ShowBannerAd", &ZlSdk::ShowBannerAd)
        .Method("HideBannerAd", &ZlSdk::HideBannerAd)
        .Method("ShowIntertertalAd", &ZlSdk::ShowIntertertalAd)
        .Method("ShowCubeAd", &ZlSdk::ShowCubeAd)
        .Method("HideCubeAd", &ZlSdk::HideCubeAd);
}
