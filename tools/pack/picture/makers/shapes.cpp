// Plane shapes. Corners stay nearly sharp, since children are asked to count them.
#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

// The stroke straddles the outline, so half of it lies outside the corners; MakeShape adds that
// half as a margin.
constexpr float kEdge = 8;

// An empty `curve` means that the corners are the outline itself. Otherwise the path is drawn and
// the corners merely give the size, so a curve and its box have to be changed together.
struct Shape {
    Color color;
    std::vector<Point> corners;  ///< For a curved shape, those of its box.
    std::string_view curve;
    float face_y = 0, face_scale = 1;
};

/// Corners evenly round a circle, with every second one at `inner`.
std::vector<Point> Regular(int corners, float outer, float inner, float turn = 0) {
    std::vector<Point> points;
    // Angle 0 points up. Equal radii give a regular shape; the star asks for 10 corners, 36
    // degrees apart, alternating between 106 and 50, which makes five points. The hexagon's turn
    // of 30 gives it a flat top.
    for (int i = 0; i < corners; ++i) points.push_back(Polar(i % 2 ? inner : outer, turn + i * 360.f / corners));
    return points;
}

// Takes half the width and half the height, and goes round from the top left.
std::vector<Point> Upright(float x, float y) { return {{-x, -y}, {x, -y}, {x, y}, {-x, y}}; }

Shape ReadShape(const Source& kind, const Palette& p) {
    return Choose<Shape>(
        kind, {
                  {"circle", {p.coral, Upright(96, 96), "M-96 0A96 96 0 0 1 96 0A96 96 0 0 1 -96 0Z"}},
                  {"oval", {p.grape, Upright(126, 78), "M-126 0A126 78 0 0 1 126 0A126 78 0 0 1 -126 0Z"}},
                  {"semicircle", {p.orange, Upright(120, 60), "M-120 60A120 120 0 0 1 120 60Z", 8}},
                  {"heart",
                   {p.coral, Upright(100, 90),
                    "M0 90C-50 52-100 14-100-36C-100-98-22-108 0-52C22-108 100-98 100-36C100 14 50 52 0 90Z"}},
                  {"square", {p.sky, Upright(96, 96)}},
                  {"rectangle", {p.leaf, Upright(136, 72)}},
                  {"triangle", {p.sun, Regular(3, 128, 128), "", 10, 0.9f}},
                  {"right_triangle", {p.sun, {{-62, -130}, {168, 62}, {-62, 62}}, "", 6, 0.9f}},
                  {"tall_triangle", {p.sun, {{0, -160}, {72, 56}, {-72, 56}}, "", 4, 0.8f}},
                  {"obtuse_triangle", {p.sun, {{-120, -90}, {160, 46}, {-40, 46}}, "", 10, 0.75f}},
                  {"trapezoid", {p.orange, {{-64, -72}, {64, -72}, {126, 72}, {-126, 72}}}},
                  {"parallelogram", {p.grape, {{-70, -68}, {140, -68}, {70, 68}, {-140, 68}}}},
                  {"diamond", {p.sky, Regular(4, 116, 80), "", 0, 0.9f}},
                  {"pentagon", {p.leaf, Regular(5, 104, 104)}},
                  {"hexagon", {p.orange, Regular(6, 108, 108, 30)}},
                  {"star", {p.sun, Regular(10, 106, 50), "", 2, 0.72f}},
              });
}

}  // namespace

Figure MakeShape(const Studio& studio, const Source& value, const Source& options) {
    const Palette& palette = studio.palette;
    const Shape shape = ReadShape(value, palette);
    // Dashed implies hollow, even when `outline` is absent or false.
    const bool dashed = options["dashed"].Bool(false), hollow = dashed || options["outline"].Bool(false);
    // A given colour goes to the outline of a hollow shape and to the fill of a solid one, whose
    // edge is then a darker tone of it.
    const Color color = palette.Parse(options["color"], hollow ? palette.slate : shape.color);
    const Paint paint = hollow ? Paint{{}, color, kEdge, dashed} : Paint{color, palette.Darker(color, 0.16f), kEdge};

    Figure figure;
    if (shape.curve.empty()) {
        figure.Polygon(shape.corners, paint);
    } else {
        figure.Path(shape.curve, paint);
    }
    if (options["face"].Bool(false)) figure.Add(studio.Face().Scaled(shape.face_scale), {0, shape.face_y});
    // The size comes from the corners for both kinds of outline, so a face never changes it.
    return figure.Around(shape.corners, kEdge / 2);
}

}  // namespace pack
