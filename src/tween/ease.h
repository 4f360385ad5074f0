// Easing curves: how a tween's progress (0 to 1 over its time) maps to the share of the way
// travelled. Every curve starts at 0 and ends at 1; Back and Elastic overshoot in between.
#pragma once

namespace tween {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The share of the way at progress t (clamped to 0..1).
float Evaluate(Ease ease, float t);

}  // namespace tween
