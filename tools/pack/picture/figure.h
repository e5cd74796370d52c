// A piece of a picture while it is being put together, and the strokes that it is made of.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pack/picture/color.h"

namespace pack {

struct Point {
    float x = 0, y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(float factor) const { return {x * factor, y * factor}; }
};

/// The point `radius` from the origin, `degrees` clockwise from straight up.
Point Polar(float radius, float degrees);

/// How an outline is filled and stroked. Strokes have round ends and corners.
struct Paint {
    Color fill;
    Color stroke;
    float width = 0;
    bool dashed = false;
};
inline Paint Stroke(Color color, float width) { return {.stroke = color, .width = width}; }
/// A fill that is grown by `radius`, which rounds its corners.
inline Paint Soft(Color color, float radius) { return {color, color, 2 * radius}; }

/// SVG elements inside a box. The origin is the centre of the box, and y points down.
struct Figure {
    float width = 0, height = 0;
    std::string body;
    std::string text;
    float border = 0;

    void Add(const Figure& part, Point at = {});
    void Path(std::string_view data, const Paint& paint);
    void Line(Point from, Point to, const Paint& paint);
    void Polygon(const std::vector<Point>& corners, const Paint& paint);
    void Box(Point centre, Point size, float radius, const Paint& paint);
    void Ellipse(Point centre, Point radii, const Paint& paint);
    void Circle(Point centre, float radius, const Paint& paint) { Ellipse(centre, {radius, radius}, paint); }

    /// This figure inside a group with the given SVG attributes.
    Figure Grouped(std::string_view attributes) const;
    Figure Scaled(float factor) const;
    /// Scaled up or down until it just fits the box; Within only ever shrinks.
    Figure Fitted(Point box) const;
    Figure Within(Point box) const;
    /// Turned clockwise, in a box that holds all of it.
    Figure Rotated(float degrees) const;
    /// The part between two corners as a figure of its own.
    Figure Cropped(Point top_left, Point bottom_right) const;
    /// Cropped to the points and a margin round them.
    Figure Around(const std::vector<Point>& points, float margin) const;
    /// With `color` wherever it says currentColor.
    Figure Colored(Color color) const;
};

/// `align` is -1 for the top or left, 0 for the middle and 1 for the bottom or right.
Figure Row(const std::vector<Figure>& parts, float gap, float align = 0);
Figure Column(const std::vector<Figure>& parts, float gap, float align = 0);
/// Rows of `columns` parts each; a shorter last row is aligned by `align`.
Figure Rows(const std::vector<Figure>& parts, int columns, float gap, float align = 0);

void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace pack
