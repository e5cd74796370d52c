/*
 * Builds SVG fragments with a known size, drawn around the origin as their centre. The drawing
 * methods append to the body and leave the size alone, while the methods that return a Figure wrap
 * the body in a group and work out a new size. Row, Column and Rows place finished figures by
 * those sizes, so a wrong width or height shows up as bad spacing there.
 */
#include "pack/picture/figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pack {
namespace {

// A fill with no alpha is written as "none", and a width of 0 leaves the stroke out.
std::string Attributes(const Paint& paint) {
    std::string text = fmt::format(R"(fill="{}")", paint.fill.a ? paint.fill.Hex() : "none");
    if (paint.width > 0) {
        text += fmt::format(R"( stroke="{}" stroke-width="{:g}" stroke-linecap="round" stroke-linejoin="round")",
                            paint.stroke.Hex(), paint.width);
    }
    // Dashes grow with the line. At width 10 they are 18 long with gaps of 22; the round caps add
    // 5 at each end, so 28 and 12 are seen.
    if (paint.dashed) text += fmt::format(R"( stroke-dasharray="{:g} {:g}")", paint.width * 1.8f, paint.width * 2.2f);
    return text;
}

/// Parts one after another along `direction`, which is one of the axes.
Figure Stack(const std::vector<Figure>& parts, float gap, float align, Point direction) {
    // Swapping the coordinates turns one axis into the other, which lets the same code serve rows
    // and columns.
    const Point across{direction.y, direction.x};
    const auto extent = [](const Figure& part, Point axis) { return part.width * axis.x + part.height * axis.y; };
    // Starts one gap short because the loop adds a gap for each part: three parts of 100 with gap
    // 10 give 320. No parts give a length of 0.
    float length = parts.empty() ? 0 : -gap, breadth = 0;
    for (const Figure& part : parts) {
        length += extent(part, direction) + gap;
        breadth = std::max(breadth, extent(part, across));
    }
    const Point size = direction * length + across * breadth;
    Figure stack{size.x, size.y};
    float start = -length / 2;
    for (const Figure& part : parts) {
        const float own = extent(part, direction);
        // Parts are placed by their centres. An align of -1, 0 or 1 means start, middle or end: in
        // a breadth of 100, a part of 40 with align 1 moves by 30 and ends at the edge, 50.
        stack.Add(part, direction * (start + own / 2) + across * (align * (breadth - extent(part, across)) / 2));
        start += own + gap;
    }
    return stack;
}

}  // namespace

// Degrees run clockwise from straight up, as SVG's y axis points down: 90 gives (radius, 0).
Point Polar(float radius, float degrees) {
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    return {radius * std::sin(angle), -radius * std::cos(angle)};
}

// Width and height stay as they were, so the caller must set a size that covers the part.
void Figure::Add(const Figure& part, Point at) {
    body += fmt::format(R"svg(<g transform="translate({:g} {:g})">{}</g>)svg", at.x, at.y, part.body);
    text += part.text;
}

void Figure::Path(std::string_view data, const Paint& paint) {
    body += fmt::format(R"(<path d="{}" {}/>)", data, Attributes(paint));
}

void Figure::Line(Point from, Point to, const Paint& paint) {
    Path(fmt::format("M{:g} {:g}L{:g} {:g}", from.x, from.y, to.x, to.y), paint);
}

void Figure::Polygon(const std::vector<Point>& corners, const Paint& paint) {
    std::string data;
    for (const Point corner : corners) data += fmt::format("{}{:g} {:g}", data.empty() ? 'M' : 'L', corner.x, corner.y);
    Path(data + "Z", paint);
}

