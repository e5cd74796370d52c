#include "engine/base/time.h"

#include "engine/base/global.h"

namespace engine::Time {
namespace {

struct Clock {
    double now = 0, delta = 0;
    int64_t frame = 0;
};
Global<Clock> clock;

}  // namespace

double Now() { return clock->now; }
float Delta() { return static_cast<float>(clock->delta); }
int64_t Frame() { return clock->frame; }

void Advance(double seconds) { *clock = {clock->now + seconds, seconds, clock->frame + 1}; }

}  // namespace engine::Time
