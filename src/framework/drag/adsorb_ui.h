#pragma once

#include "engine/scene/node.h"

namespace OrvaneEngine {

/// Reports when its node, which is under a canvas, is near enough to a target to snap onto it.
class AdsorbUI : public engine::Component {
public:
    /// AIM: just snapped; it lasts until the next frame's test.
    enum class AdsorbState { OUT, IN, AIM };
    struct AdsorbEventArgs {
        AdsorbState state;
    };
    using AdsorbEvent = engine::Event<>;

    /// For every AdsorbUI: once for each entry, exit and snap.
    static engine::Event<engine::Ref<AdsorbUI>, AdsorbEventArgs>& AdsorbTrigger();

    /// Where `target` was when this component was enabled: it is not followed.
    engine::Vec2 targetWorldVector{0};
    engine::Ref<engine::Node> target;
    bool canAdsorb = true;
    /// The radius, in the parent's pixels.
    float distance = 100;
    /// In every frame inside, in every frame outside, and once for each entry.
    AdsorbEvent adsorbEvent, separateEvent, onceAdsorbEvent;
    /// Inside the radius. Set it in the scene for a node that starts there and should report no entry.
    bool isActive = false;
    AdsorbState state = AdsorbState::OUT;

    /// Puts the node on the target after `time` seconds, and says at once where that is.
    engine::Vec2 AdsorbTarget(float time);

protected:
    void OnCreated() override { isActiveTemp = isActive; }
    void OnEnabled() override;
    void OnUpdate() override;

private:
    /// The side that was reported last.
    bool isActiveTemp = false;
};

}  // namespace OrvaneEngine
