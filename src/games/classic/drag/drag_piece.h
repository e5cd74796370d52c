// DragPiece: something that the child lifts with a finger or the mouse and lets go over a slot.
//
// A slot is a node tagged "xiaoban" with a trigger collider; it is empty while it has no child. The piece has a
// collider too, and at rest it is the only child of its holder or of a slot. A press that does not move, which is all
// that the remote can give, lifts nothing: it is a click for the piece's button.
#pragma once

#include "framework/drag/drag_ui.h"
#include "kit/kit.h"

namespace classic {

using namespace kit;

class DragPiece;

/// A game with pieces. Input is closed while one is held, so the remote cannot fight the hand.
class DragQuiz : public TimedQuiz {
public:
    /// A piece is about to be lifted; false keeps it where it is.
    virtual bool Lift() { return TakePick(); }
    /// It has been let go over that empty slot, or over none. The game puts it somewhere and opens input again.
    virtual void Drop(Ref<DragPiece> piece, Ref<Node> slot) = 0;
};

class DragPiece : public OrvaneEngine::DragUI {
public:
    static constexpr float kReturnSeconds = 0.5f;

    Ref<DragQuiz> bcd_controller;
    /// Its parent while it is held or glides, in front of everything it passes.
    Ref<Node> moveParent;

    /// The holder in which the scene has put it.
    Ref<Node> Home() const { return home_; }
    void PutIn(Ref<Node> place);
    /// Takes it out of its place now, and gives the tween that carries it into the new one.
    Tween GlideTo(Ref<Node> place, float seconds = kReturnSeconds);
    /// To where it was lifted from.
    Tween GlideBack() { return GlideTo(oldParent); }

    void OnDragBegin(const PointerEvent&) override { PointDown(); }
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent&) override { Run(PointUp()); }

protected:
    void OnCreated() override;

private:
    void PointDown();
    Task<> PointUp();
    Ref<Node> NearestEmptySlot() const;

    Ref<Node> home_, oldParent;
    std::vector<Ref<Node>> touched_;
    bool held_ = false;
};

}  // namespace classic
