// Shrinks a full-screen layout rectangle (anchors stretched over its parent) to the screen's safe
// area when it is first enabled, and keeps its bottom edge above a banner advert's space while a
// banner is on screen (banner_space.h; laid out again when the banner comes or goes).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

class ZLLayoutSafeArea : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> m_RectTransform;

    void Change();
    // Lays out again every live rectangle that has been laid out once.
    static void ChangeAll();

protected:
    void OnEnable() override;

private:
    bool applied_ = false;
    static inline std::vector<engine::Ref<ZLLayoutSafeArea>> laidOut_;
};
