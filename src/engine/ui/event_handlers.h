// Pointer events: the data each handler receives and the handler interfaces. Components take
// part by also deriving from the interfaces they answer:
//     class Door : public MonoBehaviour, public IPointerClickHandler { ... };
// The event system sends an event to the object under the pointer or to its nearest ancestor
// that has a handler for it (enter and exit go to every object of the hovered chain).
#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

struct PointerEventData {
    Vector2 position;       // screen pixels, origin at the lower left
    Vector2 delta;          // movement since the last frame
    Vector2 pressPosition;  // where the pointer went down
    int pointerId = -1;     // -1 for the mouse, the finger id for a touch
    int button = 0;         // 0 = left (touches count as left)
    Ref<GameObject> pointerEnter;           // the object the pointer is over
    Ref<GameObject> pointerPress;           // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;        // the object hit when the pointer went down
    Ref<GameObject> pointerDrag;            // the drag handler chosen at the press
    Ref<GameObject> pointerCurrentRaycast;  // the object hit this frame
    std::vector<Ref<GameObject>> hovered;   // every object that has had an enter and no exit
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0;  // unscaled time of the last press
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine
