#include "game/ads/zl_sdk.h"
#include "game/ads/register_ads_types.h"

#include <any>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_utils.h"
#include "game/ads/ex_ads_manager.h"
#include "game/ads/plugin_sdk_util.h"
#include "game/level/game_root.h"
#include "game/level/level.h"
#include "game/framework/scheduler.h"
#include "game/hints/tip_mgr.h"
#include "game/plugin/channel_manager.h"
#include "game/plugin/plugin_sdk_mgr.h"
#include "game/panels/game_panels.h"
#include "game/panels/panel_stack.h"

const std::string ZlSdk::key = LR_SDK_KEY;

void ZlSdk::Awake() {
    MonoSingleton<ZlSdk>::Awake();
    Instance()->OnSingletonInit();
}

void ZlSdk::OnSingletonInit() {
    MonoSingleton<ZlSdk>::OnSingletonInit();
    Init();
    _initChannel();
}

void ZlSdk::Init() {
    // A later start in the same process (another engine: the program's tests) starts the adverts
    // afresh: those of an earlier start belong to the bus, scheduler and plug-in replaced here.
    EXADSManager::Init(nullptr);
    ZLAdsManager::Reset();
    Zell::ZLEventManager::SetSP(std::make_unique<Zell::ZLEventManager>());
    Zell::ZLSchedule::SetSP(std::make_unique<Zell::ZLSchedule>());
    EXPluginSDKUtil::Init(key);
    StartCoroutine(EXPluginSDKUtil::delayInitADS());
    StartCoroutine(_showBannerOnceAdsStart());
}

// The adverts start a moment after the game (delayInitADS); a banner the game asked for before
// then (a room entered at once) comes on screen as soon as they have.
engine::Coroutine ZlSdk::_showBannerOnceAdsStart() {
    co_yield engine::WaitUntil{&EXADSManager::HasAdapter};
    if (m_BannerWanted) EXADSManager::ShowBanner(EXADSManager::BannerAdsID);
}

void ZlSdk::_initChannel() {
    ZLChannel::ChannelManager::SP().Init(ZLChannel::ChannelManager::ChannelCfgPath(ZLPluginSDKMgr::ChannelName()));
}

