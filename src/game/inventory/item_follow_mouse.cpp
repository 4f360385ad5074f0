#include "game/inventory/item_follow_mouse.h"

#include <optional>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"
#include "flowchart/flowchart.h"
#include "game/ui_helpers/outline_frame.h"

namespace {

// The pointer on screen: the first touch on a touch screen, else the mouse.
engine::Vector3 PointerPosition() {
    engine::Vector2 p = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position
                                                        : engine::Input::mousePosition();
    return {p.x, p.y, 0};
}

// How much larger a lifted element is drawn, and how far its outline lies outside it.
constexpr float kLiftScale = 1.15f;
constexpr float kLiftOutlineMargin = 20;

// Whether the primary pointer was let go on the screen this frame (not a press cancelled by a
// screen opening over the room, which ends the press while the button or finger is still down).
bool PointerLetGo() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
    return engine::Input::GetMouseButtonUp(0);
}

// World units per screen pixel on the element's canvas: 1 on a canvas drawn straight in screen
// space, the camera's on one drawn through a camera.
float WorldPerPixel(const engine::RectTransform& rect) {
    engine::Camera* cam = engine::RectTransformUtility::CameraFor(rect);
    return cam ? cam->UnitsPerPixel() : 1.0f;
}

// The rectangle's extent on screen, in pixels.
engine::Rect ScreenRect(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    engine::Camera* cam = engine::RectTransformUtility::CameraFor(rect);
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        engine::Vector2 p = cam ? cam->WorldToScreenPoint(corners[i]).xy() : corners[i].xy();
        if (i == 0 || p.x < minX) minX = p.x;
        if (i == 0 || p.x > maxX) maxX = p.x;
        if (i == 0 || p.y < minY) minY = p.y;
        if (i == 0 || p.y > maxY) maxY = p.y;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The screen rectangle of a bar panel that is shown (its fader, if any, not transparent): its
// child "Bar", the strip the player sees, or else the panel itself; nothing when hidden.
std::optional<engine::Rect> ShownBar(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) return std::nullopt;
    if (auto* fader = go->GetComponent<engine::CanvasGroup>(); fader && fader->alpha() <= 0) return std::nullopt;
    engine::Transform* strip = go->transform()->Find("Bar");
    engine::RectTransform* rect = strip ? strip->gameObject()->rectTransform() : go->rectTransform();
    if (!rect) return std::nullopt;
    return ScreenRect(*rect);
}

// How far to move a span [lo, hi] so that it lies within [min, max] (to `min` when it is larger).
float ShiftInto(float lo, float hi, float min, float max) {
    if (lo < min || hi - lo > max - min) return min - lo;
    if (hi > max) return max - hi;
    return 0;
}

}  // namespace

void ItemFollowMouse::Start() { rectTransform = gameObject()->rectTransform(); }

void ItemFollowMouse::PointerDown() {
    moved_ = false;
    Mousevec3 = PointerPosition();
    pos = transform()->position();
    PassPointerThrough(true);
}

void ItemFollowMouse::PassPointerThrough(bool through) {
    if (!through) {
        for (auto& g : heldGraphics_)
            if (g) g->set_raycastTarget(true);
        heldGraphics_.clear();
        return;
    }
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>())
        if (g->raycastTarget()) {
            g->set_raycastTarget(false);
            heldGraphics_.emplace_back(g);
        }
}

void ItemFollowMouse::MoveItem() {
    moved_ = true;
    if (lifted_) SetLifted(false);
    engine::Vector3 pointer = PointerPosition();
    engine::Vector3 delta = pointer - Mousevec3;
    Mousevec3 = pointer;
    if (rectTransform) delta = delta * WorldPerPixel(*rectTransform);
    pos = pos + delta;
    transform()->set_position(pos);
    KeepInRoom();
}

void ItemFollowMouse::KeepInRoom() {
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    // The room shows between the inventory bar at the bottom and the top bar.
    float bottom = 0, top = static_cast<float>(engine::Screen::height());
    if (auto bar = ShownBar("ItemInventoryTab_Panel")) bottom = bar->y + bar->height;
    if (auto bar = ShownBar("Top_Panel")) top = bar->y;
    engine::Rect shown = ScreenRect(*rect);
    float dx = ShiftInto(shown.x, shown.x + shown.width, 0, static_cast<float>(engine::Screen::width()));
    float dy = ShiftInto(shown.y, shown.y + shown.height, bottom, top);
    if (dx == 0 && dy == 0) return;
    // Only the element moves back; `pos` keeps following the pointer, so the element comes out
    // from the edge again under the same point once the pointer returns.
    float k = WorldPerPixel(*rect);
    transform()->set_position(pos + engine::Vector3{dx * k, dy * k, 0});
}

void ItemFollowMouse::TriPointerEnter() { _isCanTri = true; }

void ItemFollowMouse::TriPointerExit() { _isCanTri = false; }

void ItemFollowMouse::TriPointerClick() {
    if (!lifted_) return;
    SetLifted(false);
    Place();
}

void ItemFollowMouse::SetLifted(bool lifted) {
    if (lifted == lifted_) return;
    lifted_ = lifted;
    if (lifted) {
        restScale_ = transform()->localScale();
        transform()->set_localScale(restScale_ * kLiftScale);
        if (!liftOutline_) liftOutline_ = outline_frame::Around(transform(), "LiftOutline", kLiftOutlineMargin);
        liftOutline_->SetActive(true);
    } else {
        transform()->set_localScale(restScale_);
        if (liftOutline_) liftOutline_->SetActive(false);
    }
}

void ItemFollowMouse::PointerUp() {
    PassPointerThrough(false);
    if (_isCanTri) {
        _isCanTri = false;
        SetLifted(false);
        Place();
        return;
    }
    // A tap lifts the element or puts it down; a press cancelled without a release does neither.
    if (!moved_ && PointerLetGo()) SetLifted(!lifted_);
}

void ItemFollowMouse::Place() {
    if (!Flowchart) {
        engine::Debug::LogError("inventory", "ItemFollowMouse on \"" + name() + "\": no Flowchart to tell \"IsCanTri\"");
        return;
    }
    Flowchart->SetBooleanVariable("IsCanTri", true);
}
