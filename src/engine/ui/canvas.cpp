/*
 * Fits a canvas's rectangle to the screen or to a camera's view. While active, a canvas is listed
 * with the UI system; DriveRootRect gathers the inputs of the layout, compares them with those
 * last applied and rewrites the rectangle only on a difference.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"

namespace engine {

Camera* Canvas::renderCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = worldCamera.Get();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

// Climbs all the way up and keeps overwriting root, so the last active canvas found is the
// outermost. Unlike isRootCanvas, the search includes the starting object.
Canvas* Canvas::RootCanvasOf(const GameObject* go) {
    Canvas* root = nullptr;
    for (; go; go = go->Parent())
        if (auto* c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return root;
}

void Canvas::OnBecameActive() {
    // The default width of -1 matches no real screen, so the next DriveRootRect places the
    // rectangle afresh.
    driven_ = {};
    Engine::Current().ui().AddCanvas(this);
}

void Canvas::OnBecameInactive() { Engine::Current().ui().RemoveCanvas(this); }

bool Canvas::DriveRootRect(int screenWidth, int screenHeight) {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return false;
    float scale = 1;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        scale = scaler->ScaleFor({static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
    // Written as a negation so that NaN is caught too; sizes are divided by scale below.
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    Camera* cam = renderCamera();
    // The camera's position and zoom are part of the comparison, so the canvas follows a moving
    // camera.
    Driven now{screenWidth, screenHeight, scale, cam, cam ? cam->transform()->position() : Vector3{},
               cam ? cam->UnitsPerPixel() : 1};
    if (now == driven_) return false;
    driven_ = now;
    scaleFactor_ = scale;
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    rt->set_pivot({0.5f, 0.5f});
    // On a 1600x1200 overlay with scale 2, the size is 800x600 units, drawn at scale 2 and centred
    // on (800, 600).
    rt->set_sizeDelta({w / scale, h / scale});
    if (cam) {
        // World units per canvas unit, so that the canvas covers the camera's view.
        float s = scale * now.unitsPerPixel;
        rt->set_localScale({s, s, 1});
        rt->set_position({now.cameraPosition.x, now.cameraPosition.y, 0});
    } else {
        rt->set_localScale({scale, scale, 1});
        rt->set_position({w * 0.5f, h * 0.5f, 0});
    }
    return true;
}

}  // namespace engine
