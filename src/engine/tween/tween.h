// Tweens: motions over time. Making one moves nothing; a component plays it, or a task awaits it.
//
//     Play(MoveTo(truck, gate->WorldPosition(), 1).With(Ease::InQuad));
//     co_await ScaleTo(card, 1, 0.3f).With(Ease::OutBack);
//     co_await Sequence().Append(FadeTo(a, 0, 0.2f)).Join(FadeTo(b, 0, 0.2f)).Pause(1).Call([this] { Deal(); });
//
// A motion starts from wherever its target is when its turn comes. If the target is destroyed, the time still passes.
#pragma once

#include <functional>
#include <memory>

#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Component;
class Graphic;
class Node;
struct TweenState;

/// A handle: copies are the same tween. Each tween plays once.
class [[nodiscard("a tween does nothing by itself: co_await it, pass it to Play, or add it to a Sequence")]] Tween {
public:
    /// Takes no time and does nothing.
    Tween();
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    /// The default ease is OutQuad.
    Tween With(Ease ease) const;
    Tween After(float delay_seconds) const;
    /// Plays it `count` times, or for ever with -1; `back_and_forth` runs every second one in reverse. Not for
    /// sequences.
    Tween Loops(int count, bool back_and_forth = false) const;
    /// Runs when it ends, not when it is stopped.
    Tween Then(std::function<void()> action) const;

    float Duration() const;
    bool Playing() const;
    /// Leaves everything where it is now.
    void Stop() const;

    /// Plays it for the awaiting task, and stops it if that task is stopped. One that already plays is only waited for.
    Task<> operator co_await() const;

protected:
    friend class Sequence;
    friend struct Tweens;

    std::shared_ptr<TweenState> state_;
};

/// Tweens, pauses and calls on one timeline. It may be part of another.
class [[nodiscard("a sequence does nothing by itself: co_await it or pass it to Play")]] Sequence : public Tween {
public:
    /// Starts when everything before it has ended.
    Sequence& Append(const Tween& tween);
    /// Starts together with the item added just before.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at_seconds, const Tween& tween);
    Sequence& Pause(float seconds);
    Sequence& Call(std::function<void()> action);
};

/// In world units: 100 pixels each in a game scene.
Tween MoveTo(Ref<Node> node, Vec2 world, float seconds);
Tween MoveXTo(Ref<Node> node, float world_x, float seconds);
Tween MoveYTo(Ref<Node> node, float world_y, float seconds);
/// To where `place` is when the motion starts.
Tween MoveTo(Ref<Node> node, Ref<Node> place, float seconds);
Tween MoveLocalTo(Ref<Node> node, Vec2 local, float seconds);
Tween MoveLocalXTo(Ref<Node> node, float local_x, float seconds);
Tween MoveLocalYTo(Ref<Node> node, float local_y, float seconds);
/// Moves Node::position.
Tween MoveAnchoredTo(Ref<Node> node, Vec2 position, float seconds);
/// Along `jumps` arcs, `height` high in the same units as the goal. Linear by default.
Tween JumpTo(Ref<Node> node, Vec2 world, float height, int jumps, float seconds);
Tween JumpLocalTo(Ref<Node> node, Vec2 local, float height, int jumps, float seconds);
Tween ScaleTo(Ref<Node> node, Vec2 scale, float seconds);
Tween ScaleTo(Ref<Node> node, float scale, float seconds);
Tween ResizeTo(Ref<Node> node, Vec2 size, float seconds);
Tween RotateTo(Ref<Node> node, float degrees, float seconds);
Tween FlipTo(Ref<Node> node, float degrees, float seconds);
/// Fades the node with everything under it.
Tween FadeTo(Ref<Node> node, float alpha, float seconds);
Tween TintTo(Ref<Graphic> graphic, Color color, float seconds);
/// A swing by `amount` that dies away and ends where it began.
Tween PunchScale(Ref<Node> node, Vec2 amount, float seconds, int swings = 3);
Tween PunchPosition(Ref<Node> node, Vec2 amount, float seconds, int swings = 3);
Tween PunchRotation(Ref<Node> node, float degrees, float seconds, int swings = 3);
/// Hands every value on the way to `set`. With a `target`, only while that exists, and IsTweening knows of it.
Tween ValueTween(float from, float to, float seconds, std::function<void(float)> set, Ref<Node> target = nullptr);

/// Whether a tween that plays moves this node now or will later.
bool IsTweening(Ref<Node> node);
/// Takes the node out of every tween that plays; the rest of each goes on.
void StopTweening(Ref<Node> node);

/// The tweens that play. For Component and the frame loop.
struct Tweens {
    static void Start(Component& owner, const Tween& tween);
    static void StopAll(const Component& owner);
    static void Advance(float seconds);
    static int Count();
};

}  // namespace engine
