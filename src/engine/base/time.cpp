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
void Rest(double seconds) { clock->now += seconds; }

void Advance(double seconds) { *clock = {clock->now + seconds, seconds, clock->frame + 1}; }

}  // namespace engine::Time
