#pragma once

namespace engine {

/// In starts slowly, Out ends slowly. Back overshoots.
// clang-format off
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InCirc, OutCirc, InOutCirc,
    InExpo, OutExpo, InOutExpo,
};
// clang-format on

/// How far along the way a motion is at the fraction `t` of its time; exactly 0 at 0 and 1 at 1.
float Eased(Ease ease, float t);

}  // namespace engine
