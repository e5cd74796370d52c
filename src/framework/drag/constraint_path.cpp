/*
 * Treats an edge collider's points as a path, finding the nearest place on it and converting
 * between places and fractions of its length. The methods work on a copy in world space, so after
 * the node moves or the collider changes, NormalPoints has to run before they see it.
 */
#include "framework/drag/constraint_path.h"

#include <algorithm>

#include "engine/scene/reflection.h"
#include "framework/drag/colliders.h"

namespace OrvaneEngine {

using namespace engine;

COMPONENT(ConstraintPath, Component) {
    FIELD(allowCollider);
    FIELD(areaConstraints);
}

void ConstraintPath::NormalPoints(const std::optional<std::vector<Vec2>>& vecs) {
    auto& edge = Self()->Get<EdgeCollider>();
    if (vecs) edge.points = *vecs;
    edgePoints = edge.points;
    for (Vec2& point : edgePoints) point = Self()->ToWorld()(point);
}

float ConstraintPath::GetIndexPercent(Vec2 target) const {
    const float total = GetTotalLength();
    return total > 0 ? GetIndexLength(target) / total : 0;
}

float ConstraintPath::GetTotalLength() const {
    float total = 0;
    for (size_t i = 1; i < edgePoints.size(); ++i) total += glm::distance(edgePoints[i - 1], edgePoints[i]);
    return total;
}

Vec2 ConstraintPath::GetPercentPointOnSegs(float percent) const {
    // Along (0,0), (3,0), (3,4), half of the length 7 is 3.5: the first segment takes 3, and 0.5
    // of the second's 4 gives (3,0.5).
    float left = std::clamp(percent, 0.f, 1.f) * GetTotalLength();
    for (size_t i = 1; i < edgePoints.size(); ++i) {
        const float length = glm::distance(edgePoints[i - 1], edgePoints[i]);
        // Being strict, this passes over segments of no length, which would divide by zero.
        if (left < length) return Lerp(edgePoints[i - 1], edgePoints[i], left / length);
        left -= length;
    }
    // Reached at the full length; an empty path throws here.
    return edgePoints.at(edgePoints.size() - 1);
}

Vec2 ConstraintPath::PointToSegDist(Vec2 point, Vec2 A, Vec2 B) {
    // Otherwise the division below would be by zero.
    if (A == B) return A;
    return Lerp(A, B, std::clamp(glm::dot(point - A, B - A) / glm::dot(B - A, B - A), 0.f, 1.f));
}

bool ConstraintPath::AreaCheck(Vec2 point) const { return Self()->Get<Collider2DCastRay>().CastRayPoint(point, false); }

Vec2 ConstraintPath::ConstraintPosition(Vec2 pos) const { return Constrains(pos) ? GetIndexPoint(pos) : pos; }

bool ConstraintPath::ConstraintPosition(Vec2* pos) const {
    if (!Constrains(*pos)) return false;
    *pos = GetIndexPoint(*pos);
    return true;
}

bool ConstraintPath::ConstraintPosition(Vec2 pos, float* percent) {
    // Needed when the node has moved since the last reading; the other two overloads use the
    // points as they are.
    if (allowCollider) NormalPoints();
    if (!Constrains(pos)) return false;
    *percent = GetIndexPercent(pos);
    return true;
}

ConstraintPath::Place ConstraintPath::Nearest(Vec2 target) const {
    Place best{edgePoints.at(0), 0};
    float covered = 0;
    for (size_t i = 1; i < edgePoints.size(); ++i) {
        const Vec2 from = edgePoints[i - 1], point = PointToSegDist(target, from, edgePoints[i]);
        // Strict, so the first of equally near places wins.
        if (glm::distance(point, target) < glm::distance(best.point, target)) {
            best = {point, covered + glm::distance(from, point)};
        }
        covered += glm::distance(from, edgePoints[i]);
    }
    return best;
}

}  // namespace OrvaneEngine
