// A figure as Box2D's shapes. For this folder's .cpp files only.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

inline b2Vec2 ToBox2d(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromBox2d(b2Vec2 v) { return {v.x, v.y}; }

class Shapes {
public:
    /// Measured from `origin`. A figure that has been scaled to nothing gives no shapes.
    explicit Shapes(const Figure& figure, Vec2 origin = Vec2(0));

    bool Contain(Vec2 point) const;
    bool Overlap(const Shapes& other) const;
    void AttachTo(b2Body& body, bool sensor) const;

private:
    template <class Shape>
    Shape& Add();

    std::vector<std::unique_ptr<b2Shape>> shapes_;
};

}  // namespace engine
