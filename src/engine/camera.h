// An orthographic camera looking down -z at the scene's x-y plane.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Camera : public Behaviour {
public:
    // The first active, enabled camera marked main, in hierarchy order; null if none.
    static Camera* main();

    float orthographicSize = 5;  // half the visible height, in world units
    bool isMainCamera = true;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
};

}  // namespace engine
