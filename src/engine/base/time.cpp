/*
 * One shared Clock holds all the state, and Advance replaces it whole at the start of a frame.
 * During the frame callers can lower wake_at through WakeAt, UntilWake reads the result back, and
 * the next Advance sets it to infinity again.
 */
#include "engine/base/time.h"

#include <algorithm>
#include <cmath>

#include "engine/base/global.h"

namespace engine::Time {
namespace {

struct Clock {
    double now = 0, delta = 0;
    int64_t frame = 0;
    double wake_at = INFINITY;
    double scene_now = 0;
    bool scene_held = false;
};
Global<Clock> clock;

}  // namespace

double Now() { return clock->now; }
int64_t Frame() { return clock->frame; }

float Delta() {
    StayAwake();
    return static_cast<float>(clock->delta);
}

void WakeAt(double moment) { clock->wake_at = std::min(clock->wake_at, moment); }
double UntilWake() { return clock->wake_at - clock->now; }

double SceneNow() { return clock->scene_now; }
bool SceneHeld() { return clock->scene_held; }

void WakeAtScene(double moment) {
    if (clock->scene_held) return;
    // Until a first hold both times are equal and the moment passes without rounding. After one it
    // is shifted: with scene time 4 and Now() 10, scene moment 5 becomes 11.
    WakeAt(clock->scene_now == clock->now ? moment : moment - clock->scene_now + clock->now);
}

void HoldScene(bool held) { clock->scene_held = held; }

void Rest(double seconds) {
    clock->now += seconds;
    if (!clock->scene_held) clock->scene_now += seconds;
}

void Advance(double seconds) {
    const double scene_now = clock->scene_now + (clock->scene_held ? 0 : seconds);
    *clock = {clock->now + seconds, seconds, clock->frame + 1, INFINITY, scene_now, clock->scene_held};
}

}  // namespace engine::Time
