/*
 * Scrolls by moving the content within its parent and stores no offset of its own: Measure works
 * out the travel afresh each time, so changes of size or position made elsewhere are taken in.
 * Dragging and the wheel both go through ScrollBy, and SetPosition does the clamping.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace engine {

COMPONENT(ScrollView, PointerTarget) {
    FIELD(content);
    FIELD(vertical);
    FIELD(wheel_step);
    METHOD(SetPosition);
    METHOD(ScrollBy);
}

ScrollView::Travel ScrollView::Measure() const {
    Rect held = content->LocalRect();
    if (const Ref<Layout> layout = content->Find<Layout>()) {
        held = {glm::min(held.min, layout->Bounds().min), glm::max(held.max, layout->Bounds().max)};
    }
    held = content->ToParent().Bounds(held);
    const Rect view = content->Parent()->LocalRect();
    const Vec2 spare = glm::max(held.Size() - view.Size(), Vec2(0));
    // Content 500 tall in a view of 300, its top 50 above the view's, gives done 50 and whole 200.
    return vertical ? Travel{held.max.y - view.max.y, spare.y} : Travel{view.min.x - held.min.x, spare.x};
}

float ScrollView::Position() const {
    const Travel travel = Measure();
    return travel.whole > 0 ? std::clamp(travel.done / travel.whole, 0.f, 1.f) : 0;
}

void ScrollView::SetPosition(float fraction) {
    const Travel travel = Measure();
    // In that case a fraction of 0.5 moves the content by 0.5 * 200 - 50 = 50. When everything
    // fits, whole is 0 and the content returns to its start.
    content->position += Onward() * (std::clamp(fraction, 0.f, 1.f) * travel.whole - travel.done);
}

void ScrollView::ScrollBy(float pixels) {
    const Travel travel = Measure();
    if (travel.whole > 0) SetPosition((travel.done + pixels) / travel.whole);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    // The delta is in screen pixels; it is turned into the viewport's space, and only its part
    // along the scrolling direction counts.
    ScrollBy(glm::dot(PlacementOf(*content->Parent()).to_screen.Inverse().Direction(event.delta), Onward()));
}

void ScrollView::OnCreated() {
    if (!content->Parent()->Find<Clipper>()) content->Parent()->Add<Clipper>();
}

void ScrollView::OnUpdate() {
    if (Input::Wheel() == 0) return;
    const Ref<Node> hit = EventSystem::HitTest(Input::MousePosition());
    if (hit && hit->FindAbove<ScrollView>().Get() == this) ScrollBy(-Input::Wheel() * wheel_step);
}

}  // namespace engine
