// DynamicNavi: moves the focus over a free layout, whose targets may move while they are focused.
#pragma once

#include <vector>

#include "input/navigation/cursor_navi.h"

namespace input {

/// Tells its node that a key has moved the focus onto it.
class CursorEvent : public engine::Component {
public:
    engine::Event<> eventOnSelect;
};

/// An arrow goes to the target that is nearest and most nearly straight ahead, or with none ahead to the far end of
/// the same line. It goes as the screen looks: a target that is off the screen is reached only from its own scrolling
/// strip, and a disabled one not at all.
class DynamicNavi : public CursorNaviBase {
public:
    std::vector<engine::Ref<engine::Node>> _targets;
    /// Keeps the pointer on the focused target as that moves.
    bool _tracking = true;

    /// Takes `_targets` anew and focuses the one nearest the pointer.
    void Reload();

    // Each does nothing unless the navigator is active, and none raises `eventOnSelect`.

    void SetPos(int index) { MoveTo(index, false); }
    void SetPos(engine::Vec2 pos);
    void SetPos(engine::Ref<engine::Node> target);

    void Hover(engine::Ref<engine::Node> control) override;
    void ShowFocus() override { SetPos(_cur_index); }

protected:
    void OnEnabled() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    engine::Vec2 PointOf(int index) const;
    void MoveTo(int index, bool by_user);
    bool HasItems();
    /// Whether an arrow from the current item may go to that one.
    bool Reachable(int index) const;

    std::vector<engine::Ref<engine::Node>> _items;
    int _cur_index = 0;
};

}  // namespace input
