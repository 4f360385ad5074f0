// "Show what I can touch": a long press on empty room space (a press that lands on nothing the
// player can use, held still for half a second) outlines, for a few seconds, everything in the
// room a press would reach there: objects that take clicks, presses or drags where they show, the
// pieces of an open close-up, its close button. Covered and hidden objects get no outline. The
// outlines are drawn over the room's "Canvas" and never take the pointer. It lives on the
// persistent UI root and works in every room from the start.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Engine;
class GameObject;
}

class TouchAid : public engine::MonoBehaviour {
public:
    // Seconds the press must be held, and how far (pixels) it may wander meanwhile.
    static constexpr double kHoldSeconds = 0.5;
    static constexpr float kStillPixels = 10;
    // Seconds the outlines stay on screen.
    static constexpr double kShowSeconds = 3;

    // Outlines the room's reachable objects now (replacing earlier outlines); returns how many.
    int ShowOutlines();
    void HideOutlines();
    bool IsShowing() const { return static_cast<bool>(overlay_); }

    // The room objects a press would reach where they show, in hierarchy order.
    static std::vector<engine::GameObject*> Reachable(engine::Engine& engine);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool watching_ = false;  // a press on empty room space is held
    double pressTime_ = 0;
    double shownTime_ = 0;
    engine::Vector2 pressAt_;
    engine::Ref<engine::GameObject> overlay_;
};
