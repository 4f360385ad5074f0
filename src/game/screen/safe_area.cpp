#include "game/screen/safe_area.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/screen/banner_space.h"
#include "game/screen/screen_manager.h"

using namespace engine;

void ZLLayoutSafeArea::OnEnable() {
    if (applied_) return;
    applied_ = true;
    m_RectTransform = gameObject()->rectTransform();
    std::erase_if(laidOut_, [](const Ref<ZLLayoutSafeArea>& r) { return !r; });
    laidOut_.emplace_back(this);
    Change();
}

void ZLLayoutSafeArea::ChangeAll() {
    std::erase_if(laidOut_, [](const Ref<ZLLayoutSafeArea>& r) { return !r; });
    for (auto live = laidOut_; auto& r : live)
        if (r) r->Change();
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
    // A banner on screen lies along the bottom edge of the screen, over the unsafe strip if any.
    float bottom = s * safe.y;
    if (BannerSpace::Shown()) bottom = std::max(bottom, BannerSpace::kHeight);
    rect->set_offsetMin({s * safe.x, bottom});
    rect->set_offsetMax({-s * (W - safe.x - safe.width), -s * (H - safe.y - safe.height)});
    Vector3 p = rect->localPosition();
    p.z = depth;
    rect->set_localPosition(p);
}
