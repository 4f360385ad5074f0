/*
 * Computes the canvas scale from the screen size and marks the UI changed when a scaler comes or
 * goes, since Canvas uses one only while it is active.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Avoids dividing by zero and taking the logarithm of zero or less.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        // For a 1600x600 screen and an 800x600 reference, sx is 2 and sy is 1: Expand gives 1,
        // Shrink gives 2.
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending in log space treats doubling the width and halving it symmetrically.
    float logWidth = std::log2(sx), logHeight = std::log2(sy);
    // With those ratios and a match of 0.5, the logs 1 and 0 blend to 0.5, giving about 1.41.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

void CanvasScaler::OnBecameActive() { Engine::Current().ui().MarkChanged(); }
void CanvasScaler::OnBecameInactive() { Engine::Current().ui().MarkChanged(); }

}  // namespace engine
