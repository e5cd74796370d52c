/*
 * Plays the clip named by state_, at the moment time_ within it. AdvanceAll moves every live
 * animator on by a frame; Advance then sets the time, shows the pose, picks what follows a
 * finished clip and fires the events passed on the way. All changes of state go through Enter,
 * which clears the poses left by the old clip and starts the new one at 0. Parameters are only
 * remembered to tell a change from a repeat.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/time.h"
#include "engine/tween/ease.h"

namespace engine {

RECORD(Track) {
    FIELD(node);
    FIELD(property);
    FIELD(keys);
    FIELD(linear);
}
RECORD(AnimationEvent) {
    FIELD(time);
    FIELD(method);
    FIELD(text);
}
RECORD(AnimationClip) {
    OPTIONAL_FIELD(tracks);
    OPTIONAL_FIELD(events);
    FIELD(length);
    FIELD(loop);
    FIELD(hold);
    FIELD(next);
}
COMPONENT(Animator, Component) {
    FIELD(states);
    METHOD(PlayState);
}

namespace {

constexpr char kIdle[] = "idle";

float LengthOf(const AnimationClip& clip) {
    float length = clip.length;
    for (const Track& track : clip.tracks) length = std::max(length, track.keys.empty() ? 0 : track.keys.back().x);
    for (const AnimationEvent& event : clip.events) length = std::max(length, event.time);
    return length;
}

// Needs at least one key. Before the first key its value holds, after the last key that one's.
// Between (0, 0) and (1, 100), time 0.25 gives 25 when linear and about 14.6 when eased. Active
// and Frame do not blend but keep the earlier key's value. The later key is strictly after `time`,
// so the division is never by zero, even with two keys at one moment.
float ValueAt(const Track& track, float time) {
    const auto after = std::ranges::upper_bound(track.keys, time, {}, [](Vec2 key) { return key.x; });
    if (after == track.keys.begin()) return after->y;
    const Vec2 before = *(after - 1);
    if (after == track.keys.end() || track.property >= Property::Active) return before.y;
    const float t = (time - before.x) / (after->x - before.x);
    return Lerp(before.y, after->y, Eased(track.linear ? Ease::Linear : Ease::InOutSine, t));
}

void Set(Node& node, Property property, float value) {
    switch (property) {
        case Property::X: node.pose.offset.x = value; break;
        case Property::Y: node.pose.offset.y = value; break;
        case Property::Rotation: node.pose.rotation = value; break;
        case Property::Flip: node.pose.flip = value; break;
        case Property::Scale: node.pose.scale = Vec2(value); break;
        case Property::ScaleX: node.pose.scale.x = value; break;
        case Property::ScaleY: node.pose.scale.y = value; break;
        case Property::Alpha: node.pose.alpha = value; break;
        case Property::Active: node.SetActive(value != 0); break;
        // The value is cut to a whole number: 1.9 shows child 1. An index with no child hides them
        // all.
        case Property::Frame:
            for (int i = 0; i < node.ChildCount(); ++i) node.Child(i)->SetActive(i == static_cast<int>(value));
            break;
    }
}

}  // namespace

void Animator::PlayState(const std::string& state) {
    if (!states.contains(state)) throw Error("the animator of {} has no state {}", Self()->Path(), state);
    Enter(state);
}

void Animator::SetInteger(const std::string& name, int value) { SetParameter(name, value, std::to_string(value)); }

void Animator::SetBool(const std::string& name, bool value) { SetParameter(name, value, value ? "true" : "false"); }

int Animator::GetInteger(const std::string& name) const {
    return parameters_.contains(name) ? parameters_.at(name) : 0;
}

void Animator::SetParameter(const std::string& name, int value, const std::string& spelling) {
    // A parameter not yet set counts as 0, so setting it first to 0 or false starts nothing.
    if (std::exchange(parameters_[name], value) == value) return;
    const std::string state = name + "=" + spelling;
    states.contains(state) ? Enter(state) : Idle();
}

void Animator::OnEnabled() {
    // A state asked for just before it was shown stands.
    Enter(state_.empty() && states.contains(kIdle) ? kIdle : state_);
}

void Animator::OnDisabled() {
    Enter("");
    // Forgotten, so that setting the same value after the next showing counts as a change again.
    parameters_.clear();
}

// An idle that does not loop is not resumed: it would end, call this again and so repeat for ever.
void Animator::Idle() { Enter(states.contains(kIdle) && states[kIdle].loop ? kIdle : ""); }

// Takes a copy, since OnEnabled may pass state_ itself.
void Animator::Enter(std::string state) {
    if (!state_.empty()) {
        for (const Track& track : states[state_].tracks) {
            // The next clip may not move the same nodes or properties, and would leave them where
            // this one stopped.
            if (Ref<Node> target = TargetOf(track)) target->pose = {};
        }
    }
    state_ = std::move(state);
    time_ = 0;
    // Shown at once, so that no frame is drawn without the new clip's pose.
    if (!state_.empty() && Live()) ShowPose(states[state_]);
}

Ref<Node> Animator::TargetOf(const Track& track) const {
    return track.node.empty() ? Self() : Self()->FindChild(track.node);
}

void Animator::ShowPose(const AnimationClip& clip) const {
    for (const Track& track : clip.tracks) {
        const Ref<Node> target = TargetOf(track);
        if (target && !track.keys.empty()) Set(*target, track.property, ValueAt(track, time_));
    }
}

void Animator::Advance(float seconds) {
    if (state_.empty()) return;
    const AnimationClip& clip = states[state_];
    const float length = LengthOf(clip), from = time_, to = time_ + seconds;
    // A finished or held clip stops here and no longer keeps the loop awake. A time equal to the
    // length still goes on, or an event at the very end would be missed.
    if (from > length) return;
    Time::StayAwake();

    const bool over = to > length;
    time_ = over && clip.loop && length > 0 ? std::fmod(to, length) : to;
    // After a wrap, the events at the clip's start are due too. With length 1, a step from 0.95 to
    // 1.05 sets the time to 0.05 and fires events from 0.95 on and those before 0.05.
    const float wrapped = time_ < to ? time_ : 0;
    ShowPose(clip);
    // This may change state_ and time_, but `clip`, `from` and `to` still describe the old clip,
    // whose last events fire below.
    if (over && !clip.loop && !clip.hold) clip.next.empty() ? Idle() : PlayState(clip.next);

    for (const AnimationEvent& event : clip.events) {
        // Checked before each event, because a handler may destroy the animator. The start counts
        // and the end does not, so an event on the border of two frames fires once.
        if (Alive() && ((event.time >= from && event.time < to) || event.time < wrapped)) Fire(event);
    }
}

void Animator::Fire(const AnimationEvent& event) const {
    for (const auto& component : Self()->OwnedComponents()) {
        Component& candidate = *component;
        const TypeInfo* type = TypeInfo::Of(typeid(candidate));
        if (const MethodInfo* method = type ? type->FindMethod(event.method) : nullptr) {
            // The first component that lists the method gets the call, and the others do not.
            return CallByName(candidate, event.method, Arguments(method->parameters.size(), event.text));
        }
    }
    throw Error("no component of {} lists the method {}", Self()->Path(), event.method);
}

void Animator::AdvanceAll(float seconds) {
    // An entry can become null during the loop, when an earlier animator's event destroys its
    // node.
    for (const auto& animator : All()) {
        if (animator && animator->Live() && !animator->Halted()) Guard([&] { animator->Advance(seconds); });
    }
}

}  // namespace engine
