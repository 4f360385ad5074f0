// Conversions between screen points and layout rectangles, through a canvas's camera when it
// has one (null: the canvas is an overlay, world coordinates are screen pixels).
#pragma once

#include "engine/math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The screen point in the rectangle's local space (relative to its pivot).
    static Vector2 ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* cam);
    // The camera of the canvas that draws `rect` (null for an overlay or no canvas).
    static Camera* CameraFor(const RectTransform& rect);
};

}  // namespace engine
