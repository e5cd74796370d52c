/*
 * Draws a burst or a steady stream of sparkles without storing any of them. Each one's place, size
 * and turn follow from its number and its age alone, and the age follows from the time since the
 * graphic was enabled.
 */
#include "engine/animation/sparkles.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/render/draw_list.h"
#include "engine/scene/reflection.h"
#include "engine/tween/ease.h"

namespace engine {

COMPONENT(Sparkles, Graphic) {
    OPTIONAL_FIELD(picture);
    FIELD(count);
    FIELD(radius);
    FIELD(seconds);
    FIELD(loop);
    OPTIONAL_FIELD(colours);
}

namespace {

constexpr Vec2 kConfettiSize{26, 16};
/// Turning by it again and again fills a circle evenly, whatever the count.
constexpr float kGoldenAngle = 137.5f;

/// Where a sparkle is, and how large, at the fraction `age` of its life.
Affine Flight(int number, float age, float radius) {
    // Seeded with the number, so a sparkle draws the same reach, size and spin in every frame.
    Random chance(number);
    const float heading = kGoldenAngle * static_cast<float>(number);
    const float reach = radius * chance.Real(0.55f, 1), size = chance.Real(0.55f, 1), spin = chance.Real(-180, 180);
    const Vec2 out = Affine::From(Vec2(0), heading, Vec2(1))({reach * Eased(Ease::OutCirc, age), 0});
    const Vec2 sag(0, -0.15f * radius * age * age);
    // Grows to full size in the first eighth of its life, and shrinks from 0.6 on to a fifth.
    return Affine::From(out + sag, spin * age, Vec2(size * std::min({age * 8, 1.f, 2.2f - 2 * age})));
}

}  // namespace

void Sparkles::OnEnabled() { shown_at_ = Now(); }

void Sparkles::Draw(Painter& painter) {
    if (seconds <= 0) return;
    const Vec2 half = (picture ? picture->Size() : kConfettiSize) / 2.f;
    for (int i = 0; i < count; ++i) {
        // In a loop the births are spread over one life: with a count of 4, sparkle 1 starts a
        // quarter later.
        const double lives = (Now() - shown_at_) / seconds - (loop ? static_cast<double>(i) / count : 0);
        if (lives <= 0 || (!loop && lives >= 1)) continue;
        const auto age = static_cast<float>(lives - std::floor(lives));
        const Color tint = colours.empty() ? color : colours[i % colours.size()];
        // Each new life gets a new number: with a count of 10, sparkle 3 flies as 3, 13, then 23.
        // It fades over the last quarter.
        painter.Within(Flight(i + count * static_cast<int>(lives), age, radius))
            .Paint(picture ? picture : Picture::White(), {-half, half},
                   tint.WithAlpha(tint.a * std::min(1.f, 4 * (1 - age))));
    }
}

}  // namespace engine