void Figure::Box(Point centre, Point size, float radius, const Paint& paint) {
    const Point corner = centre - size * 0.5f;
    // The radius is held between 0 and half the shorter side, so a very large one gives fully
    // rounded ends.
    body += fmt::format(R"(<rect x="{:g}" y="{:g}" width="{:g}" height="{:g}" rx="{:g}" {}/>)", corner.x, corner.y,
                        size.x, size.y, std::max(0.f, std::min({radius, size.x / 2, size.y / 2})), Attributes(paint));
}

void Figure::Ellipse(Point centre, Point radii, const Paint& paint) {
    body += fmt::format(R"(<ellipse cx="{:g}" cy="{:g}" rx="{:g}" ry="{:g}" {}/>)", centre.x, centre.y, radii.x,
                        radii.y, Attributes(paint));
}

Figure Figure::Grouped(std::string_view attributes) const {
    return {width, height, fmt::format("<g {}>{}</g>", attributes, body), text, border};
}

Figure Figure::Scaled(float factor) const {
    Figure scaled = Grouped(fmt::format(R"svg(transform="scale({:g})")svg", factor));
    scaled.width *= factor;
    scaled.height *= factor;
    scaled.border *= factor;
    return scaled;
}

// Grows as well as shrinks, keeping the proportions. Sides below 1 count as 1, so an empty figure
// does not divide by zero.
Figure Figure::Fitted(Point box) const {
    return Scaled(std::min(box.x / std::max(width, 1.f), box.y / std::max(height, 1.f)));
}

// Unlike Fitted, this leaves a figure that already fits at its own size.
Figure Figure::Within(Point box) const { return width <= box.x && height <= box.y ? *this : Fitted(box); }

Figure Figure::Rotated(float degrees) const {
    Figure turned = Grouped(fmt::format(R"svg(transform="rotate({:g})")svg", degrees));
    // The components of this unit vector are the sine and cosine of the turn, which give the
    // upright box around the turned one. At 90 degrees width and height change places.
    const Point up = Polar(1, degrees);
    turned.width = width * std::abs(up.y) + height * std::abs(up.x);
    turned.height = width * std::abs(up.x) + height * std::abs(up.y);
    turned.border = 0;
    return turned;
}

// Changes the frame and clips nothing: what lies outside is still in the body. The area's middle
// becomes the new origin, so corners (0, 0) and (100, 40) shift the drawing by (-50, -20).
Figure Figure::Cropped(Point top_left, Point bottom_right) const {
    Figure part{bottom_right.x - top_left.x, bottom_right.y - top_left.y};
    part.Add(*this, (top_left + bottom_right) * -0.5f);
    return part;
}

// There must be at least one point, since minmax is undefined for an empty range.
Figure Figure::Around(const std::vector<Point>& points, float margin) const {
    const auto [left, right] = std::ranges::minmax(points, {}, &Point::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &Point::y);
    return Cropped({left.x - margin, top.y - margin}, {right.x + margin, bottom.y + margin});
}

Figure Figure::Colored(Color color) const {
    Figure colored = *this;
    // Affects only shapes that were drawn with currentColor; colours written as hex stay.
    ReplaceAll(colored.body, "currentColor", color.Hex());
    return colored;
}

Figure Row(const std::vector<Figure>& parts, float gap, float align) { return Stack(parts, gap, align, {1, 0}); }
Figure Column(const std::vector<Figure>& parts, float gap, float align) { return Stack(parts, gap, align, {0, 1}); }

// `columns` must be at least 1, or the loop would not advance. Seven parts in three columns make
// rows of 3, 3 and 1, and `align` places the short row.
Figure Rows(const std::vector<Figure>& parts, int columns, float gap, float align) {
    std::vector<Figure> rows;
    for (auto first = parts.begin(); first != parts.end();) {
        const auto last = first + std::min<std::ptrdiff_t>(columns, parts.end() - first);
        rows.push_back(Row({first, last}, gap));
        first = last;
    }
    return Column(rows, gap, align);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Goes on after the inserted text, so a `to` that contains `from` is not replaced again.
    // `from` must not be empty, as it would be found at every position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace pack
