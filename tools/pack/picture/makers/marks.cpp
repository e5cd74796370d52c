// Arrows, and the marks for right and wrong.
#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

// The strokes are SVG path data with the origin at the badge's centre. The disc and half its
// outline reach 79.5, just inside the box.
Figure Badge(const Palette& palette, const Source& color, std::string_view strokes) {
    Figure badge{160, 160};
    badge.Circle({}, 75, {palette.Parse(color), palette.white, 9});
    badge.Path(strokes, Stroke(palette.white, 20));
    return badge;
}

}  // namespace

Figure MakeArrow(const Studio& studio, const Source& value, const Source& options) {
    const float turn = Choose<float>(value, {{"right", 0}, {"down", 90}, {"left", 180}, {"up", 270}});
    Figure arrow{ReadSize(options["length"], {160}).x, 120};
    // The tip stops 8 short of the edge because Soft grows the outline by 8. For a length of 160
    // the tip is at 72 and the neck at 14.
    const float tip = arrow.width / 2 - 8, neck = tip - 58;
    arrow.Polygon({{-tip, -16}, {neck, -16}, {neck, -52}, {tip, 0}, {neck, 52}, {neck, 16}, {-tip, 16}},
                  Soft(studio.palette.Parse(options["color"], studio.palette.coral), 8));
    // Drawn pointing right and then turned, so an arrow up or down is as high as its length.
    return arrow.Rotated(turn);
}

Figure MakeTick(const Studio& studio, const Source& value, const Source&) {
    return Badge(studio.palette, value, "M-36 2L-10 28L36-26");
}

Figure MakeCross(const Studio& studio, const Source& value, const Source&) {
    return Badge(studio.palette, value, "M-27-27L27 27M27-27L-27 27");
}

}  // namespace pack
