// Rounded panels that may hold a picture: cards, rings and speech bubbles.
#include <algorithm>
#include <cmath>

#include "pack/picture/makers/makers.h"

namespace pack {
namespace {

constexpr float kRadius = 42, kShadow = 10, kMargin = 32, kTail = 80;
constexpr Point kEmptySize{240, 240};

/// What all three share: a size, given or taken from what is held, and a face that leaves room for the shadow.
struct Panel {
    Panel(const Studio& studio, const Source& options, float shadow_depth) : shadow(shadow_depth) {
        if (options["holds"]) held = studio.Draw(options["holds"]);
        const Point snug{held.width + 2 * kMargin, held.height + 2 * kMargin + shadow};
        size = ReadSize(options["size"], options["holds"] ? snug : kEmptySize);
        face = {size.x, size.y - shadow};
        centre = {0, -shadow / 2};
        radius = std::min({options["radius"].Number(kRadius), face.x / 2, face.y / 2});
    }

    Figure Draw(const Paint& paint, Color shadow_color) const {
        Figure figure{size.x, size.y};
        if (shadow > 0) figure.Box(centre * -1, face, radius, {shadow_color});
        figure.Box(centre, face - Point{paint.width, paint.width}, radius - paint.width / 2, paint);
        if (!held.body.empty()) {
            const float margin = std::min(kMargin, std::min(face.x, face.y) * 0.08f);
            figure.Add(held.Within(face - Point{margin, margin} * 2), centre);
        } else if (!paint.dashed) {
            // A slice needs a middle to stretch.
            const float most = std::floor((std::min(size.x, size.y) - 1) / 2);
            figure.border = std::min(std::ceil(std::max(radius, paint.width) + shadow), most);
        }
        return figure;
    }

    Figure held;
    Point size, face, centre;
    float shadow, radius;
};

}  // namespace

Figure MakeCard(const Studio& studio, const Source& value, const Source& options) {
    const Palette& palette = studio.palette;
    const Paint paint{palette.Parse(value), palette.Parse(options["stroke"], {}),
                      options["stroke"] ? options["width"].Number(8) : 0, options["dashed"].Bool(false)};
    // A shadow would show through a card that is not opaque.
    const float shadow = options["shadow"].Number(paint.fill.a == 255 ? kShadow : 0);
    return Panel(studio, options, shadow).Draw(paint, palette.shadow);
}

Figure MakeRing(const Studio& studio, const Source& value, const Source& options) {
    const Paint paint{{}, studio.palette.Parse(value), options["width"].Number(16), options["dashed"].Bool(false)};
    return Panel(studio, options, 0).Draw(paint, {});
}

Figure MakeBubble(const Studio& studio, const Source& value, const Source& options) {
    const Color color = studio.palette.Parse(value);
    const Point side =
        Choose<Point>(options["tail"], {{"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, -1}}, {"down", {0, 1}}});
    const Point tail_room = Point{std::abs(side.x), std::abs(side.y)} * kTail;

    // A given size includes the tail.
    Source body_options = options;
    if (const Source size = options["size"]) {
        const Point rest = ReadSize(size) - tail_room;
        const auto scalar = [&](float length) { return size.MakeScalar(fmt::format("{}", length)); };
        body_options = options.With("size", size.MakeList({scalar(rest.x), scalar(rest.y)}));
    }
    const Panel panel(studio, body_options, options["shadow"].Number(kShadow));

    // The tail grows from the straight part of its side, and leans down or to the left.
    const Point lean = side.x != 0 ? Point{0, 1} : Point{-1, 0};
    const float half_side = (side.x != 0 ? panel.face.y : panel.face.x) / 2;
    const float half_base = std::min(36.f, half_side * 0.4f);
    const float offset = std::clamp(half_side - panel.radius - half_base, 0.f, half_side * 0.5f);
    const Point root = panel.centre + Point{side.x * panel.face.x, side.y * panel.face.y} * 0.5f + lean * offset;
    const Point base = root - side * 6;
    const Point tip = root + side * (kTail - 5) + lean * (half_base * 1.4f);

    Figure body = panel.Draw({color}, studio.palette.shadow);
    body.Polygon({base - lean * half_base, tip, base + lean * half_base}, Soft(color, 4));
    Figure bubble{panel.size.x + tail_room.x, panel.size.y + tail_room.y};
    bubble.Add(body, side * (-kTail / 2));
    return bubble;
}

}  // namespace pack
