/*
 * Fits the main canvas and camera to the screen. Awake publishes the instance and fetches the
 * canvas scaler before ScreenAdapte, which needs it to pick the axis to match; the UI scale and
 * camera size follow from that choice. Safe-area layout later reads the scale through the
 * instance, and the canvas width is recorded once the frame has ended.
 */
#include "game/screen/screen_manager.h"

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"

using namespace engine;

void ScreenMgr::Awake() {
    _instance = this;
    canvasScaler = GetComponent<CanvasScaler>();
    ScreenAdapte();
    StartCoroutine(RecordCanvasWidth());
}

void ScreenMgr::OnDestroy() {
    // Another manager may have taken over the instance by now, so only the current holder clears
    // it.
    if (_instance.Get() == this) _instance = nullptr;
}

Coroutine ScreenMgr::RecordCanvasWidth() {
    co_yield WaitForEndOfFrame{};
    if (auto* rect = gameObject()->rectTransform()) CanvasWidth = rect->rect().width;
}

float ScreenMgr::GetMatchWidthOrHeight() const {
    return canvasScaler ? canvasScaler->matchWidthOrHeight : m_MatchWidthOrHeight;
}

void ScreenMgr::ScreenAdapte() {
    // Without a scaler the UI scale, match weight and camera size all keep their earlier values.
    if (!canvasScaler) {
        Debug::LogError("ScreenMgr on \"" + gameObject()->name() + "\" has no canvas scaler: the screen is not adapted");
        return;
    }
    float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    float Rx = canvasScaler->referenceResolution.x, Ry = canvasScaler->referenceResolution.y;
    float r = W > H ? W / H : H / W;

    // With FixHeight and a 1080x1920 reference, a 1080x2400 screen has r = 2.22; 1920 / 2.22 = 864
    // is less than 1080, so the width is matched. A tie goes to the axis the setting names.
    bool byHeight = mScreenAdaptationEnum == ScreenAdaptationEnum::FixHeight ? Ry / r >= Rx : Rx / r > Ry;
    m_MatchWidthOrHeight = byHeight ? 1.0f : 0.0f;
    if (byHeight) {
        m_UIScale = Ry / H;
        m_CameraSize = Ry / 200.0f;
    } else {
        m_UIScale = Rx / W;
        // In that example the canvas is 2.22 * 1080 = 2400 units high, giving a camera size of 12.
        m_CameraSize = r * Rx / 200.0f;
    }
    if (Camera* cam = Camera::main()) cam->orthographicSize = m_CameraSize;
    else Debug::LogError("ScreenMgr: there is no main camera to size");
    canvasScaler->matchWidthOrHeight = m_MatchWidthOrHeight;
}
