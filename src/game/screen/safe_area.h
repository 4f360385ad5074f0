// Shrinks a full-screen layout rectangle (anchors stretched over its parent) to the screen's safe
// area, once, when it is first enabled.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

class ZLLayoutSafeArea : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> m_RectTransform;

    void Change();

protected:
    void OnEnable() override;

private:
    bool applied_ = false;
};
