#include "engine/tween/ease.h"

#include <cmath>

#include "engine/base/math.h"

namespace engine {
namespace {

float InBounce(float t) {
    // Seen from the end, four ever smaller arcs.
    const float u = (1 - t) * 2.75f;
    auto arc = [u](float middle, float depth) { return depth - (u - middle) * (u - middle); };
    return u < 1 ? arc(0, 1) : u < 2 ? arc(1.5f, 0.25f) : u < 2.5f ? arc(2.25f, 0.0625f) : arc(2.625f, 0.015625f);
}

// The In form of each family, in the order of the enum; Out and InOut are its reflections.
constexpr float (*kFamilies[])(float) = {
    [](float t) { return t * t; },
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    InBounce,
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return std::exp2(10 * t - 10); },
};

}  // namespace

float Eased(Ease ease, float t) {
    if (t <= 0 || t >= 1 || ease == Ease::Linear) return glm::clamp(t, 0.f, 1.f);
    const int index = static_cast<int>(ease) - 1;
    const auto in = kFamilies[index / 3];
    switch (index % 3) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace engine
