/*
 * Turns a polled position and button into calls on the targets of the node that is hit. Each
 * update settles the hover first, then a press or release if the button changed, or else a move
 * while it is held. The pressed node is remembered until the release, so it gets its OnPointerUp
 * wherever the pointer ends, while a click needs the same node at both ends.
 */
#include "engine/ui/pointer.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/ui/canvas.h"

namespace engine {

COMPONENT(PointerTarget, Component) {}
COMPONENT(ClickBlocker, PointerTarget) {}
COMPONENT(EventSystem, Component) {}

namespace {

constexpr float kDragThreshold = 10;

// Gathered before any handler runs, so a handler that adds or removes components does not disturb
// the walk over them.
std::vector<Ref<PointerTarget>> TargetsOn(Ref<Node> node) {
    std::vector<Ref<PointerTarget>> targets;
    if (!node) return targets;
    for (const auto& component : node->OwnedComponents()) {
        if (auto target = Ref(*component).As<PointerTarget>(); target && target->Live()) targets.push_back(target);
    }
    return targets;
}

template <class... Args>
void Tell(Ref<Node> node, void (PointerTarget::*handler)(const Args&...), const Args&... args) {
    for (const auto& target : TargetsOn(node)) {
        if (target) Guard([&] { (*target.*handler)(args...); });
    }
}

bool Covers(const Node& node, Vec2 screen) {
    // A node scaled to 0 has a determinant of 0 and no inverse, so that must be ruled out before
    // Inverse() is reached.
    const Placement placement = PlacementOf(node);
    return placement.to_screen.Determinant() != 0 && placement.clip.Contains(screen) &&
           node.LocalRect().Contains(placement.to_screen.Inverse()(screen));
}

}  // namespace

Vec2 PointerSource::Position() const { return Input::MousePosition(); }

bool PointerSource::Held() const { return Input::KeyHeld(Key::MouseLeft); }

Ref<EventSystem> EventSystem::Current() {
    const auto all = All();
    return all.empty() ? nullptr : all.front();
}

Ref<Node> EventSystem::HitTest(Vec2 screen) {
    Ref<Node> front;
    for (const auto& target : PointerTarget::All()) {
        const Ref<Node> node = target->Self();
        if (!Covers(*node, screen) || (front && !IsInFront(*node, *front))) continue;
        // `front` changes only once the whole node agrees, so a node that refuses does not hide
        // what lies behind it.
        if (std::ranges::all_of(TargetsOn(node), &PointerTarget::Hittable)) front = node;
    }
    return front;
}

void EventSystem::OnUpdate() {
    if (Current().Get() != this) return;
    const PointerSource mouse;
    const PointerSource& pointer = source ? *source : mouse;
    const PointerEvent event{pointer.Position(), pointer.Position() - last_position_, pointer.Real()};
    const bool held = pointer.Held(), pointing = pointer.Pointing();
    last_position_ = event.position;

    // A press or release needs its node even when the source is not pointing; in other frames
    // without pointing the search is skipped.
    const Ref<Node> hit = pointing || held != held_ ? HitTest(event.position) : nullptr;
    Hover(pointing ? hit : nullptr);
    if (std::exchange(held_, held) != held) {
        held ? Press(hit, event) : Release(hit, event);
    } else if (held && event.delta != Vec2(0)) {
        Move(event);
    }
}

void EventSystem::OnDisabled() {
    Hover(nullptr);
    // Ends a press under way: the pressed node gets its OnPointerUp and a drag its OnDragEnd, but
    // with no node hit there is no click.
    if (std::exchange(held_, false)) Release(nullptr, {last_position_, Vec2(0), true});
}

void EventSystem::Hover(Ref<Node> node) {
    if (node == hovered_) return;
    Tell(std::exchange(hovered_, node), &PointerTarget::OnPointerExit);
    Tell(node, &PointerTarget::OnPointerEnter);
}

void EventSystem::Press(Ref<Node> hit, const PointerEvent& event) {
    pressed_ = dragged_ = hit;
    pressed_at_ = event.position;
    // Pressing a button inside a ScrollView leaves the button in `pressed_` and climbs to the view
    // for `dragged_`. If no node up the tree wants the drag, it ends null and Move does nothing.
    while (dragged_ && std::ranges::none_of(TargetsOn(dragged_), &PointerTarget::WantsDrag))
        dragged_ = dragged_->Parent();
    may_drag_ = event.real && dragged_;
    Tell(hit, &PointerTarget::OnPointerDown, event);
}

void EventSystem::Move(const PointerEvent& event) {
    if (!may_drag_ || !event.real) return;
    // Counts only until the drag begins; coming back near the start does not end it. The movement
    // before that is not made up for, as the first OnDrag carries this frame's delta alone.
    if (!dragging_ && glm::distance(event.position, pressed_at_) < kDragThreshold) return;
    if (!std::exchange(dragging_, true)) Tell(dragged_, &PointerTarget::OnDragBegin, event);
    Tell(dragged_, &PointerTarget::OnDrag, event);
}

void EventSystem::Release(Ref<Node> hit, const PointerEvent& event) {
    const Ref<Node> pressed = std::exchange(pressed_, nullptr);
    Tell(pressed, &PointerTarget::OnPointerUp, event);
    if (std::exchange(dragging_, false)) {
        Tell(dragged_, &PointerTarget::OnDragEnd, event);
    } else if (hit == pressed) {
        // After a press on empty ground both nodes may be null and equal; Tell then finds no
        // targets.
        Tell(pressed, &PointerTarget::OnClick, event);
    }
}

}  // namespace engine
