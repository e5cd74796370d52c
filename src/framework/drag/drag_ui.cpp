#include "framework/drag/drag_ui.h"

#include "engine/engine.h"

namespace OrvaneEngine {

using namespace engine;

COMPONENT(DragUI, PointerTarget) {
    FIELD(imgReduceScale);
    FIELD(imgNormalScale);
    FIELD(canDrag);
    FIELD(content);
    FIELD(DownPointerEvent);
    FIELD(UpPointerEvent);
    METHOD(FixUndoPosotion);
    METHOD(Undo);
}

namespace {
Global<Event<Ref<DragUI>>> pressed, released;
}

Event<Ref<DragUI>>& DragUI::DownPointTrigger() { return *pressed; }

Event<Ref<DragUI>>& DragUI::UpPointTrigger() { return *released; }

Vec2 DragUI::Undo(float time) {
    After(time, [this, place = undoPoint] { Self()->position = place; });
    return undoPoint;
}

void DragUI::OnPointerDown(const PointerEvent& event) {
    if (!canDrag || Input::KeyDown(Key::MouseRight)) return;
    undoPoint = Self()->position;
    DownPointTrigger().Raise(this);
    DownPointerEvent.Raise(Self());
    if (Alive()) offset = Self()->position - ScreenToLocal(*Self()->Parent(), event.position);
}

void DragUI::OnDrag(const PointerEvent& event) {
    if (!canDrag) return;
    if (const Ref<Button> button = Self()->Find<Button>()) button->interactable = false;
    const Vec2 candidate = offset + ScreenToLocal(*Self()->Parent(), event.position);
    if (content == Vec2(0) || Rect{-content, content}.Contains(candidate)) Self()->position = candidate;
}

void DragUI::OnPointerUp(const PointerEvent&) {
    if (!canDrag || Input::KeyUp(Key::MouseRight)) return;
    const Ref<Button> button = Self()->Find<Button>();
    UpPointTrigger().Raise(this);
    UpPointerEvent.Raise(Self());
    offset = {0, 0};
    if (!button) return;
    // Not this component's own timer: a listener may have hidden the node, and the button would stay dead.
    AppOwner().After(0, [button] {
        if (button) button->interactable = true;
    });
}

}  // namespace OrvaneEngine
