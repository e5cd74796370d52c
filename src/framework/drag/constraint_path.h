#pragma once

#include <optional>
#include <vector>

#include "engine/scene/node.h"

namespace OrvaneEngine {

/// The line of its node's EdgeCollider, as a path to keep things on. Points and lengths are the world's.
class ConstraintPath : public engine::Component {
public:
    /// Off, it constrains nothing.
    bool allowCollider = false;
    /// Constrains only the points that the node's Collider2DCastRay accepts.
    bool areaConstraints = false;
    /// As they were when it started, or at the last NormalPoints.
    std::vector<engine::Vec2> edgePoints;

    /// Reads the path anew, after giving the collider `vecs`, which are in the node's own space.
    void NormalPoints(const std::optional<std::vector<engine::Vec2>>& vecs = std::nullopt);

    /// The path's nearest point to `target`, the first of several; how far along it is; and that as a fraction.
    engine::Vec2 GetIndexPoint(engine::Vec2 target) const { return Nearest(target).point; }
    float GetIndexLength(engine::Vec2 target) const { return Nearest(target).length; }
    float GetIndexPercent(engine::Vec2 target) const;
    float GetTotalLength() const;
    /// The point at a fraction of the length, which is kept between 0 and 1.
    engine::Vec2 GetPercentPointOnSegs(float percent) const;
    /// The nearest point between A and B.
    static engine::Vec2 PointToSegDist(engine::Vec2 point, engine::Vec2 A, engine::Vec2 B);
    bool AreaCheck(engine::Vec2 point) const;

    /// Onto the path where it constrains; elsewhere `pos` stays as it is.
    engine::Vec2 ConstraintPosition(engine::Vec2 pos) const;
    /// The same in place; true where it constrains.
    bool ConstraintPosition(engine::Vec2* pos) const;
    /// Gives the fraction instead, of the path as it lies now.
    bool ConstraintPosition(engine::Vec2 pos, float* percent);

protected:
    void OnStart() override { NormalPoints(); }

private:
    struct Place {
        engine::Vec2 point;
        float length;
    };

    Place Nearest(engine::Vec2 target) const;
    bool Constrains(engine::Vec2 pos) const { return allowCollider && (!areaConstraints || AreaCheck(pos)); }
};

}  // namespace OrvaneEngine
