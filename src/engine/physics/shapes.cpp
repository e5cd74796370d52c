/*
 * Turns world figures into Box2D shapes, for point and overlap tests or for fixtures on a body.
 * The constructor takes the origin off the points and leaves out what is too small. The tests run
 * over whatever shapes remain, so an empty set contains and overlaps nothing.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Box2D asserts on anything much smaller.
constexpr float kSmallest = b2_linearSlop;
const b2Transform kUnmoved({0, 0}, b2Rot(0));

}  // namespace

template <class Shape>
Shape& Shapes::Add() {
    // The shape lives on the heap, so the reference holds even when the vector grows.
    return static_cast<Shape&>(*shapes_.emplace_back(std::make_unique<Shape>()));
}

Shapes::Shapes(const Figure& figure, Vec2 origin) {
    const std::vector<Vec2>& points = figure.points;
    switch (figure.kind) {
        case Figure::Box: {
            const Vec2 along = points[1] - points[0];
            const Vec2 half = Vec2(glm::length(along), glm::distance(points[1], points[2])) / 2.f;
            // Written as a negation so that NaN sizes are dropped too.
            if (!(half.x > kSmallest && half.y > kSmallest)) break;
            const Vec2 centre = (points[0] + points[2]) / 2.f - origin;
            Add<b2PolygonShape>().SetAsBox(half.x, half.y, ToBox2d(centre), std::atan2(along.y, along.x));
            break;
        }
        case Figure::Circle: {
            if (!(figure.radius > kSmallest)) break;
            auto& circle = Add<b2CircleShape>();
            circle.m_p = ToBox2d(points[0] - origin);
            circle.m_radius = figure.radius;
            break;
        }
        case Figure::Chain:
            for (size_t i = 1; i < points.size(); ++i) {
                if (!(glm::distance(points[i - 1], points[i]) > kSmallest)) continue;
                Add<b2EdgeShape>().SetTwoSided(ToBox2d(points[i - 1] - origin), ToBox2d(points[i] - origin));
            }
            break;
    }
}

bool Shapes::Contain(Vec2 point) const {
    return std::ranges::any_of(shapes_, [&](const auto& shape) { return shape->TestPoint(kUnmoved, ToBox2d(point)); });
}

bool Shapes::Overlap(const Shapes& other) const {
    for (const auto& mine : shapes_) {
        for (const auto& theirs : other.shapes_) {
            // Child 0 is the whole shape, since a chain is held as separate edges.
            if (b2TestOverlap(mine.get(), 0, theirs.get(), 0, kUnmoved, kUnmoved)) return true;
        }
    }
    return false;
}

void Shapes::AttachTo(b2Body& body, bool sensor) const {
    // Box2D copies the shape, so this object may go at once. A density of 1 makes a 2 by 3 box
    // weigh 6, even as a sensor.
    for (const auto& shape : shapes_) body.CreateFixture(shape.get(), 1)->SetSensor(sensor);
}

}  // namespace engine
