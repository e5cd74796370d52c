// Length and weight: things of an exact length, the ruler and the balance.
#include <algorithm>

#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

// Pixels: a unit of length unless the options give another, the ruler's body beyond its first and
// last mark, and its height.
constexpr float kUnit = 80, kRulerEnd = 40, kRulerHeight = 120;

/// Each strip runs from x = 0 to exactly x = length, and is 56 pixels thick.
using DrawStrip = void(Figure& strip, const Palette& palette, Color color, float length);

// The ends shrink with a short pencil, so that a body is left between them. At 400 the point takes
// 64 and the rubber 35.2; at 80 they take 28 and 15.4. The rubber's box is twice as long as what
// shows, and the body covers the rest with its square end.
void Pencil(Figure& strip, const Palette& palette, Color color, float length) {
    const float point = std::min(64.f, length * 0.35f), rubber = point * 0.55f, neck = length - point;
    strip.Box({rubber, 0}, {2 * rubber, 52}, 12, {palette.coral});
    strip.Polygon({{neck - 1, -26}, {length, 0}, {neck - 1, 26}}, {palette.Lighter(palette.wood, 0.45f)});
    // The lead is the last 0.4 of the point, and 10.4 is 0.4 of 26, so its sides follow those of
    // the wood.
    strip.Polygon({{length - point * 0.4f, -10.4f}, {length, 0}, {length - point * 0.4f, 10.4f}}, {palette.ink});
    strip.Box({(rubber + neck) / 2, 0}, {neck - rubber, 52}, 0, {color});
    strip.Box({(rubber + neck) / 2, 18}, {neck - rubber, 16}, 0, {palette.Darker(color, 0.15f)});
    strip.Box({(rubber + neck) / 2, -18}, {neck - rubber, 16}, 0, {palette.Lighter(color, 0.3f)});
    strip.Box({rubber, 0}, {rubber * 0.45f, 56}, 4, {palette.mist});
}

void Crayon(Figure& strip, const Palette& palette, Color color, float length) {
    const float body = length - std::min(50.f, length * 0.3f);
    // The tip stops 3 short because Soft grows it by 3, which brings it to exactly `length`. It
    // starts 4 inside the body, which is drawn over it and hides the join.
    strip.Polygon({{body - 4, -18}, {length - 3, -4}, {length - 3, 4}, {body - 4, 18}}, Soft(color, 3));
    strip.Box({body / 2, 0}, {body, 56}, 8, {color});
    strip.Box({body / 2, 0}, {body * 0.76f, 56}, 0, {palette.Lighter(color, 0.5f)});
    strip.Ellipse({body / 2, 0}, {body * 0.22f, 14}, {color});
}

void Ribbon(Figure& strip, const Palette& palette, Color color, float length) {
    strip.Box({length / 2, 0}, {length, 56}, 4, {color});
    // The dots share the length evenly: 240 gives 5 dots, 48 apart, the first at 24. Below 46
    // there are none, and the loop with its division does not run.
    const int dots = int(length / 46);
    for (int i = 0; i < dots; ++i) {
        strip.Circle({(i + 0.5f) * length / dots, i % 2 ? 10.f : -10.f}, 7, {palette.Lighter(color, 0.7f)});
    }
}

void Rope(Figure& strip, const Palette& palette, Color color, float length) {
    strip.Box({length / 2, 0}, {length, 34}, 12, {color});
    // Each slanted line needs 16 to the right of x, and the 26 keeps the last one clear of the
    // end. A rope of 80 gets lines at 12 and 34.
    for (int x = 12; x + 26 < length; x += 22) {
        strip.Line({float(x), 14}, {x + 16.f, -14}, Stroke(palette.Darker(color, 0.25f), 4));
    }
}

// The result is in pixels: a length of 5 with the default unit is 400.
float ReadLength(const Source& options) {
    return ReadSize(options.Required("length")).x * ReadSize(options["unit"], {kUnit}).x;
}

/// A pan whose rim is at the origin, with its load standing on it.
Figure Pan(const Studio& studio, const Source& load, Color color) {
    Figure pan;
    pan.Line({0, 20}, {0, 70}, Stroke(studio.palette.slate, 14));
    // Trimmed before it is measured, so that blank space round the drawing does not make the load
    // float or shrink.
    const Figure thing = studio.Trimmed(studio.Draw(load)).Within({250, 230});
    // The load's bottom is at y = -4. The pan is drawn after it and grown by 5, so it overlaps the
    // load by a pixel and leaves no gap.
    pan.Add(thing, {0, -thing.height / 2 - 4});
    pan.Path("M-135 0H135Q120 36 60 36H-60Q-120 36-135 0Z", Soft(color, 5));
    return pan;
}

}  // namespace

