/*
 * Draws a line from one soft disc picture: a copy at each point, and its middle column stretched
 * between neighbouring points. The discs cover the joints, which makes ends and corners round at
 * any angle. The disc is built when first needed and then shared.
 */
#include "engine/ui/polyline.h"

#include <algorithm>

#include "engine/base/global.h"
#include "engine/render/draw_list.h"
#include "engine/scene/reflection.h"

namespace engine {

COMPONENT(Polyline, Graphic) {
    OPTIONAL_FIELD(points);
    FIELD(width);
}

namespace {

constexpr int kDiscSize = 32;
/// Stretching the disc's middle column gives a segment the same soft edges as its ends.
constexpr Rect kMiddleColumn{{0.5f - 0.5f / kDiscSize, 0}, {0.5f + 0.5f / kDiscSize, 1}};

const PicturePtr& Disc() {
    static Global<PicturePtr> disc;
    if (*disc) return *disc;
    Bitmap bitmap(kDiscSize, kDiscSize, {255, 255, 255, 0});
    for (int y = 0; y < kDiscSize; ++y) {
        for (int x = 0; x < kDiscSize; ++x) {
            // Alpha rises over the outer two pixels: one pixel inside the edge gives 127.
            const float inside = kDiscSize / 2.f - glm::distance(Vec2(x, y) + 0.5f, Vec2(kDiscSize / 2.f));
            bitmap.At(x, y).a = static_cast<uint8_t>(255 * std::clamp(inside / 2, 0.f, 1.f));
        }
    }
    return *disc = Picture::FromBitmap(std::move(bitmap), "disc");
}

}  // namespace

void Polyline::Draw(Painter& painter) {
    const float half = width / 2;
    for (size_t i = 0; i < points.size(); ++i) {
        painter.Paint(Disc(), {points[i] - half, points[i] + half}, color);
        // Two equal points have no direction, and normalizing a zero vector would give NaN.
        if (i == 0 || points[i] == points[i - 1]) continue;
        const Vec2 along = points[i] - points[i - 1], across = glm::normalize(Vec2(-along.y, along.x));
        // `along` keeps its length, so x from 0 to 1 spans the segment, while `across` has length
        // 1, so y stays in the node's units.
        painter.Within({along, across, points[i - 1]}).Paint(Disc(), {{0, -half}, {1, half}}, color, kMiddleColumn);
    }
}

}  // namespace engine
