// Asking a collider about points, and hearing of its contacts.
#pragma once

#include "engine/physics/collider.h"

namespace OrvaneEngine {

class Collider2DCastRay : public engine::Component {
public:
    /// By default its node's first.
    engine::Ref<engine::Collider> targetCollider;

    /// Whether the collider is the frontmost one at a world point or, with `isgroup`, there at all.
    bool CastRayPoint(engine::Vec2 touchPosition, bool isgroup) const;
    bool CastRayWithWorldPoint(engine::Vec2 pos, bool isgroup) const { return CastRayPoint(pos, isgroup); }
    bool CastRayWithScreenPoint(engine::Vec2 pos, bool isgroup) const;

protected:
    void OnStart() override;
};

/// Tells everyone when another collider enters or leaves one of its node's.
class Collider2DTrigger : public engine::Component {
public:
    enum class ColliderState { OUT, IN };
    struct ColliderEventArgs {
        ColliderState state;
    };

    static engine::Event<engine::Ref<Collider2DTrigger>, ColliderEventArgs>& ColliderTrigger();

    /// A box collider is inside; other shapes do not count for this.
    bool isTrigger = false;

protected:
    void OnStart() override;

private:
    void Report(engine::Ref<engine::Collider> other, ColliderState state);
};

}  // namespace OrvaneEngine
