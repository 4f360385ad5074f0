// Chooses a canvas's scale factor: a constant one, or one that follows the screen size relative
// to a reference resolution.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // for ConstantPixelSize
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, in between blends them on a log scale.
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFor(Vector2 screen) const;

protected:
    void OnBecameActive() override;
    void OnBecameInactive() override;
};

}  // namespace engine
