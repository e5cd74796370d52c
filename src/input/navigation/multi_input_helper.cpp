/*
 * Keeps a stack of navigators and lets the last one steer the virtual pointer held by MultiInput.
 * While enabled, it makes that pointer the event system's source. Each change to the stack ends in
 * UpdateActiveNavi, which tells every navigator whether it is on top and then syncs the cursor.
 * Positions flow the other way: a navigator calls SetPos, MultiInput stores the point, and the
 * hand is drawn there.
 */
#include "input/navigation/multi_input_helper.h"

#include <algorithm>

#include "engine/engine.h"
#include "input/navigation/cursor.h"

namespace input {

using namespace engine;

COMPONENT(MultiInputHelper, Component) {
    FIELD(_event_system);
    OPTIONAL_FIELD(_cursor);
}

namespace {

std::string NaviName(const Ref<ICursorNavi>& navi) { return navi.As<Component>()->Self()->name; }

}  // namespace

bool MultiInputHelper::GetKey(Keys codes) { return std::ranges::any_of(codes, Input::KeyHeld); }
bool MultiInputHelper::GetKeyDown(Keys codes) { return std::ranges::any_of(codes, Input::KeyDown); }
bool MultiInputHelper::GetKeyUp(Keys codes) { return std::ranges::any_of(codes, Input::KeyUp); }

Vec2 MultiInputHelper::GetScreenPos(Ref<Node> node) { return ScreenPosition(*node); }

void MultiInputHelper::OnCreated() {
    _multi_input = Self()->Add<MultiInput>();
    _multi_input->OnMouseIdle.Add(this, [this] { SyncCursor(0); });
    _multi_input->OnMouseAway.Add(this, [this] {
        // The pointer still lies where the mouse left the controls; this returns it to the focus,
        // so that confirm presses what the hand shows.
        if (!_navi_stack.empty()) _navi_stack.back()->ShowFocus();
    });
    _multi_input->OnMouseBtn0Up.Add(this, [this] {
        if (const auto cursor = CursorShows() ? _cursor->Find<Cursor>() : nullptr) cursor->ShowClick();
    });
}

void MultiInputHelper::OnEnabled() {
    // The replaced source is kept so that OnDisabled can put it back.
    if (_event_system) _bak_inputOverride = std::exchange(_event_system->source, _multi_input);
    SyncCursor(0);
}

void MultiInputHelper::OnDisabled() {
    if (_event_system) _event_system->source = _bak_inputOverride;
}

void MultiInputHelper::AttachNavi(Ref<ICursorNavi> navi, int index) {
    if (std::ranges::count(_navi_stack, navi)) return;
    // With two navigators on the stack, index 1 goes between them, while -1 or 2 goes on top.
    const bool on_top = index < 0 || index >= static_cast<int>(_navi_stack.size());
    Log::Debug("AttachNavi({}): {}", on_top ? "Add" : std::to_string(index), NaviName(navi));
    _navi_stack.insert(on_top ? _navi_stack.end() : _navi_stack.begin() + index, navi);
    // The navigator gets its hub before it can be made active.
    navi->OnAttach(this);
    UpdateActiveNavi();
}

void MultiInputHelper::DetachNavi(Ref<ICursorNavi> navi) {
    const auto place = std::ranges::find(_navi_stack, navi);
    if (place == _navi_stack.end()) return;
    Log::Debug("DetachNavi({}): {}", place - _navi_stack.begin(), NaviName(navi));
    _navi_stack.erase(place);
    // It is already off the stack, so UpdateActiveNavi no longer reaches it and OnDetach has to
    // end its active state.
    navi->OnDetach();
    UpdateActiveNavi();
}

void MultiInputHelper::AttachOrTopNavi(Ref<ICursorNavi> navi) {
    if (!_navi_stack.empty() && _navi_stack.back() == navi) return;
    // One already on the stack is taken out and pushed again, without a second OnAttach.
    const bool is_new = std::erase(_navi_stack, navi) == 0;
    Log::Debug("AttachOrTopNavi({}): {}", is_new ? "Add" : "Top", NaviName(navi));
    _navi_stack.push_back(navi);
    if (is_new) navi->OnAttach(this);
    UpdateActiveNavi();
}

void MultiInputHelper::UpdateActiveNavi() {
    Log::Debug("UpdateActiveNavi: {}", _navi_stack.size());
    // Loops over a copy, so that a navigator may change the stack from within SetActive. An empty
    // stack skips the loop, and back() is not called.
    for (const auto& navi : std::vector(_navi_stack)) navi->SetActive(navi == _navi_stack.back());
    SyncCursor(0);
}

void MultiInputHelper::OnLateUpdate() {
    // The pointer and the remote share one focus: what the mouse rests on is where the next arrow starts. Late, so
    // that the pointer has followed the mouse in this frame.
    if (!IsMouseIdle() && !_navi_stack.empty()) {
        // Moves only the focus; the pointer stays with the mouse.
        if (const Ref<Node> hit = EventSystem::HitTest(GetPos())) _navi_stack.back()->Hover(hit);
    }
}

void MultiInputHelper::SetPos(Vec2 pos, bool by_user) {
    // Must come first: a key press that ends mouse mode raises OnMouseIdle, which shows the cursor
    // again through SyncCursor, so the checks below already see it and that first move has its
    // sound.
    _multi_input->SetPos(pos, by_user);
    if (!CursorShows()) return;
    PlaceCursor();
    if (const auto sound = by_user ? _cursor->Find<AudioSource>() : nullptr) sound->Play();
}

void MultiInputHelper::SyncCursor(float delay) {
    if (delay != 0) {
        // Visibility is worked out when the delay is over, so a navigator that has come on top
        // meanwhile decides it.
        After(delay, [this] { SyncCursor(0); });
        return;
    }
    _multi_input->cursor_shown = IsMouseIdle() && !_navi_stack.empty() && _navi_stack.back()->IsCursorVisible();
    // Activated before PlaceCursor, which skips a hidden cursor.
    if (_cursor) _cursor->SetActive(_multi_input->cursor_shown);
    PlaceCursor();
}

void MultiInputHelper::PlaceCursor() {
    if (CursorShows() && IsMouseIdle()) _cursor->SetLocalPosition(ScreenToLocal(*_cursor->Parent(), GetPos()));
}

}  // namespace input
