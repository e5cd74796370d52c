// Dragging things of the world, which the mouse finds by their colliders.
#pragma once

#include "engine/scene/node.h"

namespace OrvaneEngine {

/// Moves its node with the mouse, from a press that the node's Collider2DCastRay accepts.
class DragObject : public engine::Component {
public:
    /// Smaller moves add up until the square of their length, in pixels, is more than this.
    int sqrMinPixelMove = 25;
    bool CanDrag = true;

    bool Dragging() const { return _canDrag; }

protected:
    void OnUpdate() override;

private:
    engine::Vec2 previousPosition{0};
    /// From the mouse to the node, in the world.
    engine::Vec2 offset{0};
    bool _canDrag = false;
};

/// Pulls its node's Body after the mouse with the node's TargetJoint, by the point where it was grabbed.
class DragPhysics2D : public engine::Component {
public:
    /// For every DragPhysics2D: its node has been grabbed.
    static engine::Event<engine::Ref<engine::Node>>& DragEnable();

    /// It is being held.
    bool moveAllowed = false;
    bool canDrag = true;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace OrvaneEngine
