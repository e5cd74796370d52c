#pragma once

#include "engine/scene/node.h"

namespace OrvaneEngine {

/// Keeps its node on another, after everything else has moved in the frame.
class Follower : public engine::Component {
public:
    engine::Ref<engine::Node> target;
    /// In the parent's pixels under a canvas, otherwise in world units.
    engine::Vec2 offset{0};
    bool canFollow = true;

    /// This node, and the target, are under a canvas.
    bool isUI = false, isTargetUI = false;
    /// Where the target was last seen.
    engine::Vec2 targetWorldVector{0};

protected:
    void OnStart() override;
    void OnLateUpdate() override;
};

}  // namespace OrvaneEngine
