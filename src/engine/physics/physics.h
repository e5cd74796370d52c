// The physics step of a frame: bodies move (body.h), then triggers report (collider.h).
#pragma once

namespace engine::Physics {

inline constexpr double kStep = 1.0 / 60;

/// Runs as many whole steps as have become due. For the frame loop.
void Advance(double seconds);

}  // namespace engine::Physics
