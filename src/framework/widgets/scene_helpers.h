// Components of a line or two that scenes use as glue.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"

/// Its node's Image shows only while the node's first child does not.
class Enable_Controller : public engine::Component {
protected:
    void OnUpdate() override;
};

/// Destroys its node as soon as it is hidden or disabled.
class DestroyOnDisable : public engine::Component {
public:
    /// On a new, empty node under `parent`.
    static engine::Ref<DestroyOnDisable> Create(engine::Ref<engine::Node> parent);

protected:
    void OnDisabled() override { Self()->Destroy(); }
};

/// Turns the calls that an animation clip makes into events.
class AnimationEventTrigger : public engine::Component {
public:
    using StartEvent = engine::Event<std::string>;
    using EndEvent = engine::Event<std::string>;

    StartEvent startEvent;
    EndEvent endEvent;

    void AnimationStart(const std::string& animation) { startEvent.Raise(animation); }
    void AnimationEnd(const std::string& animation) { endEvent.Raise(animation); }
};

/// Marks a scene that must be seen at 1.78 to 1. The camera is letterboxed to that shape in every scene, so there is
/// nothing left for it to set.
class CameraResolution : public engine::Component {
public:
    static constexpr float kAspect = 1.78f;
    static_assert(glm::abs(engine::kScreenSize.x / engine::kScreenSize.y - kAspect) < 0.01f);
};

/// Names the parts of a scene with one wrong and one right answer.
class demogame : public engine::Component {
public:
    engine::Ref<engine::Button> err, ans;
    engine::Ref<engine::AudioSource> au;
};
