#pragma once
// Easing curves for tweens and animation: the usual Penner set, in and out of every family.
// Each curve maps a linear progress in [0, 1] to an eased one that starts at exactly 0 and ends
// at exactly 1 (back and elastic curves pass beyond 1 on the way).

#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased progress of t (clamped to [0, 1]).
float Evaluate(Ease ease, float t);

/// Registers the names above for data files ("OutQuad"); again is harmless.
void RegisterEaseNames();

}  // namespace eng
