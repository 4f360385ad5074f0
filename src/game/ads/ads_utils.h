// One rewarded-video request from start to reward: permission and readiness are checked, the
// player is told in their language when no video can be shown (a native dialog with one close
// button), and the requester is called back once when the video is over, with whether it was
// watched to the end. `EXHelpUtils::SystemLanguage` gives the device language as a short code.
#pragma once

#include <string>

#include "game/framework/event_bus.h"
#include "game/framework/singletons.h"

class EXHelpUtils {
public:
    // "zh-cn" (Chinese, simplified or unspecified), "zh-hk" (traditional), "jp", "ko" or "en".
    static std::string SystemLanguage();
};

class AdsUtils : public Zell::ZLSingleton<AdsUtils> {
public:
    // Shows the rewarded video, or the dialog that says why it cannot be shown (the handler is
    // then never called). A second request while a video plays replaces the handler.
    void ShowRewardedVideo(Zell::ZLEventHandler handler);
    // Forgets the open request when its handler is bound to `target` (which is going away).
    void CancelRequest(Zell::ZLTarget target);
    // Texts not chosen and no request open: the state of a new process (tests).
    void Reset();

private:
    friend class Zell::ZLSingleton<AdsUtils>;
    AdsUtils() = default;
    // Chooses the dialog texts by the device language, on the first call only.
    void Init();
    void onRewardedVideoOverADS(const std::string& tag, const Zell::ZLEventArgs& args);

    bool m_IsInit = false;
    std::string m_NoPermission;
    std::string m_NoReady;
    std::string m_CloseBtn;
    Zell::ZLEventHandler m_Handler;
};
