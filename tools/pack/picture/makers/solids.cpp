// Solids, lit from the upper left, and buildings of cubes.
#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

/// One colour as it looks on faces that are turned to the light, across it and away from it.
struct Shades {
    Shades(const Palette& palette, Color color)
        : light(palette.Lighter(color, 0.5f)),
          plain(color),
          dark(palette.Darker(color, 0.26f)),
          edge(palette.Darker(color, 0.42f)) {}

    // Every face of a solid gets the same edge colour, whichever shade fills it.
    Paint Flat(Color fill) const { return {fill, edge, 4}; }

    /// A rounded surface; `kind` is "linear" for one that curves one way, "radial" for a ball.
    void Curved(Figure& figure, std::string_view outline, std::string_view kind) const {
        const bool ball = kind == "radial";
        // The id is made from everything that sets the gradient apart, its kind and its plain
        // colour. Two cylinders of one colour repeat the same definition under one id, while a
        // ball of that colour has its own.
        const std::string id = fmt::format("{}-{}", kind, plain.Hex().substr(1));
        const auto stop = [](float offset, Color color) {
            return fmt::format(R"(<stop offset="{:g}" stop-color="{}"/>)", offset, color.Hex());
        };
        // The offsets must rise from first to last. The lightest stop of the linear kind lies at
        // 0.28, left of the middle, and the ball's centre lies up and to the left, so both agree
        // with the flat faces about the light.
        const std::string stops = ball ? stop(0, light.Mixed({255, 255, 255, 255}, 0.6f)) + stop(0.45f, plain)
                                       : stop(0, plain) + stop(0.28f, light) + stop(0.6f, plain);
        // The raw string needs its own delimiter, because the text holds a bracket followed by a
        // quote, which would end a plain one.
        figure.body += fmt::format(
            R"svg(<{0}Gradient id="{1}" {2}>{3}</{0}Gradient><path d="{4}" fill="url(#{1})"/>)svg", kind, id,
            ball ? R"(cx=".34" cy=".3" r=".75")" : "", stops + stop(1, dark.Mixed(edge, 0.5f)), outline);
        // The outline is drawn a second time for its edge; the empty fill leaves the gradient
        // visible.
        figure.Path(outline, Flat({}));
    }

    Color light, plain, dark, edge;
};

// `half` is half the front face and also its bottom right corner; `depth` leads from the front to
// the back. It must point right and up, since the faces drawn and the two corners that give the
// size assume it. The cube's box runs from (-72, 72) to (124, -118).
Figure Cuboid(const Shades& shades, Point half, Point depth) {
    const Point top_left = half * -1, top_right{half.x, -half.y}, bottom_left{-half.x, half.y};
    Figure box;
    box.Polygon({top_left, top_right, top_right + depth, top_left + depth}, shades.Flat(shades.light));
    box.Polygon({top_right, half, half + depth, top_right + depth}, shades.Flat(shades.dark));
    box.Polygon({top_left, top_right, half, bottom_left}, shades.Flat(shades.plain));
    return box.Around({bottom_left, top_right + depth}, 3);
}

Figure Cylinder(const Shades& shades) {
    Figure cylinder{156, 226};
    // The body closes with a straight line at the top, so the lid must be drawn after it to cover
    // that line.
    shades.Curved(cylinder, "M-75-82V82A75 28 0 0 0 75 82V-82Z", "linear");
    cylinder.Ellipse({0, -82}, {75, 28}, shades.Flat(shades.light));
    return cylinder;
}

Figure Cone(const Shades& shades) {
    Figure cone{182, 222};
    // The arc takes the long way round, so the sides meet the base slightly above its widest
    // points and the bottom lands at about 108, as far from the middle as the tip.
    shades.Curved(cone, "M0-108L-86 72A88 30 0 1 0 86 72Z", "linear");
    return cone;
}

Figure Sphere(const Shades& shades) {
    Figure sphere{200, 200};
    // Two half circles are needed, since an SVG arc that ends where it began draws nothing.
    shades.Curved(sphere, "M-97 0A97 97 0 0 1 97 0A97 97 0 0 1 -97 0Z", "radial");
    return sphere;
}

struct Solid {
    Color color;
    // A plain function pointer, so a lambda in the table can't capture anything.
    Figure (*draw)(const Shades&);
    // Measured from the middle of the whole figure. The cube's depth of (52, -46) moves its front
    // face by half of that the other way, hence (-26, 23).
    Point face;
};

}  // namespace

Figure MakeSolid(const Studio& studio, const Source& value, const Source& options) {
    const Palette& p = studio.palette;
    const Solid solid = Choose<Solid>(
        value, {
                   {"cube", {p.sky, [](const Shades& s) { return Cuboid(s, {72, 72}, {52, -46}); }, {-26, 23}}},
                   {"cuboid", {p.leaf, [](const Shades& s) { return Cuboid(s, {114, 50}, {50, -44}); }, {-25, 22}}},
                   {"tall_cuboid", {p.leaf, [](const Shades& s) { return Cuboid(s, {54, 106}, {40, -34}); }, {-20, 0}}},
                   {"cylinder", {p.sun, Cylinder, {0, 22}}},
                   {"sphere", {p.coral, Sphere, {0, 8}}},
                   {"cone", {p.grape, Cone, {0, 48}}},
               });
    Figure figure = solid.draw(Shades(p, p.Parse(options["color"], solid.color)));
    if (options["face"].Bool(false)) figure.Add(studio.Face().Scaled(0.95f), solid.face);
    return figure;
}

Figure MakeBlocks(const Studio& studio, const Source& value, const Source& options) {
    // The front is turned only a little, so that a cube seldom hides the one behind it.
    constexpr Point kRight{78, 14}, kFront{-40, 30}, kUp{0, -80};
    const Shades shades(studio.palette, studio.palette.Parse(options["color"], studio.palette.sun));
    const std::vector<Source> items = ReadOneOrMore(value);
    // The first item decides the form: [[2, 1], [1]] is two rows, [2, 1] is one row of two stacks,
    // and 3 is a single stack.
    const std::vector<Source> rows = !items.empty() && items[0].IsList() ? items : std::vector{value};

    Figure building;
    std::vector<Point> corners;
    // Draws a face and records its corners, from which the building gets its size at the end.
    const auto face = [&](Point corner, Point along, Point across, Color color) {
        const std::vector<Point> quad{corner, corner + along, corner + along + across, corner + across};
        building.Polygon(quad, shades.Flat(color));
        corners.insert(corners.end(), quad.begin(), quad.end());
    };
    // Nothing is sorted by depth, so the order of the loops does the hiding: back rows before
    // front ones, left stacks before right ones, low cubes before high ones.
    for (size_t row = 0; row < rows.size(); ++row) {
        Point foot = kFront * float(row);
        for (const Source& stack : ReadOneOrMore(rows[row])) {
            for (int level = 1, height = ReadInt(stack, 0, 20); level <= height; ++level) {
                // The top corner nearest the viewer, which all three visible faces share; each
                // face extends away from it to the left, to the back or down.
                const Point near = foot + kUp * float(level);
                face(near, kRight * -1, kFront * -1, shades.light);
                face(near, kFront * -1, kUp * -1, shades.dark);
                face(near, kRight * -1, kUp * -1, shades.plain);
            }
            // Moves on even for a height of 0, which therefore leaves a gap in the row.
            foot = foot + kRight;
        }
    }
    if (corners.empty()) value.Fail("{} has no blocks", value.Flow());
    return building.Around(corners, 3);
}

}  // namespace pack
