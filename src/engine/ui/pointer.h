// Pointer input: an EventSystem reads one PointerSource and tells the frontmost PointerTarget under it.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/listed.h"

namespace engine {

/// Where the pointer is and whether it is pressed. These answers are the real mouse's, which touch also drives.
class PointerSource {
public:
    virtual ~PointerSource() = default;

    virtual Vec2 Position() const;
    virtual bool Held() const;
    /// Whether what lies under it should look pointed at.
    virtual bool Pointing() const { return true; }
    /// False while keys work the pointer; then nothing is dragged.
    virtual bool Real() const { return true; }
};

struct PointerEvent {
    /// On the screen, and how far it has moved since the last frame.
    Vec2 position, delta;
    bool real;
};

/// Takes the pointer's events inside its node's rectangle, and keeps them from whatever lies behind.
/// Every live target on the node that is hit gets them; a drag goes to the nearest node up the tree that wants it.
class PointerTarget : public Listed<PointerTarget> {
public:
    /// While any target on a node says no, the pointer passes through that node.
    virtual bool Hittable() const { return true; }
    virtual bool WantsDrag() const { return false; }

    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Pressed and released here, with no drag in between.
    virtual void OnClick(const PointerEvent&) {}
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
};

/// Swallows every click in its rectangle.
class ClickBlocker : public PointerTarget {};

/// Only the oldest live one acts.
class EventSystem : public Listed<EventSystem> {
public:
    /// Replaces the real mouse while it is set.
    Ref<PointerSource> source;

    static Ref<EventSystem> Current();
    /// The frontmost node with a target at a screen point.
    static Ref<Node> HitTest(Vec2 screen);

    /// Where a click would land now.
    Vec2 Position() const { return source ? source->Position() : PointerSource().Position(); }
    /// The node that looks pointed at.
    Ref<Node> Hovered() const { return hovered_; }

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    void Hover(Ref<Node> node);
    void Press(Ref<Node> hit, const PointerEvent& event);
    void Move(const PointerEvent& event);
    void Release(Ref<Node> hit, const PointerEvent& event);

    Ref<Node> hovered_, pressed_, dragged_;
    Vec2 last_position_{0}, pressed_at_{0};
    bool held_ = false, may_drag_ = false, dragging_ = false;
};

}  // namespace engine
