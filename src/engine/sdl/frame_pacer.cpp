/*
 * Sleeps until the next frame or event and measures the step with SDL's performance counter, last_
 * carrying the time from one call to the next.
 */
#include "engine/sdl/frame_pacer.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

FramePacer::FramePacer(bool vsync) : vsync_(vsync), frequency_(SDL_GetPerformanceFrequency()) {}

FramePacer::Wake FramePacer::Wait(bool idle) {
    Wake wake;
    if (idle) {
        // The null pointer leaves the event in SDL's queue for the caller to read.
        wake.eventArrived = SDL_WaitEventTimeout(nullptr, kIdleTimeoutMs) == 1;
    } else if (!vsync_ && last_ != 0) {
        const uint64_t due = last_ + frequency_ / 60;
        for (uint64_t now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
            // Rounded down: 16.6 ms left sleeps 16, and less than 1 ms ends the wait.
            auto ms = static_cast<Uint32>((due - now) * 1000 / frequency_);
            if (ms == 0) break;
            SDL_Delay(ms);
        }
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    wake.dt = last_ == 0 ? 1.0f / 60.0f
                         : std::min(kMaxStep, static_cast<float>(static_cast<double>(now - last_) / frequency_));
    last_ = now;
    return wake;
}

}  // namespace engine::sdl