// The exit flow's question comes over the room: a drag in progress there ends first, so that the
// item is not left moving under the question.
void ZlSdk::Update() {
    if (!IsInitAd || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    engine::EventSystem::current().CancelPresses();
    ZLPluginSDKMgr::ExiteGame();
}

// The scheduler runs the ad timers; the bus sweep clears the registrations removed this frame.
void ZlSdk::LateUpdate() {
    if (IsInitAd)
        if (Zell::ZLSchedule* schedule = Zell::ZLSchedule::SP()) schedule->Update(engine::Time::deltaTime());
    if (Zell::ZLEventManager* bus = Zell::ZLEventManager::SP()) bus->Update();
}

// The adverts this host started end with it, while the bus and the scheduler their units leave
// still exist: left to the program's end, the manager would go after them.
void ZlSdk::OnDestroy() {
    AdsUtils::SP().CancelRequest(this);
    ZLAdsManager::Reset();
}

bool ZlSdk::Request(const char* operation) const {
    engine::Debug::Log("ads", std::string("ZlSdk.") + operation + (IsInitAd ? "" : " (adverts off)"));
    return IsInitAd;
}

void ZlSdk::ShowBannerAd() {
    if (!Request("ShowBannerAd")) return;
    m_BannerWanted = true;
    StartCoroutine(_showBannerAd());
}
void ZlSdk::HideBannerAd() {
    if (!Request("HideBannerAd")) return;
    m_BannerWanted = false;
    EXADSManager::HideBanner(EXADSManager::BannerAdsID);
}
void ZlSdk::ShowIntertertalAd() {
    if (Request("ShowIntertertalAd")) EXADSManager::ShowInterstitial();
}
void ZlSdk::LoadInterteristalAd() { Request("LoadInterteristalAd"); }
void ZlSdk::ShowCubeAd() {
    if (Request("ShowCubeAd")) StartCoroutine(_showRectAd());
}
void ZlSdk::HideCubeAd() {
    if (Request("HideCubeAd")) EXADSManager::HideBanner(EXADSManager::RectAdsID);
}
void ZlSdk::LoadCubeAd() { Request("LoadCubeAd"); }
void ZlSdk::LoadRewardVideoAd() { Request("LoadRewardVideoAd"); }

// A hide in the same frame wins; before the adverts have started, their start shows it.
engine::Coroutine ZlSdk::_showBannerAd() {
    co_yield engine::WaitForEndOfFrame{};
    if (m_BannerWanted && EXADSManager::HasAdapter()) EXADSManager::ShowBanner(EXADSManager::BannerAdsID);
}

engine::Coroutine ZlSdk::_showRectAd() {
    co_yield engine::WaitForEndOfFrame{};
    GameRoot* game = GameRoot::Instance();
    AD_Panel* panel = game ? game->AdPanel() : nullptr;
    engine::Transform* anchor = panel ? panel->RectAd_Tran.Get() : nullptr;
    if (!anchor) {
        engine::Debug::LogError("ads", "ZlSdk.ShowCubeAd: there is no advert panel with a RectAd_Tran to place the rectangle at");
        co_return;
    }
    // The camera the anchor's canvas is drawn through projects it; an overlay canvas has none, its
    // world coordinates being screen pixels already (the main camera would throw it off screen).
    engine::Canvas* canvas = engine::Canvas::RootCanvasOf(anchor->gameObject());
    const engine::Camera* camera = canvas ? canvas->renderCamera() : engine::Camera::main();
    engine::Vector3 world = anchor->position();
    EXADSManager::ShowBanner(EXADSManager::RectAdsID, {world.x, world.y}, camera);
}

void ZlSdk::OnWatchAd(RewardType r, const char* operation) {
    engine::Debug::Log("ads", std::string("ZlSdk.") + operation +
                                  (OpenTestMode_RewardeAd ? " (test mode)" : IsInitAd ? "" : " (adverts off)"));
    if (OpenTestMode_RewardeAd) {
        mcuRewardType = r;
        RewardAdResultCallBack(r);
        return;
    }
    if (!IsInitAd) return;
    mcuRewardType = r;
    AdsUtils::SP().ShowRewardedVideo({this, &ZlSdk::OnCallback});
}

void ZlSdk::OnWatchAd_ByGetTextTipBtn() { OnWatchAd(RewardType::TextTip, "OnWatchAd_ByGetTextTipBtn"); }
void ZlSdk::OnWatchAd_ByGetAnswerTipBtn() { OnWatchAd(RewardType::AnwserTip, "OnWatchAd_ByGetAnswerTipBtn"); }
void ZlSdk::OnWatchAd_ByOpenTishiPanel() { OnWatchAd(RewardType::OpenTishiPanel, "OnWatchAd_ByOpenTishiPanel"); }

void ZlSdk::OnCallback(const std::string&, const Zell::ZLEventArgs& args) {
    const bool* watched = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
    if (watched && *watched) RewardAdResultCallBack(mcuRewardType);
}

void ZlSdk::RewardAdResultCallBack(RewardType ty) {
    if (ty != RewardType::TextTip && ty != RewardType::AnwserTip && ty != RewardType::OpenTishiPanel) return;
    if (ty == RewardType::OpenTishiPanel) {
        if (UIManager* ui = UIManager::Instance())
            ui->PushPanel(UIPanelType::TiShi_Panel);
        else
            engine::Debug::LogError("ads", "ZlSdk: there is no UIManager to open the hint window");
    }
    GameRoot* game = GameRoot::Instance();
    Level* level = game ? game->GetCurrLevel() : nullptr;
    TipMgr* tips = TipMgr::Instance();
    if (!level || !tips) {
        engine::Debug::LogError("ads", std::string("ZlSdk: the reward unlocks nothing: there is no ") +
                                           (!level ? "current level" : "hint manager"));
        return;
    }
    tips->UpdateTipInfo(level->Id);
    tips->OnClickTipBtn();
}

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    registry.Register<ZlSdk, engine::MonoBehaviour>("ZlSdk")
        .Field("IsInitAd", &ZlSdk::IsInitAd, "The advertisements are switched on")
        .Field("OpenTestMode_RewardeAd", &ZlSdk::OpenTestMode_RewardeAd,
               "Test mode: a rewarded-video request grants its reward at once, without a video")
        .Method("ShowBannerAd", &ZlSdk::ShowBannerAd)
        .Method("HideBannerAd", &ZlSdk::HideBannerAd)
        .Method("ShowIntertertalAd", &ZlSdk::ShowIntertertalAd)
        .Method("ShowCubeAd", &ZlSdk::ShowCubeAd)
        .Method("HideCubeAd", &ZlSdk::HideCubeAd)
        .Method("OnWatchAd_ByGetTextTipBtn", &ZlSdk::OnWatchAd_ByGetTextTipBtn)
        .Method("OnWatchAd_ByGetAnswerTipBtn", &ZlSdk::OnWatchAd_ByGetAnswerTipBtn)
        .Method("OnWatchAd_ByOpenTishiPanel", &ZlSdk::OnWatchAd_ByOpenTishiPanel);
}
