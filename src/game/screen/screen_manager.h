// Screen adaptation of the main UI canvas: whether it scales by the screen's width or height, the
// main camera's orthographic size to match, and the scale between screen pixels and canvas units.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {
class TypeRegistry;
}

enum class ScreenAdaptationEnum : int32_t { FixHeight = 0, FixWidth = 1 };

class ScreenMgr : public engine::MonoBehaviour {
public:
    // The one screen manager, set when it is created; null before.
    static ScreenMgr* Instance() { return _instance.Get(); }

    // Canvas units per screen pixel.
    float UIScale() const { return m_UIScale; }
    // The main canvas scaler's current match weight (0 width, 1 height).
    float GetMatchWidthOrHeight() const;

    // Chooses the match weight and camera size for the current screen.
    void ScreenAdapte();

    engine::Ref<engine::CanvasScaler> canvasScaler;
    ScreenAdaptationEnum mScreenAdaptationEnum = ScreenAdaptationEnum::FixHeight;
    float m_MatchWidthOrHeight = 0;
    float m_CameraSize = 0;
    float m_UIScale = 1;
    // The canvas's width in canvas units, recorded at the end of the first frame.
    float CanvasWidth = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine RecordCanvasWidth();
    static inline engine::Ref<ScreenMgr> _instance;
};
