/*
 * Builds a white, soft-edged rim from a picture's alpha and paints it, tinted with `color`, around
 * the area that the node's Sprite or Image fills. Draw picks the picture, a Sprite before an
 * Image, and PaintAround builds the rim again only when the picture or the width differs from the
 * last build, since stamping along the whole edge is the costly step.
 */
#include "engine/ui/outline.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/scene/reflection.h"
#include "engine/ui/image.h"

namespace engine {

COMPONENT(Outline, Graphic) { FIELD(width); }

namespace {

/// White within `width` of the drawing, and clear over the drawing itself; larger than it by that much on each side.
Bitmap RimOf(const Bitmap& drawing, float width) {
    const int margin = static_cast<int>(std::ceil(width));
    Bitmap rim(drawing.width + 2 * margin, drawing.height + 2 * margin, {255, 255, 255, 0});
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < drawing.width && y < drawing.height && drawing.At(x, y).a >= 128;
    };
    auto stamp = [&](int x, int y) {
        for (int dy = -margin; dy <= margin; ++dy) {
            for (int dx = -margin; dx <= margin; ++dx) {
                // Full up to `width`, then fading out over one more pixel: with width 6, offset
                // (4, 5) is 6.4 away and gets about 0.6.
                const float cover = std::clamp(width + 1 - glm::length(Vec2(dx, dy)), 0.f, 1.f);
                uint8_t& alpha = rim.At(x + margin + dx, y + margin + dy).a;
                if (!solid(x + dx, y + dy)) alpha = std::max(alpha, static_cast<uint8_t>(255 * cover));
            }
        }
    };
    for (int y = 0; y < drawing.height; ++y) {
        for (int x = 0; x < drawing.width; ++x) {
            // Pixels beyond the bitmap count as clear, so a drawing that touches its border is
            // stamped there too.
            const bool enclosed = solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1);
            if (solid(x, y) && !enclosed) stamp(x, y);
        }
    }
    return rim;
}

}  // namespace

void Outline::Draw(Painter& painter) {
    if (const Ref<Sprite> sprite = Self()->Find<Sprite>()) return PaintAround(painter, sprite->picture, sprite->Area());
    const Image& image = Self()->Get<Image>();
    PaintAround(painter, image.picture, image.Area());
}

void Outline::PaintAround(Painter& painter, const PicturePtr& picture, const Rect& area) {
    if (!picture || width <= 0 || area.Empty()) return;
    if (picture != made_for_ || width != made_width_) {
        // Noted before building, so a rim that comes out null is not tried again at each draw.
        made_for_ = picture;
        made_width_ = width;
        rim_ = Picture::FromBitmap(RimOf(picture->Pixels(), width), "outline of " + picture->Name());
    }
    if (!rim_) return;
    // Keeps the rim's pixels as large as the drawing's: a picture 100 wide with width 6 has a rim
    // 112 wide, so over an area of 200 it is painted 224 wide.
    const Vec2 half = area.Size() * rim_->Size() / picture->Size() / 2.f;
    painter.Paint(rim_, {area.Center() - half, area.Center() + half}, color);
}

}  // namespace engine
