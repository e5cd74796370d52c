// The one clock. It moves only between frames, so the app behaves the same in real and in simulated time.
#pragma once

#include <cstdint>

namespace engine::Time {

/// Seconds since the start. This is also the audio clock.
double Now();
/// The length of the current frame, in seconds. Whoever asks is counting time, and so gets the next frame too.
float Delta();
/// The number of the current frame.
int64_t Frame();

/// Asks for a frame no later than that moment. It must be asked anew in every frame: while nobody does, the loop may
/// rest. Timers, tweens, animators, sounds, videos and requests all ask for themselves.
void WakeAt(double moment);
inline void StayAwake() { WakeAt(Now()); }

// For the frame loop.

/// Begins the next frame.
void Advance(double seconds);
/// Seconds until the earliest moment asked for in this frame.
double UntilWake();
/// Lets time pass that belongs to no frame.
void Rest(double seconds);

}  // namespace engine::Time
