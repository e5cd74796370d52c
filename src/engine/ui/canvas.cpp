/*
 * Works out where a node lands on the screen, how far it is clipped and what it is drawn in front
 * of. PlacementOf carries one Placement from the root down, and canvases, clippers and sorting
 * groups adjust it on the way. The other free functions read their answers from it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/scene/reflection.h"

namespace engine {

COMPONENT(Graphic, Component) { FIELD(color); }
COMPONENT(Clipper, Component) {}
COMPONENT(SortingGroup, Component) { FIELD(order); }
COMPONENT(Canvas, Component) {
    FIELD(overlay);
    FIELD(order);
}

void Canvas::OnCreated() {
    Self()->size = kScreenSize;
    Self()->position = overlay ? kScreenSize / 2.f : Vec2(0);
    // The camera shows 100 pixels to the unit, so a scale of 1/100 makes one canvas unit one
    // pixel.
    Self()->scale = Vec2(overlay ? 1 : 1 / Camera::kPixelsPerUnit);
}

void Canvas::Arrange(Affine& to_screen, Rect&, Depth& depth) const {
    if (overlay) to_screen = Self()->ToWorld();
    depth = {overlay, order, 0};
}

void Clipper::Arrange(Affine& to_screen, Rect& clip, Depth&) const {
    clip = clip.Intersection(to_screen.Bounds(Self()->LocalRect()));
}

Placement PlacementOf(const Node& node) {
    const Ref<Node> parent = node.Parent();
    Placement placement = parent ? PlacementOf(*parent) : Placement();
    // The node's own transform comes before its components, because a Clipper measures the node's
    // rectangle with it.
    placement.to_screen = placement.to_screen * node.ToParent();
    for (const auto& component : node.OwnedComponents()) {
        const Visual* visual = component->Enabled() ? component->AsVisual() : nullptr;
        if (visual) visual->Arrange(placement.to_screen, placement.clip, placement.depth);
    }
    return placement;
}

Vec2 ScreenPosition(const Node& node) {
    const Ref<Node> parent = node.Parent();
    return parent ? PlacementOf(*parent).to_screen(node.LocalPosition()) : PlacementOf(node).to_screen.origin;
}

Rect ScreenRect(const Node& node) { return PlacementOf(node).to_screen.Bounds(node.LocalRect()); }

Vec2 ScreenToLocal(const Node& node, Vec2 screen) { return PlacementOf(node).to_screen.Inverse()(screen); }

bool IsInFront(const Node& a, const Node& b) {
    auto rank = [](const Node& node) {
        std::vector<int> route;
        // Routes compare from the root down, and a longer one beats its own prefix, so at equal
        // depth a child is in front of its parent.
        for (const Node* step = &node; step; step = step->Parent().Get()) route.push_back(step->Index());
        std::ranges::reverse(route);
        return std::pair(PlacementOf(node).depth, route);
    };
    return rank(a) > rank(b);
}

}  // namespace engine
