// Where nodes end up on the screen, and in which order.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/graphic.h"

namespace engine {

/// The one camera: it looks at the world's origin with 100 pixels to the unit, and never moves.
namespace Camera {

inline constexpr float kPixelsPerUnit = 100;

inline Affine ToScreen() { return {{kPixelsPerUnit, 0}, {0, kPixelsPerUnit}, kScreenSize / 2.f}; }
inline Vec2 WorldToScreen(Vec2 world) { return ToScreen()(world); }
inline Vec2 ScreenToWorld(Vec2 screen) { return (screen - kScreenSize / 2.f) / kPixelsPerUnit; }

}  // namespace Camera

/// Makes its node, which is at the top of a scene, cover the screen; the nodes under it are laid out in pixels.
class Canvas : public Visual {
public:
    /// Drawn over every scene, with the screen itself as its world.
    bool overlay = false;
    int order = 0;

    Canvas() = default;
    Canvas(bool overlay, int order) : overlay(overlay), order(order) {}

    void Arrange(Affine& to_screen, Rect& clip, Depth& depth) const override;

protected:
    void OnCreated() override;
};

/// Draws its node and all under it before (negative) or after (positive) the rest of the canvas.
class SortingGroup : public Visual {
public:
    int order = 0;

    void Arrange(Affine&, Rect&, Depth& depth) const override { depth.group = order; }
};

/// Nothing under its node is drawn or hit outside that node's rectangle.
class Clipper : public Visual {
public:
    void Arrange(Affine& to_screen, Rect& clip, Depth& depth) const override;
};

/// A node's place on the screen, as the drawing pass will find it.
struct Placement {
    /// From the node's own space.
    Affine to_screen = Camera::ToScreen();
    Rect clip = kScreen;
    Depth depth;
};

Placement PlacementOf(const Node& node);
/// Where the node's pivot is, whatever an animator is doing to the node itself.
Vec2 ScreenPosition(const Node& node);
Rect ScreenRect(const Node& node);
/// A screen point in the node's own space.
Vec2 ScreenToLocal(const Node& node, Vec2 screen);
/// Whether `a` is drawn after `b`.
bool IsInFront(const Node& a, const Node& b);

}  // namespace engine
