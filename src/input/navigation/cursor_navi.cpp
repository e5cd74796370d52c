/*
 * Holds what navigators share: cursor visibility, the pressed arrow, tests on targets and the link
 * to the hub. That link is set by OnAttach and cleared by OnDetach; without it, moving the pointer
 * or syncing the cursor does nothing.
 */
#include "input/navigation/cursor_navi.h"

#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "input/navigation/multi_input_helper.h"

namespace input {

using namespace engine;

COMPONENT(CursorNaviBase, Component) {}
COMPONENT(DummyNavi, CursorNaviBase) {}

namespace {
// Long enough to see the click that switched the navigator off.
constexpr float kCursorLinger = 0.4f;
}  // namespace

void CursorNaviBase::OnDetach() {
    _mih = nullptr;
    _is_active = false;
}

void CursorNaviBase::ShowCursor() {
    _is_visible = true;
    if (_mih) _mih->SyncCursor(0);
}

void CursorNaviBase::HideCursor(float delay) {
    // The flag changes at once, but the hub reads it again only after the delay, so a ShowCursor
    // in between keeps the cursor visible.
    _is_visible = false;
    if (_mih) _mih->SyncCursor(delay);
}

std::optional<CursorNaviBase::Direction> CursorNaviBase::PressedDirection() const {
    using Hub = MultiInputHelper;
    if (!_is_active) return std::nullopt;
    // Up and down come first because their keys are also in PREV_KEYS and NEXT_KEYS; tested later,
    // Up would come out as Previous.
    if (Hub::GetKeyDown(Hub::UP_KEYS)) return Direction::Up;
    if (Hub::GetKeyDown(Hub::DOWN_KEYS)) return Direction::Down;
    if (Hub::GetKeyDown(Hub::PREV_KEYS)) return Direction::Previous;
    if (Hub::GetKeyDown(Hub::NEXT_KEYS)) return Direction::Next;
    return std::nullopt;
}

Ref<Node> CursorNaviBase::AimOf(Ref<Node> target) {
    const Ref<Node> aim = target->FindChild("cursorposition");
    return aim ? aim : target;
}

bool CursorNaviBase::Available(const Ref<Node>& target) {
    const Ref<Button> button = target->FindBelow<Button>();
    // A target without a button counts as available.
    return !button || button->interactable;
}

bool CursorNaviBase::Holds(const Ref<Node>& target, Ref<Node> node) {
    // Climbs from the node through its parents, so a null node is held by nothing.
    for (; node; node = node->Parent()) {
        if (node == target) return true;
    }
    return false;
}

void CursorNaviBase::MovePointer(Vec2 screen, bool by_user) {
    if (_mih) _mih->SetPos(screen, by_user);
}

void CursorNaviBase::OnDisabled() { HideCursor(kCursorLinger); }

void CursorNaviBase::OnDestroyed() {
    if (_mih) _mih->DetachNavi(this);
}

}  // namespace input
