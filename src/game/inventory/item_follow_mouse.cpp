#include "game/inventory/item_follow_mouse.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "flowchart/flowchart.h"

namespace {

// The pointer on screen: the first touch on a touch screen, else the mouse.
engine::Vector3 PointerPosition() {
    engine::Vector2 p = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position
                                                        : engine::Input::mousePosition();
    return {p.x, p.y, 0};
}

}  // namespace

void ItemFollowMouse::Start() { rectTransform = gameObject()->rectTransform(); }

void ItemFollowMouse::PointerDown() {
    Mousevec3 = PointerPosition();
    pos = transform()->position();
}

void ItemFollowMouse::MoveItem() {
    engine::Vector3 pointer = PointerPosition();
    engine::Vector3 delta = pointer - Mousevec3;
    Mousevec3 = pointer;
    pos = pos + delta;
    transform()->set_position(pos);
}

void ItemFollowMouse::TriPointerEnter() { _isCanTri = true; }

void ItemFollowMouse::TriPointerExit() { _isCanTri = false; }

void ItemFollowMouse::PointerUp() {
    if (!_isCanTri) return;
    _isCanTri = false;
    if (!Flowchart) {
        engine::Debug::LogError("inventory", "ItemFollowMouse on \"" + name() + "\": no Flowchart to tell \"IsCanTri\"");
        return;
    }
    Flowchart->SetBooleanVariable("IsCanTri", true);
}
