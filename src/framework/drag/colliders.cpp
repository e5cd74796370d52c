/*
 * Answers whether a point hits a chosen collider, and passes the contacts of a node's colliders on
 * to one event shared by all listeners. Both components do their wiring in OnStart.
 */
#include "framework/drag/colliders.h"

#include "engine/scene/reflection.h"
#include "engine/ui/canvas.h"

namespace OrvaneEngine {

using namespace engine;

COMPONENT(Collider2DCastRay, Component) { OPTIONAL_FIELD(targetCollider); }

bool Collider2DCastRay::CastRayPoint(Vec2 touchPosition, bool isgroup) const {
    if (isgroup) return targetCollider && targetCollider->Contains(touchPosition);
    return Collider::At(touchPosition) == targetCollider;
}

bool Collider2DCastRay::CastRayWithScreenPoint(Vec2 pos, bool isgroup) const {
    return CastRayPoint(engine::Camera::ScreenToWorld(pos), isgroup);
}

void Collider2DCastRay::OnStart() {
    // A collider set in the scene is kept.
    if (!targetCollider) targetCollider = Self()->Find<Collider>();
}

COMPONENT(Collider2DTrigger, Component) {}

Event<Ref<Collider2DTrigger>, Collider2DTrigger::ColliderEventArgs>& Collider2DTrigger::ColliderTrigger() {
    static Global<Event<Ref<Collider2DTrigger>, ColliderEventArgs>> event;
    return *event;
}

void Collider2DTrigger::OnStart() {
    // Each collider of the node is subscribed to, so a node with a box and a circle reports the
    // contacts of both.
    for (const auto& component : Self()->OwnedComponents()) {
        const Ref<Collider> own = Ref(*component).As<Collider>();
        if (!own) continue;
        own->on_trigger_enter.Add(this, [this](Ref<Collider> other) { Report(other, ColliderState::IN); });
        own->on_trigger_exit.Add(this, [this](Ref<Collider> other) { Report(other, ColliderState::OUT); });
    }
}

void Collider2DTrigger::Report(Ref<Collider> other, ColliderState state) {
    // Updated before the event, so listeners read the new value. Other shapes raise the event too,
    // but leave this as it was.
    if (other.As<BoxCollider>()) isTrigger = state == ColliderState::IN;
    ColliderTrigger().Raise(this, {state});
}

}  // namespace OrvaneEngine
