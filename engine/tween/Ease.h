#pragma once
// Eases: how a tween's progress (0 at its start, 1 at its end) is bent over time. These are the
// classic Robert Penner curves; Back and Elastic overshoot past 0 and 1 on the way, every curve
// starts at exactly 0 and ends at exactly 1.

#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The curve's value at `t`, which is clamped to [0, 1].
float evaluateEase(Ease ease, float t);

// The ease a value tween gets when its maker names none (OutQuad until changed). One setting for
// the whole program, read when a tween is made; sequences run linearly unless given an ease, so
// the times of what they hold stay as written.
Ease defaultEase();
void setDefaultEase(Ease ease);

// "OutQuad" for Ease::OutQuad; used by logs and tests.
std::string_view easeName(Ease ease);

}  // namespace engine
