// MultiInputHelper, the input hub: it makes the remote work a user interface that expects a pointer.
// The top navigator of its stack says where the virtual pointer rests, and confirm clicks whatever lies there.
#pragma once

#include <span>
#include <vector>

#include "engine/input/input.h"
#include "input/navigation/cursor_navi.h"
#include "input/navigation/multi_input.h"

namespace input {

class MultiInputHelper : public engine::Component {
public:
    using Keys = std::span<const int>;

    // The app's one definition of what the remote's keys mean.
    static constexpr int CONFIRM_KEYS[] = {engine::Key::Return, engine::Key::KeypadEnter, engine::Key::Controller,
                                           engine::Key::LineFeed};
    static constexpr int BACK_KEYS[] = {engine::Key::Escape, engine::Key::Backspace};
    static constexpr auto& CANCEL_KEYS = BACK_KEYS;
    static constexpr int PREV_KEYS[] = {engine::Key::Up, engine::Key::Left, 'w', 'a', engine::Key::PageUp};
    static constexpr int NEXT_KEYS[] = {engine::Key::Down, engine::Key::Right, 's', 'd', engine::Key::PageDown};
    static constexpr int UP_KEYS[] = {engine::Key::Up, 'w'};
    static constexpr int DOWN_KEYS[] = {engine::Key::Down, 's'};
    static constexpr int LEFT_KEYS[] = {engine::Key::Left, 'a'};
    static constexpr int RIGHT_KEYS[] = {engine::Key::Right, 'd'};

    /// Whether any of the keys is held, went down in this frame, or came up in it.
    static bool GetKey(Keys codes);
    static bool GetKeyDown(Keys codes);
    static bool GetKeyUp(Keys codes);
    static bool GetArrayKeyDown() { return GetKeyDown(PREV_KEYS) || GetKeyDown(NEXT_KEYS); }
    static bool GetAnyKeyDown() { return GetArrayKeyDown() || GetKeyDown(CONFIRM_KEYS); }
    static bool GetBackKeyDown() { return GetKeyDown(BACK_KEYS); }
    static engine::Vec2 GetScreenPos(engine::Ref<engine::Node> node);

    engine::Ref<engine::EventSystem> _event_system;
    /// The hand, on an overlay canvas. Its AudioSource is the move sound.
    engine::Ref<engine::Node> _cursor;

    /// A navigator that is on the stack already stays where it is. An index outside the stack puts it on top.
    void AttachNavi(engine::Ref<ICursorNavi> navi, int index = -1);
    void DetachNavi(engine::Ref<ICursorNavi> navi);
    void AttachOrTopNavi(engine::Ref<ICursorNavi> navi);

    /// `by_user`: the move comes from a key, so it makes the move sound and ends mouse mode.
    void SetPos(engine::Vec2 pos, bool by_user);
    void SetPos(engine::Ref<engine::Node> node, bool by_user) { SetPos(GetScreenPos(node), by_user); }
    engine::Vec2 GetPos() const { return _multi_input->Position(); }
    bool IsMouseIdle() const { return _multi_input->IsMouseIdle(); }
    /// Shows or hides the cursor as the mode and the top navigator have it, `delay` seconds from now.
    void SyncCursor(float delay);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnUpdate() override { PlaceCursor(); }
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    void UpdateActiveNavi();
    void PlaceCursor();
    bool CursorShows() const { return _cursor && _cursor->Active(); }

    engine::Ref<MultiInput> _multi_input;
    engine::Ref<engine::PointerSource> _bak_inputOverride;
    /// The top is last.
    std::vector<engine::Ref<ICursorNavi>> _navi_stack;
};

}  // namespace input
