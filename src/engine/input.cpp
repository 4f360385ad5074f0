/*
 * Turns a frame's queued events into input state and answers the static Input queries from it.
 * BeginFrame clears what lasts a single frame, applies the events in their order and then offers
 * the back key to the takers. Held buttons and unfinished touches carry over between frames, while
 * the down and up flags do not. The queries read the current engine's state, so they need a
 * current engine.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    // Kept for mouseDelta, which is the net movement of the frame: from x 10 to 50 and back to 20
    // gives 10, not 70.
    Vector2 before = mousePosition;
    for (int b = 0; b < 3; ++b) mouseDown[b] = mouseUp[b] = false;
    backDown = false;
    anyEvent = !events.empty();

    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto findTouch = [&](int id) -> Touch* {
        for (auto& t : touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    };

    for (const auto& e : events) {
        switch (e.type) {
            case InputEvent::Type::MouseMove: mousePosition = e.position; break;
            case InputEvent::Type::MouseDown:
                mousePosition = e.position;
                // Other button numbers still move the pointer but set no flag. A press and release
                // within one frame leave both mouseDown and mouseUp true and mouseHeld false.
                if (e.button >= 0 && e.button < 3) {
                    mouseDown[e.button] = true;
                    mouseHeld[e.button] = true;
                }
                break;
            case InputEvent::Type::MouseUp:
                mousePosition = e.position;
                if (e.button >= 0 && e.button < 3) {
                    mouseUp[e.button] = true;
                    mouseHeld[e.button] = false;
                }
                break;
            case InputEvent::Type::TouchDown:
                // New touches go to the end, so index 0 is the oldest touch still listed.
                touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
                break;
            case InputEvent::Type::TouchMove:
                if (Touch* t = findTouch(e.fingerId)) {
                    // Several moves in one frame add up: x from 100 to 104 to 109 gives 4 + 5 = 9.
                    // A move of an unknown finger is ignored.
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    // A touch that began this frame stays Began even if it also moved, or
                    // PrimaryPointerWentDown would miss it.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            case InputEvent::Type::TouchUp:
                if (Touch* t = findTouch(e.fingerId)) {
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    // The touch stays listed for the rest of this frame, so that readers see it
                    // end; the next BeginFrame removes it.
                    t->phase = TouchPhase::Ended;
                }
                break;
            case InputEvent::Type::BackKey: backDown = true; break;
        }
    }
    mouseDelta = mousePosition - before;
    if (backDown) {
        // A taker may add or remove takers while it answers.
        auto takers = backKeyTakers_;
        for (auto it = takers.rbegin(); it != takers.rend(); ++it)
            if (it->second && it->second()) {
                backDown = false;
                break;
            }
    }
}

// Ids count up from 1 and are not reused, so removing the same id twice does not take out a newer
// taker.
int InputState::AddBackKeyTaker(std::function<bool()> take) {
    backKeyTakers_.emplace_back(nextTakerId_, std::move(take));
    return nextTakerId_++;
}

void InputState::RemoveBackKeyTaker(int id) {
    std::erase_if(backKeyTakers_, [id](const auto& t) { return t.first == id; });
}

namespace {
const InputState& State() { return Engine::Current().input(); }
}

Vector2 Input::mousePosition() { return State().mousePosition; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && State().mouseDown[b]; }
bool Input::PrimaryPointerWentDown() {
    if (GetMouseButtonDown(0)) return true;
    // The count is tested first because GetTouch throws when there is no touch.
    return touchCount() > 0 && GetTouch(0).phase == TouchPhase::Began;
}
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && State().mouseHeld[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && State().mouseUp[b]; }
int Input::touchCount() { return static_cast<int>(State().touches.size()); }
// An index out of range throws std::out_of_range; a negative one becomes a huge size_t and throws
// as well.
Touch Input::GetTouch(int index) { return State().touches.at(static_cast<size_t>(index)); }
// Escape is the only KeyCode, so the argument is not looked at. The answer is false when a taker
// took the key.
bool Input::GetKeyDown(KeyCode) { return State().backDown; }

}  // namespace engine
