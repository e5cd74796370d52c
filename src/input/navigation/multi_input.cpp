#include "input/navigation/multi_input.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "input/navigation/multi_input_helper.h"

namespace input {

using namespace engine;

namespace {
constexpr float kTakeOverDistance = 20;
}

void MultiInput::OnStart() { _mouse_last = _mouse_seen = Input::MousePosition(); }

void MultiInput::OnUpdate() {
    FollowMouse();
    FollowButton();
}

void MultiInput::SetMouseIdle(bool idle) {
    if (std::exchange(_mouse_idle, idle) != idle) OnMouseIdle.Raise();
}

void MultiInput::SetPos(Vec2 pos, bool by_user) {
    if (by_user) {
        _mouse_away = false;
        SetMouseIdle(true);
    }
    _mouse_pos = pos;
}

bool MultiInput::OnControl(Vec2 screen) {
    const Ref<Node> hit = EventSystem::HitTest(screen);
    if (!hit || hit->Find<ClickBlocker>()) return false;
    const Ref<Button> button = hit->Find<Button>();
    return !button || button->interactable;
}

void MultiInput::FollowMouse() {
    const Vec2 real = Input::MousePosition();
    const bool moved = real != std::exchange(_mouse_seen, real);
    if (_mouse_idle) {
        // A finger lands and presses in one frame, and must press where it landed. A control that slides under a
        // resting mouse does not take the focus from the remote.
        const bool far = _mouse_away || glm::distance(real, _mouse_last) > kTakeOverDistance;
        if (Input::KeyDown(Key::MouseLeft) || (moved && far && OnControl(real))) SetMouseIdle(false);
    } else if (_mouse_btn0_state == Press::Up && !Input::KeyHeld(Key::MouseLeft) && !OnControl(real)) {
        // Only once a click is over, so that a release off the control clicks nothing.
        _mouse_away = true;
        _mouse_last = real;
        SetMouseIdle(true);
        OnMouseAway.Raise();
    }
    if (!_mouse_idle) _mouse_last = _mouse_pos = real;
}

void MultiInput::FollowButton() {
    const bool mouse = Input::KeyHeld(Key::MouseLeft);
    const bool pressed = mouse || MultiInputHelper::GetKey(MultiInputHelper::CONFIRM_KEYS);
    switch (_mouse_btn0_state) {
        case Press::Up:
            if (!pressed) break;
            _mouse_btn0_state = Press::Began;
            pressed_by_mouse_ = mouse;
            break;
        case Press::Began: _mouse_btn0_state = Press::Held; break;
        case Press::Held:
            if (pressed) break;
            _mouse_btn0_state = Press::Ended;
            OnMouseBtn0Up.Raise();
            break;
        case Press::Ended: _mouse_btn0_state = Press::Up; break;
    }
}

}  // namespace input
