// The one clock. It moves only between frames, so the app behaves the same in real and in simulated time.
#pragma once

#include <cstdint>

namespace engine::Time {

/// Seconds since the start. This is also the audio clock.
double Now();
/// The length of the current frame, in seconds.
float Delta();
/// The number of the current frame.
int64_t Frame();

/// Begins the next frame. For the frame loop.
void Advance(double seconds);

}  // namespace engine::Time
