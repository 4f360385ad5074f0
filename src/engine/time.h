// Frame time, total game time and the frame count.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    double time = 0;  // kept in double so that long runs do not drift
    float timeScale = 1;
    float unscaledDeltaTime = 0;
    double unscaledTime = 0;
    int64_t frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float time();
    static float unscaledDeltaTime();
    static int64_t frameCount();
    static float timeScale();
    static void set_timeScale(float s);
};

}  // namespace engine
