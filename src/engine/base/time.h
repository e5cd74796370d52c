// The one clock. It moves only between frames, so the app behaves the same in real and in simulated time.
// The scene reads it through a hold: while a panel holds the scene, the scene's time stands still and the app's goes
// on.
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

/// Seconds of the scene's time: Now() less every moment the scene has been held. It equals Now() until a first hold.
double SceneNow();
bool SceneHeld();
/// WakeAt for a moment of the scene's time. While the scene is held that moment does not come, so it asks for nothing.
void WakeAtScene(double moment);

// For the frame loop.

/// Begins the next frame.
void Advance(double seconds);
/// Seconds until the earliest moment asked for in this frame.
double UntilWake();
/// Lets time pass that belongs to no frame.
void Rest(double seconds);
/// Stops or restarts the scene's time. For World::Hold.
void HoldScene(bool held);

}  // namespace engine::Time
