// MultiInput: the virtual pointer that the remote and the real mouse share.
#pragma once

#include "engine/ui/pointer.h"

namespace input {

/// In remote mode navigators move it and the confirm keys press it; in mouse mode it is the real mouse. The mouse
/// takes over when it moves onto a control, and hands back when it leaves every control, so that a key then acts on
/// the focus that the remote shows.
class MultiInput : public engine::Component, public engine::PointerSource {
public:
    /// The mode has changed.
    engine::Event<> OnMouseIdle;
    /// The real pointer has left every control, and remote mode is back.
    engine::Event<> OnMouseAway;
    engine::Event<> OnMouseBtn0Up;
    /// In remote mode, whether the cursor shows.
    bool cursor_shown = false;

    /// A move `by_user`, that is by a key, brings back remote mode.
    void SetPos(engine::Vec2 pos, bool by_user);
    bool IsMouseIdle() const { return _mouse_idle; }

    engine::Vec2 Position() const override { return _mouse_pos; }
    bool Held() const override { return _mouse_btn0_state == Press::Began || _mouse_btn0_state == Press::Held; }
    bool Pointing() const override { return !_mouse_idle || cursor_shown; }
    bool Real() const override { return pressed_by_mouse_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    enum class Press { Up, Ended, Began, Held };

    void SetMouseIdle(bool idle);
    /// Whether something that takes the pointer lies there: not a mask, nor a button that is switched off.
    static bool OnControl(engine::Vec2 screen);
    void FollowMouse();
    void FollowButton();

    bool _mouse_idle = true;
    engine::Vec2 _mouse_last{0}, _mouse_pos{0}, _mouse_seen{0};
    /// Remote mode came back because the pointer left every control, not by a key.
    bool _mouse_away = false;
    Press _mouse_btn0_state = Press::Up;
    bool pressed_by_mouse_ = false;
};

}  // namespace input
