/*
 * Finds the camera of a rectangle's root canvas, and carries a screen point through world space
 * into the rectangle's local space. Callers pass the result of CameraFor as cam to join the two
 * steps.
 */
#include "engine/ui/rect_transform_utility.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Vector2 RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                 const Camera* cam) {
    Vector3 world = cam ? cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}) : Vector3{screenPoint};
    return rect.InverseTransformPoint(world).xy();
}

Camera* RectTransformUtility::CameraFor(const RectTransform& rect) {
    Canvas* canvas = Canvas::RootCanvasOf(rect.gameObject());
    return canvas ? canvas->renderCamera() : nullptr;
}

}  // namespace engine
