/*
 * Turns one pointer position and its pressed and released state into handler calls on game
 * objects. Process picks the pointer and ProcessPointer raycasts once, then runs hover, press,
 * drag and release in that order, so a press and a release arriving together still make a whole
 * click. State that outlives a frame sits in one Pointer record per id, whose held and cancelled
 * flags decide which steps run. Receivers are found by climbing from the hit object through its
 * parents, and Execute contains what their handlers throw.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr int kMouseId = -1;
constexpr double kDoubleClickSeconds = 0.3;

// A component that is not a Behaviour has no enabled state to ask for, so being alive is enough
// for it.
bool CanReceive(const Component* c) {
    if (!c->IsAlive()) return false;
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

template <class H>
bool HasHandler(const GameObject* go) {
    for (const auto& c : go->Components())
        if (dynamic_cast<H*>(c.get()) && CanReceive(c.get())) return true;
    return false;
}

// The object itself or its nearest ancestor with a live handler of this kind.
template <class H>
GameObject* HandlerOf(GameObject* go) {
    // A dead object or one without a handler is passed over and the climb goes on; a null start
    // gives null.
    for (; go; go = go->Parent())
        if (go->IsAlive() && HasHandler<H>(go)) return go;
    return nullptr;
}

// Calls the event on every live handler of the object, in component order.
template <class H>
bool Execute(GameObject* go, PointerEventData& data, void (H::*method)(PointerEventData&), const char* name) {
    if (!go || !go->IsAlive()) return false;
    bool any = false;
    const auto& components = go->Components();
    // Liveness is tested again before each component: once a handler has ended the object, the
    // handlers after it are skipped.
    for (size_t i = 0; i < components.size() && go->IsAlive(); ++i) {
        Component* c = components[i].get();
        auto* h = dynamic_cast<H*>(c);
        if (!h || !CanReceive(c)) continue;
        // Set before the call, so a handler that throws still counts as having received the event.
        any = true;
        try {
            (h->*method)(data);
        } catch (const std::exception& e) {
            Engine::Current().ReportCallbackError(c, name, e);
        } catch (...) {
            Engine::Current().ReportCallbackError(c, name);
        }
    }
    return any;
}

// Only the nearest handling object gets the event; it does not bubble further. That object is
// returned even if its handler threw, and null means nobody was there to take it.
template <class H>
GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, void (H::*method)(PointerEventData&),
                             const char* name) {
    GameObject* target = HandlerOf<H>(go);
    if (target) Execute<H>(target, data, method, name);
    return target;
}

// The nearest object that is `a` or an ancestor of it and also `b` or an ancestor of `b`.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    // For a = Canvas/Panel/Button and b = Canvas/Panel/Icon the first match is Panel. If one
    // object is an ancestor of the other, that ancestor is the result.
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(UISystem& ui) : ui_(ui) {}

EventSystem& EventSystem::current() { return Engine::Current().ui().eventSystem(); }

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (auto& p : pointers_)
        if (p->data.pointerId == id) return *p;
    // Records are held by unique_ptr, so a Pointer& stays valid when the vector grows.
    auto& p = pointers_.emplace_back(std::make_unique<Pointer>());
    p->data.pointerId = id;
    return *p;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& p : pointers_)
        if (p->data.pointerId == pointerId) return p->overUI;
    return false;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    for (const auto& p : pointers_)
        if (p->data.pointerId == pointerId) return &p->data;
    return nullptr;
}

void EventSystem::Process(const InputState& input) {
    if (!input.touches.empty()) {
        const Touch& t = input.touches.front();
        Pointer& p = PointerFor(t.fingerId);
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A touch that began and ended within one frame is a press and a release.
        bool pressed = t.phase == TouchPhase::Began || (released && !p.held);
        ProcessPointer(p, t.position, pressed, released, true);
        return;
    }
    ProcessPointer(PointerFor(kMouseId), input.mousePosition, input.mouseDown[0], input.mouseUp[0], false);
}

void EventSystem::ProcessPointer(Pointer& p, Vector2 position, bool pressed, bool released, bool touch) {
    PointerEventData& d = p.data;
    // The first sighting of a pointer and the start of a touch have no earlier position to measure
    // from, so their delta is zero; otherwise the jump from the last finger's position would look
    // like motion. After that, going from (100, 50) to (103, 54) gives (3, 4).
    d.delta = p.seen && !(touch && pressed) ? position - d.position : Vector2{};
    d.position = position;
    p.seen = true;
    Graphic* hitGraphic = ui_.Raycast(position);
    GameObject* hit = hitGraphic ? hitGraphic->gameObject() : nullptr;
    d.pointerCurrentRaycast = hit;
    p.overUI = hit != nullptr;

    // The button or finger of a cancelled press does nothing until it lets go.
    if (p.cancelled) {
        // The release only clears the flag; returning right after it keeps that release from
        // becoming a click. It also stops a finished touch, which Process reports as pressed
        // because held is false, from starting a new press.
        if (released) p.cancelled = false;
        if (!touch) UpdateHover(d, hit);
        return;
    }
    // The mouse hovers whether held or not; a finger only while it touches the screen (it enters
    // on the press, then follows the drag into and out of what it passes over).
    if (!touch || p.held) UpdateHover(d, hit);
    // Press sets held, so the two tests after it also act on a press made in this same call.
    if (pressed) Press(p, hit, touch);
    if (p.held) Drag(p);
    if (released && p.held) Release(p, hit, touch);
}

void EventSystem::Press(Pointer& p, GameObject* hit, bool touch) {
    PointerEventData& d = p.data;
    d.eligibleForClick = true;
    // Drag runs right after this in the same call; a zero delta keeps the mouse movement that led
    // to the press from counting as dragging.
    d.delta = {};
    d.dragging = false;
    d.pressPosition = d.position;
    // A finger has not hovered before it lands, so its enter events are sent here, ahead of
    // OnPointerDown.
    if (touch) UpdateHover(d, hit);

    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, d, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    // Without a down handler the click handler's object becomes the pressed one, so Release has
    // something to match. Pressing a label inside a button thus presses the button.
    if (!press) press = HandlerOf<IPointerClickHandler>(hit);
    double now = Engine::Current().time().unscaledTime;
    // The gap is measured from the previous press, not from the first: presses of one object at
    // 1.0, 1.2 and 1.4 seconds count 1, 2, 3, and another at 2.0 starts again at 1. A press on
    // nothing always counts 1.
    if (press && p.lastPress == press && now - d.clickTime < kDoubleClickSeconds) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    p.lastPress = press;

    d.pointerPress = press;
    d.rawPointerPress = hit;
    // Looked up separately from the press, so it can be another object, such as a scrolling list
    // around the pressed button.
    d.pointerDrag = HandlerOf<IDragHandler>(hit);
    p.held = true;
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.Get();
    bool moving = d.delta.x != 0 || d.delta.y != 0;
    // A pointer held still sends no drag events, even in the middle of a drag.
    if (!drag || !moving) return;
    // The distance is taken from the press point, not per frame. With a threshold of 10, an offset
    // of (6, 0) is too short and (6, 8) begins the drag; once begun, moving back does not end it.
    if (!d.dragging && (d.position - d.pressPosition).Magnitude() >= dragThreshold) {
        Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
        d.dragging = true;
    }
    if (!d.dragging) return;
    // A drag taken by another object than the press cancels the press.
    if (d.pointerPress.Get() != drag) {
        // From the second time on pointerPress is null, which Execute ignores, so the pointer-up
        // is sent once per drag.
        Execute<IPointerUpHandler>(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Fetched again because the handlers above may have called CancelPresses, which nulls
    // pointerDrag.
    Execute<IDragHandler>(d.pointerDrag.Get(), d, &IDragHandler::OnDrag, "OnDrag");
}

void EventSystem::Release(Pointer& p, GameObject* hit, bool touch) {
    PointerEventData& d = p.data;
    // The press is over before its handlers run: a click that opens a screen cancels nothing.
    p.held = false;
    Execute<IPointerUpHandler>(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    // The click handler is searched from what is under the pointer now. Pressing a button's label
    // and letting go over its icon still clicks; letting go over another button does not.
    GameObject* clickHandler = HandlerOf<IPointerClickHandler>(hit);
    // Read after OnPointerUp, since that handler receives the data and can change it.
    GameObject* press = d.pointerPress.Get();
    // A release is a click or a drop, not both. An object that handles both press and drag stays
    // eligible, so dragging it and letting go over it clicks.
    if (press && press == clickHandler && d.eligibleForClick)
        Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
    else if (d.pointerDrag && d.dragging)
        ExecuteHierarchy<IDropHandler>(hit, d, &IDropHandler::OnDrop, "OnDrop");

    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    // The end of the drag comes after the drop, and dragging and pointerDrag are cleared only
    // afterwards, so OnEndDrag can still read them.
    if (d.pointerDrag && d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), d, &IEndDragHandler::OnEndDrag, "OnEndDrag");
    d.dragging = false;
    d.pointerDrag = nullptr;
    // A finger that leaves the screen leaves whatever it was over.
    if (touch) UpdateHover(d, nullptr);
}

void EventSystem::CancelPresses() {
    for (auto& p : pointers_) {
        // Pointers that are not held keep their hover state.
        if (!p->held) continue;
        PointerEventData& d = p->data;
        UpdateHover(d, nullptr);
        // Cleared before the pointer-up, so its handler can tell that no click will follow.
        d.eligibleForClick = false;
        Execute<IPointerUpHandler>(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
        if (d.pointerDrag && d.dragging)
            Execute<IEndDragHandler>(d.pointerDrag.Get(), d, &IEndDragHandler::OnEndDrag, "OnEndDrag");
        d.dragging = false;
        d.pointerDrag = nullptr;
        p->held = false;
        // Makes ProcessPointer ignore this pointer's presses and drags until its release is seen.
        p->cancelled = true;
    }
}

void EventSystem::UpdateHover(PointerEventData& d, GameObject* target) {
    GameObject* old = d.pointerEnter.Get();
    // A null old object with entries still in hovered means the entered object is gone while its
    // ancestors are still owed an exit, so that case goes on.
    if (old == target && (old || d.hovered.empty())) return;
    GameObject* common = nullptr;
    if (!old || !target) {
        // Leaving everything (or the old object is gone): exit every object still hovered.
        for (size_t i = d.hovered.size(); i-- > 0;)
            Execute<IPointerExitHandler>(d.hovered[i].Get(), d, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
        d.hovered.clear();
        d.pointerEnter = nullptr;
        if (!target) return;
    } else {
        // Objects above the common one hear nothing. Moving from Panel/A to Panel/B exits A and
        // enters B, while Panel stays hovered.
        common = CommonRoot(old, target);
        for (GameObject* t = old; t && t != common; t = t->Parent()) {
            Execute<IPointerExitHandler>(t, d, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
            // Entries whose object no longer exists are dropped along the way.
            std::erase_if(d.hovered, [t](const Ref<GameObject>& h) { return h.Get() == t || !h; });
        }
    }
    d.pointerEnter = target;
    // After a full leave common is null, so the climb reaches the root.
    for (GameObject* t = target; t && t != common; t = t->Parent()) {
        if (!t->IsAlive()) break;
        Execute<IPointerEnterHandler>(t, d, &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter");
        // Recorded whether or not a handler took the enter, so a later full leave covers the whole
        // chain.
        d.hovered.emplace_back(t);
    }
}

}  // namespace engine
