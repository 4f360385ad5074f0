#include "game/screen/canvas_match.h"

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/screen/screen_manager.h"

using namespace engine;

namespace {
// Just under 16:9 (1.7778), so that a 16:9 portrait screen already matches by width.
constexpr float kTallThreshold = 1.775f;
}

void CanvasScalerAdapte::OnEnable() {
    if (applied_) return;
    applied_ = true;
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler) {
        Debug::LogError("CanvasScalerAdapte on \"" + gameObject()->name() + "\" has no canvas scaler");
        return;
    }
    float ratio = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
    scaler->matchWidthOrHeight = ratio > kTallThreshold ? 0.0f : 1.0f;
}

void SetLocalUiCanvasMatch::OnEnable() {
    if (applied_) return;
    applied_ = true;
    auto* canvas = GetComponent<Canvas>();
    auto* scaler = GetComponent<CanvasScaler>();
    ScreenMgr* screen = ScreenMgr::Instance();
    if (!canvas || !scaler || !screen) {
        Debug::LogError("SetLocalUiCanvasMatch on \"" + gameObject()->name() + "\": " +
                        (!canvas ? "no canvas" : !scaler ? "no canvas scaler" : "there is no ScreenMgr"));
        return;
    }
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Camera::main();
    scaler->matchWidthOrHeight = screen->GetMatchWidthOrHeight();
}
