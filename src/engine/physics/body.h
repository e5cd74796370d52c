// Nodes that move by themselves. Distances are world units.
#pragma once

#include "engine/scene/listed.h"
#include "engine/scene/node.h"

namespace engine {

/// Lets its node fall, be pulled, and bump with the node's colliders into others. Code may still place the node.
class Body : public Listed<Body> {
public:
    float gravity_scale = 1;
    /// How quickly it loses speed and spin, per second.
    float damping = 0;
    bool fixed_rotation = false;
    Vec2 velocity{0};
    /// Degrees a second.
    float spin = 0;

    /// Moves every body on. For Physics.
    static void StepAll(float seconds);
};

/// While it is live, pulls a point of its node's Body towards `target` as a spring would.
class TargetJoint : public Component {
public:
    /// In the node's own space.
    Vec2 anchor{0};
    /// In the world.
    Vec2 target{0};
    /// Enabling the joint puts `target` where the anchor then is.
    bool auto_target = true;
    /// Swings a second, and 1 for no overshoot.
    float frequency = 5, damping_ratio = 1;

protected:
    void OnEnabled() override;
};

}  // namespace engine
