// A draggable element of a level: it follows the pointer's movement while dragged, and releasing
// it over its drop target sets the story's boolean "IsCanTri". The five operations are bound to
// pointer events in the scene (an EventTrigger on the element and one on its drop target). The
// element always stays whole within the room's visible part, between the top bar and the
// inventory bar, so that it can be grabbed again wherever it is dropped. While it is held it lets
// the pointer through to what lies below, so its drop target, drawn beneath it, still learns that
// the pointer entered it; a press that ends without a release (a screen opened over the room
// cancels it) leaves the element where it is, and drops nothing.
//
// The same move without dragging: a tap on the element (a press let go without moving) lifts it,
// drawn larger with an outline; a tap on its drop target then places it there, as a drop would
// (the target's click is bound to `TriPointerClick`). A tap on the lifted element, or a drag of
// it, puts it down again.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Graphic;
class RectTransform;
}
namespace flowchart {
class Flowchart;
}

class ItemFollowMouse : public engine::MonoBehaviour {
public:
    // The pointer's screen position at the previous step of the drag.
    engine::Vector3 Mousevec3;
    // The element's world position during the drag.
    engine::Vector3 pos;
    engine::Ref<engine::RectTransform> rectTransform;
    // The flowchart that learns "IsCanTri" (editor field).
    engine::Ref<flowchart::Flowchart> Flowchart;

    void PointerDown();
    void MoveItem();
    void PointerUp();
    void TriPointerEnter();
    void TriPointerExit();
    // A tap on the drop target: places the lifted element there; nothing when it is not lifted.
    void TriPointerClick();

    bool IsOverTarget() const { return _isCanTri; }
    bool IsLifted() const { return lifted_; }

protected:
    void Start() override;

private:
    // Moves the element back inside the visible room if the drag took it under a bar or off screen.
    void KeepInRoom();
    // Lets the pointer through the element's graphics while it is held, and back afterwards.
    void PassPointerThrough(bool through);
    // Tells the story the element reached its drop target.
    void Place();
    void SetLifted(bool lifted);
    bool _isCanTri = false;
    bool moved_ = false;   // the press in progress has dragged the element
    bool lifted_ = false;  // lifted by a tap, waiting for a tap on its drop target
    engine::Vector3 restScale_{1, 1, 1};
    engine::Ref<engine::GameObject> liftOutline_;
    std::vector<engine::Ref<engine::Graphic>> heldGraphics_;
};
