// Relates nodes of the scene and of an overlay canvas, whose worlds differ, through the camera's world.
#pragma once

#include "engine/ui/canvas.h"

namespace OrvaneEngine {

inline bool IsUnderCanvas(const engine::Node& node) {
    return node.Parent() && node.Parent()->FindAbove<engine::Canvas>();
}

inline bool IsOnOverlay(const engine::Node& node) {
    const auto canvas = node.FindAbove<engine::Canvas>();
    return canvas && canvas->overlay;
}

/// The point of the camera's world at which the node is seen.
inline engine::Vec2 CameraPointOf(const engine::Node& node) {
    return IsOnOverlay(node) ? engine::Camera::ScreenToWorld(node.WorldPosition()) : node.WorldPosition();
}

/// A point of the camera's world in the space of the node's parent.
inline engine::Vec2 CameraPointInParent(const engine::Node& node, engine::Vec2 point) {
    return node.Parent()->ToWorld().Inverse()(IsOnOverlay(node) ? engine::Camera::WorldToScreen(point) : point);
}

}  // namespace OrvaneEngine
