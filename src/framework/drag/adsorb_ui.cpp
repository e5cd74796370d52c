/*
 * Compares the node's position with a target in every frame and turns the answer into events, some
 * repeated each frame and some raised just when the side changes. The target is kept as a camera
 * point and converted into the parent's space for each test.
 */
#include "framework/drag/adsorb_ui.h"

#include "engine/base/global.h"
#include "engine/scene/reflection.h"
#include "framework/widgets/spaces.h"

namespace OrvaneEngine {

using namespace engine;

COMPONENT(AdsorbUI, Component) {
    FIELD(targetWorldVector);
    OPTIONAL_FIELD(target);
    FIELD(canAdsorb);
    FIELD(distance);
    FIELD(adsorbEvent);
    FIELD(separateEvent);
    FIELD(onceAdsorbEvent);
    FIELD(isActive);
    METHOD(AdsorbTarget);
}

Event<Ref<AdsorbUI>, AdsorbUI::AdsorbEventArgs>& AdsorbUI::AdsorbTrigger() {
    static Global<Event<Ref<AdsorbUI>, AdsorbEventArgs>> event;
    return *event;
}

Vec2 AdsorbUI::AdsorbTarget(float time) {
    const Vec2 place = CameraPointInParent(*Self(), targetWorldVector);
    // The place is fixed now, not when the time is up.
    After(time, [this, place] {
        Self()->position = place;
        state = AdsorbState::AIM;
        AdsorbTrigger().Raise(this, {state});
    });
    return place;
}

void AdsorbUI::OnEnabled() {
    if (target) targetWorldVector = CameraPointOf(*target);
}

void AdsorbUI::OnUpdate() {
    if (!canAdsorb) return;
    const bool inside = glm::distance(CameraPointInParent(*Self(), targetWorldVector), Self()->position) <= distance;
    if (inside) adsorbEvent.Raise();
    isActive = inside;
    state = inside ? AdsorbState::IN : AdsorbState::OUT;
    if (!inside) separateEvent.Raise();

    // Stores the new side and stops here if it is the old one. OnCreated sets the first side to
    // compare with.
    if (std::exchange(isActiveTemp, inside) == inside) return;
    if (inside) onceAdsorbEvent.Raise();
    AdsorbTrigger().Raise(this, {state});
}

}  // namespace OrvaneEngine
