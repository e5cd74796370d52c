/*
 * Places its node at a target's position plus an offset, passing through the camera's world so
 * that either may be on a canvas.
 */
#include "framework/widgets/follower.h"

#include "engine/scene/reflection.h"
#include "framework/widgets/spaces.h"

namespace OrvaneEngine {

using namespace engine;

COMPONENT(Follower, Component) {
    OPTIONAL_FIELD(target);
    FIELD(offset);
    FIELD(canFollow);
}

// Settled once, at the start, whereas the target is tested again in every late update.
void Follower::OnStart() { isUI = IsUnderCanvas(*Self()); }

void Follower::OnLateUpdate() {
    if (!canFollow || !target) return;
    isTargetUI = IsUnderCanvas(*target);
    targetWorldVector = CameraPointOf(*target);
    if (isUI) {
        Self()->position = CameraPointInParent(*Self(), targetWorldVector) + offset;
    } else {
        Self()->SetWorldPosition(targetWorldVector + offset);
    }
}

}  // namespace OrvaneEngine
