// Colliders: shapes on nodes, for point tests, for triggers and for bodies to bump into.
// Each is given in its node's own space (pixels under a canvas) and counts only while it is live.
#pragma once

#include <vector>

#include "engine/scene/listed.h"
#include "engine/scene/node.h"

namespace engine {

/// A shape in the world.
struct Figure {
    enum Kind { Box, Circle, Chain };

    Kind kind;
    /// Box: its corners in turn. Circle: its centre. Chain: its points.
    std::vector<Vec2> points;
    float radius = 0;
};

class Collider : public Listed<Collider> {
public:
    /// A trigger stops nothing. It and each collider that overlaps it, on another node, are told of each other.
    bool trigger = false;
    /// Moves the shape in the node's space.
    Vec2 offset{0};
    /// Raised with the other collider in a physics step: first the exits, then the entries, then a stay for every
    /// overlap. One that is disabled or hidden exits; one that is destroyed goes without a word.
    Event<Ref<Collider>> on_trigger_enter, on_trigger_stay, on_trigger_exit;

    bool Contains(Vec2 world) const;
    virtual Figure InWorld() const = 0;

    /// The colliders at a world point, frontmost first; and the first of those, or none.
    static std::vector<Ref<Collider>> AllAt(Vec2 world);
    static Ref<Collider> At(Vec2 world);

protected:
    std::vector<Vec2> ToWorld(std::vector<Vec2> points) const;
};

class BoxCollider : public Collider {
public:
    /// Around the middle of the node's rectangle; with 0, that rectangle itself.
    Vec2 size{0};

    Figure InWorld() const override;
};

class CircleCollider : public Collider {
public:
    /// Around the middle of the node's rectangle; with 0, the largest that fits in it.
    float radius = 0;

    Figure InWorld() const override;
};

/// An open line through points. It has no inside, so no point test finds it.
class EdgeCollider : public Collider {
public:
    std::vector<Vec2> points;

    Figure InWorld() const override;
};

}  // namespace engine
