// Keeps what a room draws between the top bar and the inventory bar. A room is laid out for the
// reference screen, where everything it draws (but the pictures that fill the screen: its
// background and the close-ups' backdrops) lies between the bars. When the bars leave less space
// (a banner under the raised inventory bar on a screen no taller than 16:9), the room is moved
// up or down just enough, and shrunk about the screen's centre just enough, to lie between them;
// when they leave enough again, it goes back to the place it was laid out in. The pictures that
// fill the screen keep filling it.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_scaler.h"

class RoomFit {
public:
    // How a room is placed: its scale (at most 1) about the screen's centre, then a move up (screen
    // pixels, negative for down).
    struct Placement {
        float scale = 1;
        float shift = 0;
    };
    // The placement that brings a room drawn from `bottom` to `top` into the band from
    // `bandBottom` to `bandTop` (screen pixels from the screen's centre, upwards), moving and
    // shrinking it as little as possible.
    static Placement Between(float bottom, float top, float bandBottom, float bandTop);

    // Records the room as laid out under its root canvas: the rectangles that are moved (every
    // one that does not fill its parent, met on the way down through those that do) and how far
    // above and below the canvas's centre they draw.
    void Measure(engine::RectTransform& root, engine::CanvasScaler& scaler);
    // Places the measured room between screen rows `bandBottom` and `bandTop` (pixels from the
    // bottom of a screen `screen` pixels large).
    void Place(engine::Vector2 screen, float bandBottom, float bandTop);

private:
    struct Moved {
        engine::Ref<engine::RectTransform> rect;
        float anchorMinY, anchorMaxY;
    };
    std::vector<Moved> moved_;
    engine::Ref<engine::CanvasScaler> scaler_;
    engine::Vector2 reference_{};
    // Canvas units above the canvas's centre (negative below) of the room's lowest and highest edge.
    float bottom_ = 0, top_ = 0;
};
