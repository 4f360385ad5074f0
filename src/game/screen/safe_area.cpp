#include "game/screen/safe_area.h"

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/screen/screen_manager.h"

using namespace engine;

void ZLLayoutSafeArea::OnEnable() {
    if (applied_) return;
    applied_ = true;
    m_RectTransform = gameObject()->rectTransform();
    Change();
}

void ZLLayoutSafeArea::Change() {
    RectTransform* rect = m_RectTransform.Get();
    ScreenMgr* screen = ScreenMgr::Instance();
    if (!rect || !screen) {
        Debug::LogError(std::string("ZLLayoutSafeArea on \"") + gameObject()->name() + "\": " +
                        (rect ? "there is no ScreenMgr" : "the object has no layout rectangle"));
        return;
    }
    // Only the depth of the local position is put back: restoring its x and y would move the
    // rectangle's centre back and leave it half outside the safe area.
    float depth = rect->localPosition().z;
    Rect safe = Screen::safeArea();
    float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    float s = screen->UIScale();
    rect->set_offsetMin({s * safe.x, s * safe.y});
    rect->set_offsetMax({-s * (W - safe.x - safe.width), -s * (H - safe.y - safe.height)});
    Vector3 p = rect->localPosition();
    p.z = depth;
    rect->set_localPosition(p);
}
