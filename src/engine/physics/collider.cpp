/*
 * Answers which colliders lie under a world point and turns box, circle and edge colliders into
 * world figures. Contains builds the figure afresh from the node's present transform at each test,
 * so a moved node needs no update here. The subclasses pass their local points through ToWorld,
 * and Shapes does the geometry.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/shapes.h"
#include "engine/scene/reflection.h"
#include "engine/ui/canvas.h"

namespace engine {

COMPONENT(Collider, Component) {
    FIELD(trigger);
    FIELD(offset);
    FIELD(on_trigger_enter);
    FIELD(on_trigger_stay);
    FIELD(on_trigger_exit);
}
COMPONENT(BoxCollider, Collider) { FIELD(size); }
COMPONENT(CircleCollider, Collider) { FIELD(radius); }
COMPONENT(EdgeCollider, Collider) { OPTIONAL_FIELD(points); }

bool Collider::Contains(Vec2 world) const { return Live() && Shapes(InWorld()).Contain(world); }

std::vector<Ref<Collider>> Collider::AllAt(Vec2 world) {
    std::vector<Ref<Collider>> found = All();
    std::erase_if(found, [&](const auto& collider) { return !collider->Contains(world); });
    std::ranges::stable_sort(found, [](const auto& a, const auto& b) { return IsInFront(*a->Self(), *b->Self()); });
    return found;
}

Ref<Collider> Collider::At(Vec2 world) {
    const auto found = AllAt(world);
    return found.empty() ? nullptr : found.front();
}

std::vector<Vec2> Collider::ToWorld(std::vector<Vec2> points) const {
    const Affine to_world = Self()->ToWorld();
    // The offset is added before the transform, so it turns and scales with the node.
    for (Vec2& point : points) point = to_world(point + offset);
    return points;
}

Figure BoxCollider::InWorld() const {
    Rect box = Self()->LocalRect();
    if (size != Vec2(0)) box = {box.Center() - size / 2.f, box.Center() + size / 2.f};
    return {Figure::Box, ToWorld({box.min, box.At({1, 0}), box.max, box.At({0, 1})})};
}

Figure CircleCollider::InWorld() const {
    const Rect box = Self()->LocalRect();
    const float own = radius > 0 ? radius : std::min(box.Size().x, box.Size().y) / 2;
    const Vec2 scale = glm::abs(Self()->ToWorld().Scale());
    // A circle cannot become an ellipse, so the larger scale wins: a radius of 10 at a scale of
    // (2, -3) gives 30.
    return {Figure::Circle, ToWorld({box.Center()}), own * std::max(scale.x, scale.y)};
}

Figure EdgeCollider::InWorld() const { return {Figure::Chain, ToWorld(points)}; }

}  // namespace engine
