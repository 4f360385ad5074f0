/*
 * Chooses how canvases scale to the screen and keeps each level's room between the two bars.
 * SetLocalUiCanvasMatch sets up its canvas once, measures it and joins the static list fitted_,
 * through which FitAll places the live rooms again. Fit reads the bars' positions at the moment of
 * the call, so a change of layout has to reach the bars first.
 */
#include "game/screen/canvas_match.h"

#include <algorithm>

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

// Screen rows (pixels from the bottom) of a bar's lower and upper edge.
bool RowsOf(Transform* bar, float& bottom, float& top) {
    if (!bar || !bar->gameObject()->rectTransform()) return false;
    Vector3 corners[4];
    bar->gameObject()->rectTransform()->GetWorldCorners(corners);
    Canvas* canvas = Canvas::RootCanvasOf(bar->gameObject());
    // With a render camera the corners are world points and must be projected; without one their y
    // is taken as screen rows directly.
    const Camera* camera = canvas ? canvas->renderCamera() : nullptr;
    bottom = top = camera ? camera->WorldToScreenPoint(corners[0]).y : corners[0].y;
    for (Vector3 c : corners) {
        const float y = camera ? camera->WorldToScreenPoint(c).y : c.y;
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    return true;
}
}  // namespace

void CanvasScalerAdapte::OnEnable() {
    if (applied_) return;
    // Set before the scaler is looked up, so a failed first attempt is logged once and not
    // repeated on later enables.
    applied_ = true;
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler) {
        Debug::LogError("CanvasScalerAdapte on \"" + gameObject()->name() + "\" has no canvas scaler");
        return;
    }
    float ratio = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
    // 0 matches the width, 1 the height. A 1080 x 1920 screen gives 1.778 and matches the width;
    // 1536 x 2048 gives 1.333 and matches the height.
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
    // The room is measured only here; later calls of Fit reuse this measurement to place it.
    if (auto* root = gameObject()->rectTransform()) fit_.Measure(*root, *scaler);
    // References to destroyed canvases test false and are dropped here, so the list does not grow
    // from level to level.
    std::erase_if(fitted_, [](const Ref<SetLocalUiCanvasMatch>& r) { return !r; });
    fitted_.emplace_back(this);
    Fit();
}

void SetLocalUiCanvasMatch::FitAll() {
    std::erase_if(fitted_, [](const Ref<SetLocalUiCanvasMatch>& r) { return !r; });
    // Walks a copy, so the loop stays valid if fitted_ changes during a Fit; the test of r covers
    // a canvas destroyed meanwhile.
    for (auto live = fitted_; auto& r : live)
        if (r) r->Fit();
}

void SetLocalUiCanvasMatch::Fit() {
    GameObject* ui = GameObject::Find("UICanvas");
    float topBarBottom = 0, topBarTop = 0, barBottom = 0, barTop = 0;
    // If the canvas or either bar cannot be found, the room stays where it is.
    if (!ui || !RowsOf(ui->transform()->Find("Top_Panel/Bar"), topBarBottom, topBarTop) ||
        !RowsOf(ui->transform()->Find("ItemInventoryTab_Panel/Bar"), barBottom, barTop)) {
        Debug::LogError("SetLocalUiCanvasMatch on \"" + gameObject()->name() +
                        "\": no UICanvas/Top_Panel/Bar and UICanvas/ItemInventoryTab_Panel/Bar to keep the room between");
        return;
    }
    // The free space runs from the upper edge of the inventory bar to the lower edge of the top
    // bar, in pixels from the bottom.
    fit_.Place({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, barTop, topBarBottom);
}
