// Turns the frame's pointer into UI events, like a standalone input module: the pointer is the
// first touch when there is one, else the mouse (left button). Each frame it raycasts the
// pointer, updates enter and exit, and on press, move and release sends down, begin drag, drag,
// up, click, drop and end drag. An exception escaping a handler is reported with the component
// and the event, and dispatch goes on.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/event_handlers.h"

namespace engine {

class InputState;
class UISystem;

class EventSystem {
public:
    explicit EventSystem(UISystem& ui);

    // Pixels the pointer must move while held before a drag begins.
    float dragThreshold = 10;

    // The event system of the current engine.
    static EventSystem& current();

    void Process(const InputState& input);

    // Ends every press in progress as if its pointer had been lifted away from the game, for a
    // screen that opens over it: the pointer leaves what it hovers, the pressed object gets its
    // pointer-up and a drag its end, and nothing is clicked or dropped. A button or finger still
    // held does nothing more until it is pressed again.
    void CancelPresses();

    // Whether the last raycast of this pointer (-1: the mouse; else a finger id) hit a graphic.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The state of a pointer as last processed, or null if it never was.
    const PointerEventData* PointerData(int pointerId) const;

private:
    struct Pointer {
        PointerEventData data;
        bool held = false;
        bool overUI = false;
        bool seen = false;  // data.position is meaningful
        bool cancelled = false;  // its press was cancelled and it has not let go yet
        Ref<GameObject> lastPress;
    };
    Pointer& PointerFor(int id);
    void ProcessPointer(Pointer& p, Vector2 position, bool pressed, bool released, bool touch);
    void Press(Pointer& p, GameObject* hit, bool touch);
    void Drag(Pointer& p);
    void Release(Pointer& p, GameObject* hit, bool touch);
    void UpdateHover(PointerEventData& d, GameObject* target);

    UISystem& ui_;
    std::vector<std::unique_ptr<Pointer>> pointers_;
};

}  // namespace engine
