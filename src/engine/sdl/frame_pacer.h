// Paces the window's main loop: with vsync the present waits for the display, without it frames
// come at most 60 times a second; an idle game sleeps until an event arrives.
#pragma once

#include <cstdint>

namespace engine::sdl {

class FramePacer {
public:
    explicit FramePacer(bool vsync);

    struct Wake {
        float dt = 0;               // seconds since the last frame, at most kMaxStep
        bool eventArrived = true;  // false when an idle wait ended without one
    };
    // Waits until the next frame is due. When `idle`, sleeps until an event arrives or
    // kIdleTimeoutMs pass (so work queued from other threads still runs).
    Wake Wait(bool idle);

    static constexpr int kIdleTimeoutMs = 250;
    static constexpr float kMaxStep = 0.25f;  // a long sleep or a stall is not game time

private:
    bool vsync_;
    uint64_t frequency_;
    uint64_t last_ = 0;
};

}  // namespace engine::sdl
