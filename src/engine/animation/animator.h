// Animator: plays keyframe clips on its node, chosen by state name. The clips come from the scene or the theme.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/listed.h"
#include "engine/scene/reflection.h"

namespace engine {

/// All but the last two change the node's Pose: x, y and the angles are offsets, scales and alpha are factors.
/// `active` shows the node where the value is not 0; `frame` shows only its child of that index.
enum class Property { X, Y, Rotation, Flip, Scale, ScaleX, ScaleY, Alpha, Active, Frame };
ENUM(Property, "x", "y", "rotation", "flip", "scale", "scale_x", "scale_y", "alpha", "active", "frame")

struct Track {
    /// A path under the animator's node; empty for that node itself.
    std::string node;
    Property property = Property::X;
    /// [seconds, value], in order of time.
    std::vector<Vec2> keys;
    /// Otherwise it slows down into each key and out of it.
    bool linear = false;
};

/// Calls, at a moment of a clip, the component on the animator's node that lists the method.
struct AnimationEvent {
    float time = 0;
    std::string method;
    /// Passed when the method takes one.
    std::string text;
};

struct AnimationClip {
    std::vector<Track> tracks;
    std::vector<AnimationEvent> events;
    /// At least until the last key or event.
    float length = 0;
    bool loop = false;
    /// Keeps its last pose. Otherwise the state `next` follows, or a looping "idle", or rest.
    bool hold = false;
    std::string next;
};

/// The state "idle", if there is one, plays at first and again each time the animator becomes live.
class Animator : public Listed<Animator> {
public:
    std::map<std::string, AnimationClip> states;

    /// Starts a state from its beginning. Throws when there is none of that name.
    void PlayState(const std::string& state);
    /// A trigger starts the state of its own name.
    void Trigger(const std::string& name) { PlayState(name); }
    /// A change starts the state "name=value" ("speek=1", "open=true"), or idles when there is none.
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    int GetInteger(const std::string& name) const;

    /// "" at rest.
    const std::string& State() const { return state_; }

    static void AdvanceAll(float seconds);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Enter(std::string state);
    void Idle();
    void SetParameter(const std::string& name, int value, const std::string& spelling);
    void Advance(float seconds);
    void ShowPose(const AnimationClip& clip) const;
    void Fire(const AnimationEvent& event) const;
    Ref<Node> TargetOf(const Track& track) const;

    std::string state_;
    float time_ = 0;
    std::map<std::string, int> parameters_;
};

}  // namespace engine
