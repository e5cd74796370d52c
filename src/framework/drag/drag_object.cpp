/*
 * Offers two ways to drag a node with the left button: DragObject sets its position directly,
 * while DragPhysics2D lets a joint pull it, so the physics moves it. Both decide at the press
 * whether the node was hit and then follow the pointer until the release.
 */
#include "framework/drag/drag_object.h"

#include "engine/engine.h"
#include "engine/physics/body.h"
#include "framework/drag/colliders.h"

namespace OrvaneEngine {

using namespace engine;

COMPONENT(DragObject, Component) {
    FIELD(sqrMinPixelMove);
    FIELD(CanDrag);
}

void DragObject::OnUpdate() {
    if (!CanDrag) return;
    const Vec2 mouse = Input::MousePosition(), world = engine::Camera::ScreenToWorld(mouse);
    const Vec2 moved = mouse - previousPosition;
    if (Input::KeyDown(Key::MouseLeft)) {
        previousPosition = mouse;
        _canDrag = Self()->Get<Collider2DCastRay>().CastRayWithWorldPoint(world, false);
        // Keeps the grabbed spot under the pointer, so the node does not jump to centre on it.
        offset = Self()->WorldPosition() - world;
    } else if (!Input::KeyHeld(Key::MouseLeft)) {
        _canDrag = false;
    } else if (glm::dot(moved, moved) > static_cast<float>(sqrMinPixelMove)) {
        previousPosition = mouse;
        if (_canDrag) Self()->SetWorldPosition(world + offset);
    }
}

COMPONENT(DragPhysics2D, Component) { FIELD(canDrag); }

Event<Ref<Node>>& DragPhysics2D::DragEnable() {
    static Global<Event<Ref<Node>>> event;
    return *event;
}

void DragPhysics2D::OnStart() {
    auto& joint = Self()->Get<TargetJoint>();
    joint.auto_target = false;
    joint.SetEnabled(false);
}

void DragPhysics2D::OnUpdate() {
    auto& joint = Self()->Get<TargetJoint>();
    const Vec2 world = engine::Camera::ScreenToWorld(Input::MousePosition());
    if (Input::KeyDown(Key::MouseLeft) && Self()->Get<Collider>().Contains(world)) {
        moveAllowed = true;
        joint.SetEnabled(true);
        // In the node's own space, so the pull acts on the spot that was grabbed.
        joint.anchor = Self()->ToWorld().Inverse()(world);
        DragEnable().Raise(Self());
    }
    if (!Input::KeyHeld(Key::MouseLeft)) moveAllowed = false;
    if (moveAllowed && canDrag) {
        joint.target = world;
    } else {
        joint.SetEnabled(false);
    }
}

}  // namespace OrvaneEngine
