#include "shell/pages/scroll_to_selection.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "shell/pages/navigator_stacker.h"

namespace RootScene {

using namespace engine;

COMPONENT(ScrollToSelection, Component) { FIELD(scrollSpeed); }

void ScrollToSelection::OnUpdate() {
    if (!moving) return;
    const Ref<Node> container = Self()->Child(0), content = container->Child(0);
    const auto hub = OverlayHub();
    if (cur_sel < 0 || cur_sel >= content->ChildCount() || !hub || !hub->IsMouseIdle()) return;

    const Ref<Node> selected = content->Child(cur_sel);
    const float view = container->LocalRect().Size().x, whole = content->LocalRect().Size().x;
    const float target = -std::max(std::min(selected->LocalPosition().x - view / 2, whole - view), 0.f);
    // A card that is out of sight comes into it at once, so that the pointer never rests on nothing: round the ends of
    // the strip the slide would take several frames. The rest of the way it slides.
    const Rect card = selected->ToParent().Bounds(selected->LocalRect());
    constexpr float kRoomForRing = 20;
    float& x = content->position.x;
    if (target < x) x = std::max(target, std::min(x, view - kRoomForRing - card.max.x));
    if (target > x) x = std::min(target, std::max(x, kRoomForRing - card.min.x));

    const float left = target - x, least = scrollSpeed * Time::Delta();
    moving = std::abs(left) >= least;
    x += moving ? std::copysign(std::max(least, std::abs(left) / 4), left) : left;
}

}  // namespace RootScene
