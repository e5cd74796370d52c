// Plain pictures and words, and the ways of putting pictures together.
#include <algorithm>
#include <cmath>

#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

constexpr float kGap = 24;

/// With `item`, every part is fitted to that size.
std::vector<Figure> DrawParts(const Studio& studio, const Source& list, const Source& options) {
    std::vector<Figure> parts;
    for (const Source& item : list.Items()) {
        const Figure part = studio.Draw(item);
        // Fitted also enlarges, so small parts grow to the item size.
        parts.push_back(options["item"] ? part.Fitted(ReadSize(options["item"])) : part);
    }
    return parts;
}

}  // namespace

Figure MakeArt(const Studio& studio, const Source& value, const Source&) { return studio.Draw(value); }

Figure MakeText(const Studio& studio, const Source& value, const Source& options) {
    return studio.typeface.Write(value.Text(), {.font = options["font"].Number(90),
                                                .color = studio.palette.Parse(options["color"], studio.palette.ink),
                                                .outline = studio.palette.Parse(options["outline"], {}),
                                                .wrap = options["wrap"].Number(0),
                                                .align = ReadAlign(options["align"])});
}

Figure MakeRow(const Studio& studio, const Source& value, const Source& options) {
    return Row(DrawParts(studio, value, options), options["gap"].Number(kGap), ReadAlign(options["align"]));
}

Figure MakeColumn(const Studio& studio, const Source& value, const Source& options) {
    return Column(DrawParts(studio, value, options), options["gap"].Number(kGap), ReadAlign(options["align"]));
}

// Each part gets a cell of the same size, as wide as the widest part and as high as the highest,
// which may be two different parts. Equal cells are what keeps the columns straight.
Figure MakeGrid(const Studio& studio, const Source& value, const Source& options) {
    const std::vector<Figure> parts = DrawParts(studio, value, options);
    Figure empty;
    for (const Figure& part : parts) {
        empty.width = std::max(empty.width, part.width);
        empty.height = std::max(empty.height, part.height);
    }
    // The room is noted before the margin is added, so that parts are aligned inside the margin
    // and not against the edge of the cell.
    const Point room{empty.width, empty.height};
    if (options["cell"]) {
        const float margin = std::min(room.x, room.y) * 0.2f;
        empty.width += margin;
        empty.height += margin;
        empty.Box({}, {empty.width, empty.height}, margin * 0.7f, {studio.palette.Parse(options["cell"])});
    }
    const float align = ReadAlign(options["align"]);
    std::vector<Figure> cells;
    // Each cell starts as a copy of the empty one, with its background beneath the part. In a room
    // 80 high, a part 40 high with align 1 moves down by 20, and its bottom meets that of the
    // room.
    for (const Figure& part : parts) cells.emplace_back(empty).Add(part, {0, align * (room.y - part.height) / 2});
    // Without a given number the grid is about square: 5 parts have a root of 2.24 and get 3
    // columns, in rows of 3 and 2.
    const int columns =
        options["columns"] ? ReadInt(options["columns"], 1, 100) : int(std::ceil(std::sqrt(parts.size())));
    return Rows(cells, columns, options["gap"].Number(kGap), -1);
}

// Later items are drawn over earlier ones.
Figure MakeLayers(const Studio& studio, const Source& value, const Source&) {
    Figure layers;
    for (const Source& item : value.Items()) {
        const Point at = ReadPoint(item["at"]);
        // The position is for this maker, so it is removed before the item is drawn.
        const Figure layer = studio.Draw(item["at"] ? item.Without("at") : item);
        // In the expression y points up, but in a figure it points down.
        layers.Add(layer, {at.x, -at.y});
        // The origin has to stay in the middle, so the box grows on both sides: a layer 40 wide at
        // x = 50 reaches 70 and needs a width of 2 * 50 + 40 = 140.
        layers.width = std::max(layers.width, 2 * std::abs(at.x) + layer.width);
        layers.height = std::max(layers.height, 2 * std::abs(at.y) + layer.height);
    }
    return layers;
}

}  // namespace pack
