#include "shell/developer/buttons_navi.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "input/navigation/multi_input_helper.h"
#include "shell/navigator/navigator.h"

namespace SceneManage_1_0 {

using namespace engine;

COMPONENT(ButtonsNavi, input::RowMajorNavi) {}

namespace {

void ScrollTo(Ref<Node> target) {
    constexpr float kRoomForRing = 20;
    const Ref<ScrollView> view = target->FindAbove<ScrollView>();
    if (!view) return;
    const Rect window = ScreenRect(*view->content->Parent()), area = ScreenRect(*target);
    const float below = window.min.y - area.min.y + kRoomForRing, above = area.max.y - window.max.y + kRoomForRing;
    view->ScrollBy(std::max(below, 0.f) - std::max(above, 0.f));
}

}  // namespace

void ButtonsNavi::OnEnabled() {
    Navigator::Do("AttachCursorNavi", this, nullptr);
    ShowCursor();
}

void ButtonsNavi::OnDisabled() { Navigator::Do("DetachCursorNavi", this, nullptr); }

void ButtonsNavi::OnUpdate() {
    // W, A, S and D are arrows too.
    if (InputField::AnyEditing() && !Input::Typed().empty()) return;
    if (InputField::AnyEditing() && PressedDirection()) {
        for (const auto& field : FindAll<InputField>()) field->EndEditing();
    }
    RowMajorNavi::OnUpdate();
}

void ButtonsNavi::OnLateUpdate() {
    if (!_is_active) return;
    const bool by_remote = _mih->IsMouseIdle();
    const Ref<Node> focused = Focused();
    const bool still_there = focused && focused->Showing();
    if (by_remote && still_there) ScrollTo(focused);
    TakeButtons();
    if (by_remote) still_there ? SetPos(focused) : SetPos();
}

void ButtonsNavi::TakeButtons() {
    Layout::ApplyAll();
    _targets.clear();
    for (const Ref<Node>& node : Self()->Subtree()) {
        if (!node->Showing() || !node->Find<Button>()) continue;
        const bool new_row = !_targets.empty() && ScreenPosition(*node).x <= ScreenPosition(*_targets.back()).x;
        if (new_row) _targets.emplace_back();
        _targets.push_back(node);
    }
    ManualNavi();
}

}  // namespace SceneManage_1_0
