/*
 * Turns a rewarded-video request into either a dialog or a one-time registration on the event bus.
 * The requester's handler waits in m_Handler until the unit raises the end event, which removes
 * the registration and passes the result on. Since there is one handler slot, one request is open
 * at a time.
 */
#include "game/ads/ads_utils.h"

#include "engine/application.h"
#include "engine/log.h"
#include "game/ads/ex_ads_manager.h"
#include "game/ui_helpers/native_dialog.h"

std::string EXHelpUtils::SystemLanguage() {
    using L = engine::SystemLanguage;
    switch (engine::Application::systemLanguage()) {
    case L::Chinese:
    case L::ChineseSimplified: return "zh-cn";
    case L::ChineseTraditional: return "zh-hk";
    case L::Japanese: return "jp";
    case L::Korean: return "ko";
    default: return "en";
    }
}

// Languages other than the two Chinese codes, "jp" and "ko" included, get the English texts.
void AdsUtils::Init() {
    if (m_IsInit) return;
    m_IsInit = true;
    const std::string code = EXHelpUtils::SystemLanguage();
    if (code == "zh-cn") {
        m_CloseBtn = "关闭";
        m_NoReady = "视频广告未填充！请稍后再试或检查网络。";
        m_NoPermission = "没有权限，无法获得广告！";
    } else if (code == "zh-hk") {
        m_CloseBtn = "關閉";
        m_NoReady = "視頻廣告未填充！請稍後再試或檢查網絡.";
        m_NoPermission = "沒有權限，無法獲得廣告!";
    } else {
        m_CloseBtn = "Close";
        m_NoReady = "No RewardedVideo! Please try again later or check the network.";
        m_NoPermission = "No Permission!";
    }
}

void AdsUtils::ShowRewardedVideo(Zell::ZLEventHandler handler) {
    Init();
    const std::string& id = EXADSManager::RewardedvideoAdsID;
    // Permission is tested before readiness, so a player without permission is not told to try
    // again later.
    const std::string* refusal = !EXADSManager::AdsIsPermission(id) ? &m_NoPermission
                                 : !EXADSManager::AdsIsReady(id)     ? &m_NoReady
                                                                     : nullptr;
    if (refusal) {
        if (ZLDialogManager* dialogs = ZLDialogManager::SP()) dialogs->ShowDialogClose("", *refusal, m_CloseBtn, nullptr);
        return;
    }
    Zell::ZLEventManager* bus = Zell::ZLEventManager::SP();
    if (!bus) {
        engine::Debug::LogError("ads", "AdsUtils.ShowRewardedVideo: no event bus to hear the video's end");
        return;
    }
    m_Handler = handler;
    // Registered before the video is requested, so that its end cannot be missed. The target
    // `this` is what RemoveEvent later finds the registration by.
    bus->AddEvent(EXADSManager::RewardedVideoOver_ADS, {this, &AdsUtils::onRewardedVideoOverADS}, this);
    EXADSManager::ShowRewardedVideo();
}

void AdsUtils::onRewardedVideoOverADS(const std::string& tag, const Zell::ZLEventArgs& args) {
    if (Zell::ZLEventManager* bus = Zell::ZLEventManager::SP()) bus->RemoveEvent(EXADSManager::RewardedVideoOver_ADS, this);
    if (!m_Handler) return;
    Zell::ZLEventHandler handler = m_Handler;
    // Emptied before the call, because the handler may start another request; clearing afterwards
    // would wipe the new handler.
    m_Handler = {};
    // An event without arguments counts as not watched to the end.
    handler(tag, Zell::ZLEventArgs{args.empty() ? std::any(false) : args[0]});
}

// The bus registration stays: the next end event finds no handler, removes the registration and
// returns.
void AdsUtils::CancelRequest(Zell::ZLTarget target) {
    if (m_Handler.Object() == target) m_Handler = {};
}

void AdsUtils::Reset() {
    m_IsInit = false;
    m_NoPermission.clear();
    m_NoReady.clear();
    m_CloseBtn.clear();
    m_Handler = {};
}
