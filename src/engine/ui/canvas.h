// The root of a drawn UI tree. An active root canvas sizes its own layout rectangle to the
// screen each time the screen, the scale or the camera changes: size = screen / scaleFactor,
// pivot in the middle. Drawn as an overlay, its world coordinates are screen pixels (origin at
// the lower left); drawn through a camera, it fills that camera's view.
#pragma once

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {

class TypeRegistry;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // used when renderMode is ScreenSpaceCamera
    int sortingOrder = 0;     // canvases draw in ascending order, ties in registration order

    // Canvas units to screen pixels, from the canvas scaler on the object (1 without one).
    float scaleFactor() const { return scaleFactor_; }
    // The camera the canvas is drawn through; null for an overlay (or a camera canvas without
    // a live camera, which draws as an overlay).
    Camera* renderCamera() const;
    // No active canvas above it.
    bool isRootCanvas() const;
    // The outermost active canvas on or above `go`, or null.
    static Canvas* RootCanvasOf(const GameObject* go);

protected:
    void OnBecameActive() override;
    void OnBecameInactive() override;

private:
    friend class UISystem;
    // Places the rectangle for the current screen; answers whether anything changed.
    bool DriveRootRect(int screenWidth, int screenHeight);

    struct Driven {
        int width = -1, height = -1;
        float scale = 0;
        const Camera* camera = nullptr;
        Vector3 cameraPosition;
        float unitsPerPixel = 0;
        bool operator==(const Driven&) const = default;
    };
    Driven driven_;
    float scaleFactor_ = 1;
    int sortKey_ = 0;  // sortingOrder when the draw order was last built
};

}  // namespace engine
