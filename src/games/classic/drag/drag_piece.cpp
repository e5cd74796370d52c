/*
 * Turns drags and trigger contacts into changes of parent. The controller allows or refuses a
 * lift, touched_ gathers what the piece overlaps, and on release the nearest empty slot among
 * those goes to Drop.
 */
#include "games/classic/drag/drag_piece.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace classic {

using OrvaneEngine::DragUI;

COMPONENT(DragQuiz, TimedQuiz) {}

COMPONENT(DragPiece, DragUI) {
    FIELD(bcd_controller);
    FIELD(moveParent);
}

void DragPiece::OnCreated() {
    home_ = Self()->Parent();
    auto& collider = Self()->Get<Collider>();
    collider.on_trigger_enter.Add(this, [this](Ref<Collider> other) { touched_.push_back(other->Self()); });
    collider.on_trigger_exit.Add(this, [this](Ref<Collider> other) { std::erase(touched_, other->Self()); });
}

void DragPiece::PutIn(Ref<Node> place) {
    held_ = false;
    Self()->SetParent(place);
    Self()->position = Vec2(0);
}

Tween DragPiece::GlideTo(Ref<Node> place, float seconds) {
    // The old slot is empty from this line on; only the arrival waits for the tween.
    Self()->SetParent(moveParent, true);
    return MoveTo(Self(), place, seconds).With(Ease::OutExpo).Then([this, place] { PutIn(place); });
}

void DragPiece::PointDown() {
    held_ = bcd_controller->Lift();
    if (!held_) return;
    // This must be read before the piece moves under moveParent, or GlideBack would lose the way
    // back.
    oldParent = Self()->Parent();
    Self()->SetParent(moveParent, true);
}

void DragPiece::OnDrag(const PointerEvent& event) {
    if (held_) DragUI::OnDrag(event);
}

Task<> DragPiece::PointUp() {
    // The contacts of its last move are reported in the next physics step.
    co_await Seconds(Physics::kStep);
    // A refused lift ends without a drop, and clearing held_ first keeps one lift from dropping
    // twice.
    if (std::exchange(held_, false)) bcd_controller->Drop(this, NearestEmptySlot());
}

Ref<Node> DragPiece::NearestEmptySlot() const {
    std::vector<Ref<Node>> slots = touched_;
    std::erase_if(slots, [](const Ref<Node>& node) { return node->tag != "xiaoban" || node->ChildCount() > 0; });
    if (slots.empty()) return nullptr;
    return std::ranges::min(slots, {}, [this](const Ref<Node>& slot) {
        return glm::distance(slot->WorldPosition(), Self()->WorldPosition());
    });
}

}  // namespace classic
