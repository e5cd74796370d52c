// The ready-made motions of tween.h.
#include <cmath>

#include "engine/tween/tween_state.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

using Apply = TweenState::Apply;

Tween Motion(Ref<Node> node, float seconds, std::function<Apply()> begin) {
    auto state = std::make_shared<TweenState>();
    state->target = *node;
    state->has_target = true;
    state->length = seconds;
    state->begin = std::move(begin);
    return Tween(state);
}

template <class T>
Tween MemberTo(Ref<Node> node, T Node::* member, T to, float seconds) {
    return Motion(node, seconds, [=]() -> Apply {
        return [=, from = (*node).*member](float t) { (*node).*member = Lerp(from, to, t); };
    });
}

template <class T>
Tween Punch(Ref<Node> node, T Node::* member, T amount, float seconds, int swings) {
    auto begin = [=]() -> Apply {
        return [=, rest = (*node).*member](float t) {
            (*node).*member = rest + amount * (std::sin(t * static_cast<float>(swings) * kPi) * (1 - t));
        };
    };
    return Motion(node, seconds, begin).With(Ease::Linear);
}

struct Space {
    Vec2 (Node::*get)() const;
    void (Node::*set)(Vec2);
};
constexpr Space kWorld{&Node::WorldPosition, &Node::SetWorldPosition};
constexpr Space kLocal{&Node::LocalPosition, &Node::SetLocalPosition};

Tween Travel(Ref<Node> node, Space space, Vec2 to, float seconds, float height = 0, int jumps = 0) {
    return Motion(node, seconds, [=]() -> Apply {
        return [=, from = (*node.*space.get)()](float t) {
            const float arc = glm::fract(t * static_cast<float>(jumps));
            (*node.*space.set)(Lerp(from, to, t) + Vec2(0, 4 * height * arc * (1 - arc)));
        };
    });
}

// Leaves the other axis to whatever else moves it.
Tween Slide(Ref<Node> node, Space space, int axis, float to, float seconds) {
    return Motion(node, seconds, [=]() -> Apply {
        return [=, from = (*node.*space.get)()[axis]](float t) {
            Vec2 place = (*node.*space.get)();
            place[axis] = Lerp(from, to, t);
            (*node.*space.set)(place);
        };
    });
}

}  // namespace

Tween MoveTo(Ref<Node> node, Vec2 world, float seconds) { return Travel(node, kWorld, world, seconds); }
Tween MoveXTo(Ref<Node> node, float world_x, float seconds) { return Slide(node, kWorld, 0, world_x, seconds); }
Tween MoveYTo(Ref<Node> node, float world_y, float seconds) { return Slide(node, kWorld, 1, world_y, seconds); }
Tween MoveLocalTo(Ref<Node> node, Vec2 local, float seconds) { return Travel(node, kLocal, local, seconds); }
Tween MoveLocalXTo(Ref<Node> node, float local_x, float seconds) { return Slide(node, kLocal, 0, local_x, seconds); }
Tween MoveLocalYTo(Ref<Node> node, float local_y, float seconds) { return Slide(node, kLocal, 1, local_y, seconds); }

Tween MoveTo(Ref<Node> node, Ref<Node> place, float seconds) {
    return Motion(node, seconds, [=]() -> Apply {
        const Vec2 from = node->WorldPosition(), to = place ? place->WorldPosition() : from;
        return [=](float t) { node->SetWorldPosition(Lerp(from, to, t)); };
    });
}

Tween MoveAnchoredTo(Ref<Node> node, Vec2 position, float seconds) {
    return MemberTo(node, &Node::position, position, seconds);
}

Tween JumpTo(Ref<Node> node, Vec2 world, float height, int jumps, float seconds) {
    return Travel(node, kWorld, world, seconds, height, jumps).With(Ease::Linear);
}

Tween JumpLocalTo(Ref<Node> node, Vec2 local, float height, int jumps, float seconds) {
    return Travel(node, kLocal, local, seconds, height, jumps).With(Ease::Linear);
}

Tween ScaleTo(Ref<Node> node, Vec2 scale, float seconds) { return MemberTo(node, &Node::scale, scale, seconds); }
Tween ScaleTo(Ref<Node> node, float scale, float seconds) { return ScaleTo(node, Vec2(scale), seconds); }
Tween ResizeTo(Ref<Node> node, Vec2 size, float seconds) { return MemberTo(node, &Node::size, size, seconds); }
Tween RotateTo(Ref<Node> node, float degrees, float seconds) {
    return MemberTo(node, &Node::rotation, degrees, seconds);
}
Tween FlipTo(Ref<Node> node, float degrees, float seconds) { return MemberTo(node, &Node::flip, degrees, seconds); }
Tween FadeTo(Ref<Node> node, float alpha, float seconds) { return MemberTo(node, &Node::alpha, alpha, seconds); }

Tween TintTo(Ref<Graphic> graphic, Color color, float seconds) {
    return Motion(graphic->Self(), seconds, [=]() -> Apply {
        return [=, from = graphic->color](float t) { graphic->color = Lerp(from, color, t); };
    });
}

Tween PunchScale(Ref<Node> node, Vec2 amount, float seconds, int swings) {
    return Punch(node, &Node::scale, amount, seconds, swings);
}

Tween PunchPosition(Ref<Node> node, Vec2 amount, float seconds, int swings) {
    return Punch(node, &Node::position, amount, seconds, swings);
}

Tween PunchRotation(Ref<Node> node, float degrees, float seconds, int swings) {
    return Punch(node, &Node::rotation, degrees, seconds, swings);
}

Tween ValueTween(float from, float to, float seconds, std::function<void(float)> set, Ref<Node> target) {
    auto state = std::make_shared<TweenState>();
    state->target = target;
    state->has_target = static_cast<bool>(target);
    state->length = seconds;
    state->begin = [=]() -> Apply { return [=](float t) { set(Lerp(from, to, t)); }; };
    return Tween(state);
}

}  // namespace engine
