#include "input/navigation/multi_input.h"

#include "engine/input/input.h"
#include "input/navigation/multi_input_helper.h"

namespace input {

using namespace engine;

namespace {
constexpr float kTakeOverDistance = 20;
}

void MultiInput::OnStart() { _mouse_last = Input::MousePosition(); }

void MultiInput::OnUpdate() {
    FollowMouse();
    FollowButton();
}

void MultiInput::SetMouseIdle(bool idle) {
    if (std::exchange(_mouse_idle, idle) != idle) OnMouseIdle.Raise();
}

void MultiInput::SetPos(Vec2 pos, bool by_user) {
    if (by_user) SetMouseIdle(true);
    _mouse_pos = pos;
}

void MultiInput::FollowMouse() {
    const Vec2 real = Input::MousePosition();
    // A finger lands and presses in one frame, and must press where it landed.
    if (glm::distance(real, _mouse_last) > kTakeOverDistance || Input::KeyDown(Key::MouseLeft)) SetMouseIdle(false);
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
