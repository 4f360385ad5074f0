// Pointer, touch and back-key input. The backend (or a test) queues raw events; at the start of
// each frame they become this frame's state: pressed-this-frame, held and released-this-frame.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin at the lower left
    Vector2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape };  // Escape is also the Android back key

struct InputEvent {
    enum class Type { MouseMove, MouseDown, MouseUp, TouchDown, TouchMove, TouchUp, BackKey };
    Type type = Type::MouseMove;
    Vector2 position;  // screen pixels, origin at the lower left
    int button = 0;    // mouse button, 0 = left
    int fingerId = 0;
};

class InputState {
public:
    // Turns the events queued for this frame into the frame's state.
    void BeginFrame(const std::vector<InputEvent>& events);

    // A screen over the game that takes the back key, as an Android activity or dialog in front
    // of the game does (on the desktop, the stand-ins' views): when the back key goes down, the
    // takers are asked, newest first; the first that answers true has taken it, and the game
    // does not see it this frame. Returns an id for RemoveBackKeyTaker.
    int AddBackKeyTaker(std::function<bool()> take);
    void RemoveBackKeyTaker(int id);

    Vector2 mousePosition;
    Vector2 mouseDelta;
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    bool backDown = false;
    std::vector<Touch> touches;
    bool anyEvent = false;  // something arrived this frame

private:
    std::vector<std::pair<int, std::function<bool()>>> backKeyTakers_;
    int nextTakerId_ = 1;
};

class Input {
public:
    static Vector2 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    static Touch GetTouch(int index);
    // The primary pointer (mouse button 0, or the first touch) went down this frame.
    static bool PrimaryPointerWentDown();
    static bool GetKeyDown(KeyCode key);
};

}  // namespace engine
