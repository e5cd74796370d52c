/*
 * Describes small scene components to the engine and holds the two bodies too long for their
 * header.
 */
#include "framework/widgets/scene_helpers.h"

#include "engine/scene/reflection.h"
#include "engine/ui/image.h"

using namespace engine;

COMPONENT(Enable_Controller, Component) {}

// Switches the Image alone, since hiding the whole node would hide the child as well.
void Enable_Controller::OnUpdate() { Self()->Get<Image>().SetEnabled(!Self()->Child(0)->Active()); }

COMPONENT(DestroyOnDisable, Component) {}

Ref<DestroyOnDisable> DestroyOnDisable::Create(Ref<Node> parent) {
    // Hiding `parent` hides this node too, which is enough to destroy it.
    return Node::Create("DestroyOnDisable", parent)->Add<DestroyOnDisable>();
}

COMPONENT(AnimationEventTrigger, Component) {
    FIELD(startEvent);
    FIELD(endEvent);
    METHOD(AnimationStart);
    METHOD(AnimationEnd);
}

COMPONENT(CameraResolution, Component) {}

COMPONENT(demogame, Component) {
    FIELD(err);
    FIELD(ans);
    FIELD(au);
}
