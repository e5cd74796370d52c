// Points, rectangles, colours and 2D transforms. The y axis points up; angles are degrees, anticlockwise.
#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine {

using Vec2 = glm::vec2;

inline constexpr float kPi = 3.14159265358979f;
/// The one canvas, in pixels. Screen positions are measured in it from the bottom left.
inline constexpr Vec2 kScreenSize{1920, 1080};

struct Rect {
    Vec2 min{0}, max{0};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) / 2.f; }
    /// The point at fractions of the width and height: {0, 0} is `min`, {1, 1} is `max`.
    Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    /// The largest rectangle with the proportions of `shape`, in the middle of this one.
    Rect Fitting(Vec2 shape) const {
        const Vec2 room = Size() / shape, half = shape * glm::min(room.x, room.y) / 2.f;
        return {Center() - half, Center() + half};
    }
    bool operator==(const Rect&) const = default;
};

inline constexpr Rect kScreen{{0, 0}, kScreenSize};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb) {
        return {(rgb >> 16 & 255) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

inline float Lerp(float from, float to, float t) { return from + (to - from) * t; }
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * t; }
inline Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

/// Maps a point p to x * p.x + y * p.y + origin.
struct Affine {
    Vec2 x{1, 0}, y{0, 1}, origin{0};

    /// Scales, then rotates, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale);

    Vec2 Direction(Vec2 v) const { return x * v.x + y * v.y; }
    Vec2 operator()(Vec2 p) const { return Direction(p) + origin; }
    Affine operator*(const Affine& inner) const {
        return {Direction(inner.x), Direction(inner.y), (*this)(inner.origin)};
    }
    float Determinant() const { return x.x * y.y - x.y * y.x; }
    /// A transform that flattens everything has no inverse; it gives one that maps everything to zero.
    Affine Inverse() const;
    float Rotation() const;
    /// Negative in y when the transform mirrors.
    Vec2 Scale() const;
    /// The smallest upright rectangle around the image of `rect`.
    Rect Bounds(const Rect& rect) const;
    bool operator==(const Affine&) const = default;
};

}  // namespace engine
