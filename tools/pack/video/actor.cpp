/*
 * Works out how an actor looks at a given time from its first pose and a list of changes. Changes
 * are added up, never overwritten or removed, so they may overlap, be recorded in any order and be
 * evaluated for any moment. The other methods just append changes, and the two entrances also
 * adjust the first pose.
 */
#include "pack/video/actor.h"

#include <limits>

namespace pack {
namespace {

// Show and Hide reserve the same 0.8 s in their schedules; change them together.
constexpr float kSlideSeconds = 0.8f;

float Ease(Curve curve, float progress) {
    const float rest = 1 - progress;
    switch (curve) {
        case Curve::Smooth: return progress * progress * (3 - 2 * progress);
        case Curve::Settle: return 1 - rest * rest * rest;
        // Passes the goal by about a tenth before settling: halfway through it is already at 1.09.
        case Curve::Overshoot: return 1 - rest * rest * (2.7f * rest - 1.7f);
        // Ends at 0, so hops and pulses leave no lasting trace.
        case Curve::ThereAndBack: return 4 * progress * rest;
    }
    return progress;
}

}  // namespace

Pose Actor::At(float time) const {
    Pose pose = first;
    for (const Change& change : changes) {
        if (time < change.start) continue;
        const float elapsed = time - change.start;
        // The comparison also covers changes of zero length, which count as complete at once
        // instead of dividing by zero.
        const float share = Ease(change.curve, elapsed < change.seconds ? elapsed / change.seconds : 1);
        pose.at = pose.at + change.by.at * share;
        pose.scale += change.by.scale * share;
        pose.opacity += change.by.opacity * share;
    }
    return pose;
}

// At the end of time all changes are complete, which gives the resting place.
Point Actor::Place() const { return At(std::numeric_limits<float>::max()).at; }

void Actor::Switch(float time, bool visible) { Fade(time, visible, 0); }

void Actor::Fade(float time, bool visible, float seconds) {
    // Opacity is a sum, so showing and hiding must alternate.
    changes.push_back({time, seconds, Curve::Smooth, {.opacity = visible ? 1.f : -1.f}});
}

void Actor::PopIn(float time) {
    first.scale = 0;
    Switch(time, true);
    changes.push_back({time, 0.35f, Curve::Overshoot, {.scale = 1}});
}

void Actor::PopOut(float time) { changes.push_back({time, 0.25f, Curve::Smooth, {.scale = -0.5f, .opacity = -1}}); }

void Actor::SlideIn(float time, Point way) {
    // Starting off by `way` and moving back by it leaves the resting place unchanged.
    first.at = first.at + way;
    Fade(time, true, kSlideSeconds / 4);
    changes.push_back({time, kSlideSeconds, Curve::Settle, {way * -1}});
}

void Actor::SlideOut(float time, Point way) {
    changes.push_back({time, kSlideSeconds, Curve::Smooth, {way}});
    Fade(time + kSlideSeconds / 2, false, kSlideSeconds / 2);
}

void Actor::Move(float time, Point by, float seconds, float hop_height) {
    changes.push_back({time, seconds, Curve::Smooth, {by}});
    changes.push_back({time, seconds, Curve::ThereAndBack, {{0, hop_height}}});
}

void Actor::Pulse(float time) {
    // A large picture swells by no more pixels than a small one.
    const float swell = std::min(0.25f, 50 / std::max(drawing.width, drawing.height));
    // A drawing 100 wide and 80 high grows by 0.25, one 400 wide by 0.125, or 50 pixels.
    changes.push_back({time, 0.45f, Curve::ThereAndBack, {.scale = swell}});
}

}  // namespace pack
