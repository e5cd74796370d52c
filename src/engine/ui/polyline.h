#pragma once

#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

/// A line through points of its node's own space, with round ends and corners. A single point is a dot.
class Polyline : public Graphic {
public:
    std::vector<Vec2> points;
    float width = 12;

    void Draw(Painter& painter) override;
};

}  // namespace engine