Figure MakeStrip(const Studio& studio, const Source& value, const Source& options) {
    const Palette& p = studio.palette;
    const auto [draw, color] = Choose<std::pair<DrawStrip*, Color>>(value, {{"pencil", {Pencil, p.leaf}},
                                                                            {"crayon", {Crayon, p.sky}},
                                                                            {"ribbon", {Ribbon, p.coral}},
                                                                            {"rope", {Rope, p.wood}}});
    const float length = ReadLength(options);
    Figure strip;
    draw(strip, p, p.Parse(options["color"], color), length);
    // The strip has no size until it is cropped. Cropping to exactly `length` lets it lie true
    // against a ruler, with no margin at either end.
    return strip.Cropped({0, -28}, {length, 28});
}

Figure MakeRuler(const Studio& studio, const Source& value, const Source& options) {
    const Palette& palette = studio.palette;
    const int centimetres = ReadInt(value, 1, 100);
    const float unit = ReadSize(options["unit"], {kUnit}).x, span = centimetres * unit;
    const Color color = palette.Parse(options["color"], palette.sun);

    // The zero mark is at the origin.
    Figure ruler;
    // The outline adds 4 to the box, so the body is exactly as wide as the crop at the end: the
    // span and kRulerEnd on both sides.
    ruler.Box({span / 2, kRulerHeight / 2}, {span + 2 * kRulerEnd - 4, kRulerHeight - 4}, 14,
              {palette.Lighter(color, 0.5f), color.Mixed(palette.wood, 0.5f), 4});
    for (int mark = 0; mark <= centimetres; ++mark) {
        const float x = mark * unit;
        ruler.Line({x, 4}, {x, 40}, Stroke(palette.ink, 5));
        // The half mark belongs to the centimetre before `mark`, so there is none at zero.
        if (mark > 0) ruler.Line({x - unit / 2, 4}, {x - unit / 2, 22}, Stroke(palette.slate, 3));
        ruler.Add(studio.Text(std::to_string(mark), std::min(unit * 0.62f, 52.f), palette.ink), {x, 76});
    }

    float top = 0;
    if (const Source held = options["holds"]) {
        const float start = options["from"].Number(0) * unit, length = ReadLength(options);
        // Half a pixel of slack allows for rounding when something ends on the last mark.
        if (start < 0 || start + length > span + 0.5f) held.Fail("{} does not lie within the ruler", held.Flow());
        // A strip is drawn to length; anything else is scaled to it.
        Figure thing = held["strip"] ? studio.Draw(held.With("length", options["length"]).With("unit", options["unit"]))
                                     : studio.Trimmed(studio.Draw(held));
        thing = thing.Scaled(length / thing.width);
        // The thing floats 8 above the ruler, with 16 more free above it. Without a thing, `top`
        // stays 0 and the crop begins at the ruler's edge.
        top = -thing.height - 24;
        // Dashed guides run from both ends of the thing down to the ruler. From 2 with length 5
        // and unit 80, they stand at 160 and 560. They are drawn first, so that the thing covers
        // them.
        for (const float x : {start, start + length}) ruler.Line({x, 0}, {x, top + 4}, {{}, palette.slate, 4, true});
        ruler.Add(thing, {start + length / 2, -thing.height / 2 - 8});
    }
    return ruler.Cropped({-kRulerEnd, top}, {span + kRulerEnd, kRulerHeight});
}

Figure MakeBalance(const Studio& studio, const Source& value, const Source& options) {
    const Palette& palette = studio.palette;
    if (value.Items().size() != 2) value.Fail("a balance holds [left, right], found {}", value.Flow());
    const float tilt = Choose<float>(options["tilt"], {{"level", 0}, {"left", -13}, {"right", 13}});
    const Color color = palette.Parse(options["color"], palette.sky);
    // `arm` points to the right end of the beam, and its negative to the left end. A positive tilt
    // turns it clockwise, which lowers the right side. `lift` matches the 70 pixels from a pan's
    // rim to the foot of its post, so each post ends on the beam while the pans stay level.
    const Point arm = Polar(200, 90 + tilt), lift{0, -70};

    Figure balance;
    balance.Polygon({{}, {50, 110}, {-50, 110}}, Soft(color, 10));
    balance.Box({0, 122}, {250, 32}, 16, {palette.Darker(color, 0.22f)});
    balance.Add(Pan(studio, value.Items()[0], palette.sun), lift - arm);
    balance.Add(Pan(studio, value.Items()[1], palette.sun), lift + arm);
    balance.Line(arm * -1, arm, Stroke(palette.wood, 24));
    // The pointer stands at right angles to the beam and leans with it.
    balance.Polygon({Polar(9, tilt - 90), Polar(72, tilt), Polar(9, tilt + 90)}, Soft(palette.coral, 3));
    balance.Circle({}, 17, {palette.white, palette.coral, 8});
    // A fixed frame, with room for the largest load at either tilt, gives every balance the same
    // size and keeps its pivot in the same place.
    return balance.Cropped({-344, -352}, {344, 140});
}

}  // namespace pack
