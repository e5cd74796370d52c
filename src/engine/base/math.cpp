/*
 * Builds 2D transforms from position, angle and scale, and takes them apart, inverts them or
 * bounds their image.
 */
#include "engine/base/math.h"

#include <cmath>

namespace engine {

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
    return {Vec2(c, s) * scale.x, Vec2(-s, c) * scale.y, position};
}

Affine Affine::Inverse() const {
    const float d = Determinant();
    if (std::abs(d) < 1e-20f) return {Vec2(0), Vec2(0), Vec2(0)};
    Affine inverse{Vec2(y.y, -x.y) / d, Vec2(-y.x, x.x) / d};
    // The origin is still zero here; it must send the old origin back to zero.
    inverse.origin = -inverse.Direction(origin);
    return inverse;
}

float Affine::Rotation() const { return std::atan2(x.y, x.x) * 180 / kPi; }

Vec2 Affine::Scale() const { return {glm::length(x), std::copysign(glm::length(y), Determinant())}; }

Rect Affine::Bounds(const Rect& rect) const {
    const Vec2 center = (*this)(rect.Center());
    // Absolute values make the extents add up whatever the signs: a 2 by 2 square turned by 45
    // degrees gets a half size of about 1.41.
    const Vec2 half = (glm::abs(x * rect.Size().x) + glm::abs(y * rect.Size().y)) / 2.f;
    return {center - half, center + half};
}

}  // namespace engine
