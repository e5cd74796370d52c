/*
 * Paints pictures into their nodes' rectangles, whole, nine-sliced or cut off at a share of their
 * width. Image::Draw settles the area and the x where the fill ends, then hands one piece or nine
 * to PaintFilled, which cuts each at that x. Sprite has no fill or slices and takes its size from
 * the picture, not from the node.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/scene/reflection.h"
#include "engine/ui/canvas.h"

namespace engine {

COMPONENT(Image, Graphic) {
    OPTIONAL_FIELD(picture);
    FIELD(stretch);
    FIELD(fill);
}
COMPONENT(Sprite, Graphic) { OPTIONAL_FIELD(picture); }

void Image::SetNativeSize() {
    if (picture) Self()->size = picture->Size();
}

void Image::ShowAtNativeSize(PicturePtr shown) {
    picture = std::move(shown);
    SetNativeSize();
}

Rect Image::Area() const {
    const Rect whole = Self()->LocalRect();
    return picture && !stretch && picture->Border() == 0 ? whole.Fitting(picture->Size()) : whole;
}

void Image::Draw(Painter& painter) {
    const Rect area = Area();
    if (area.Empty() || (!picture && !stretch)) return;
    const float border = picture ? picture->Border() : 0;
    const float fill_edge = Lerp(area.min.x, area.max.x, std::clamp(fill, 0.f, 1.f));
    if (border == 0) return PaintFilled(painter, area, {{0, 0}, {1, 1}}, fill_edge);

    // Corners take at most half the area, so they never overlap: a border of 30 in an area of 100
    // by 40 gives corners of 30 by 20, and the middle row, left without height, is skipped.
    const Vec2 edge = glm::min(Vec2(border), area.Size() / 2.f);
    const Vec2 part_edge = glm::min(border / picture->Size(), Vec2(0.5f));
    const Vec2 cuts[] = {area.min, area.min + edge, area.max - edge, area.max};
    const Vec2 parts[] = {Vec2(0), part_edge, 1.f - part_edge, Vec2(1)};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            PaintFilled(painter, {{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}},
                        {{parts[x].x, parts[y].y}, {parts[x + 1].x, parts[y + 1].y}}, fill_edge);
        }
    }
}

void Image::PaintFilled(Painter& painter, const Rect& area, const Rect& part, float fill_edge) const {
    if (area.Empty() || fill_edge <= area.min.x) return;
    // The same share cuts area and picture, so a partial fill crops instead of squeezing: a piece
    // from 0 to 30 with the edge at 15 shows its left half.
    const Vec2 shown(std::min((fill_edge - area.min.x) / area.Size().x, 1.f), 1);
    painter.Paint(picture ? picture : Picture::White(), {area.min, area.At(shown)}, color, {part.min, part.At(shown)});
}

Rect Sprite::Area() const {
    const Vec2 extent = picture ? picture->Size() / Camera::kPixelsPerUnit : Vec2(0);
    return {-Self()->pivot * extent, (1.f - Self()->pivot) * extent};
}

void Sprite::Draw(Painter& painter) {
    if (picture) painter.Paint(picture, Area(), color);
}

}  // namespace engine
