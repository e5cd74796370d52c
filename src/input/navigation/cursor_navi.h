// Navigators decide where the virtual pointer rests. They stack on a MultiInputHelper, and only the top one is active.
#pragma once

#include <optional>

#include "engine/scene/node.h"

namespace input {

class MultiInputHelper;

class ICursorNavi {
public:
    virtual ~ICursorNavi() = default;

    virtual void OnAttach(engine::Ref<MultiInputHelper> mih) = 0;
    virtual void OnDetach() = 0;
    /// It is, or is no longer, the top of its stack.
    virtual void SetActive(bool is_active) = 0;
    virtual bool IsCursorVisible() const = 0;
    /// The real pointer rests on `control`: if that is, or lies in, one of the targets, it becomes the focus, so that
    /// the next arrow starts from there. The pointer is not moved.
    virtual void Hover(engine::Ref<engine::Node> /*control*/) {}
    /// Puts the virtual pointer back on the focus.
    virtual void ShowFocus() {}
};

/// It leaves its stack when it is destroyed. Disabled, it stays there but reads no keys, and the cursor soon hides.
class CursorNaviBase : public engine::Component, public ICursorNavi {
public:
    void OnAttach(engine::Ref<MultiInputHelper> mih) override { _mih = mih; }
    void OnDetach() override;
    void SetActive(bool is_active) override { _is_active = is_active; }
    bool IsCursorVisible() const override { return _is_visible; }
    bool IsActive() const { return _is_active; }

    virtual void ShowCursor();
    virtual void HideCursor(float delay);

protected:
    enum class Direction { Up, Down, Previous, Next };

    /// The arrow pressed in this frame, if this navigator is the active one.
    std::optional<Direction> PressedDirection() const;
    /// Where the pointer aims on a target: its child "cursorposition", or the target itself.
    static engine::Ref<engine::Node> AimOf(engine::Ref<engine::Node> target);
    /// A target whose button is not interactable is out of reach of the arrows until it is again.
    static bool Available(const engine::Ref<engine::Node>& target);
    /// Whether `node` is `target` or lies under it.
    static bool Holds(const engine::Ref<engine::Node>& target, engine::Ref<engine::Node> node);
    void MovePointer(engine::Vec2 screen, bool by_user);

    void OnDisabled() override;
    void OnDestroyed() override;

    engine::Ref<MultiInputHelper> _mih;
    bool _is_active = false, _is_visible = true;
};

/// For a page with nothing to choose: it hides the cursor and moves nothing.
class DummyNavi : public CursorNaviBase {
public:
    bool IsCursorVisible() const override { return false; }
};

/// The index of the first smallest of `count` costs.
template <class Cost>
int ArgMin(size_t count, Cost cost) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(count); ++i) {
        if (cost(i) < cost(best)) best = i;
    }
    return best;
}

}  // namespace input
