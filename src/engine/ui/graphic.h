// The bases of the components that take part in drawing.
#pragma once

#include <compare>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Graphic;
class Painter;

/// What is deeper is drawn first; at equal depth the tree's order decides.
struct Depth {
    bool overlay = false;
    int canvas = 0, group = 0;

    auto operator<=>(const Depth&) const = default;
};

/// Changes how its node, and everything under it, is drawn and hit.
class Visual : public Component {
public:
    virtual void Arrange(Affine& /*to_screen*/, Rect& /*clip*/, Depth& /*depth*/) const {}
    virtual Graphic* AsGraphic() { return nullptr; }
    Visual* AsVisual() final { return this; }
};

/// Draws something. It takes no clicks: only a PointerTarget does.
class Graphic : public Visual {
public:
    Color color;

    virtual void Draw(Painter& painter) = 0;
    Graphic* AsGraphic() final { return this; }
};

}  // namespace engine
