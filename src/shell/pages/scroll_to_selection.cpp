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

    const float view = container->LocalRect().Size().x, whole = content->LocalRect().Size().x;
    const float target = -std::max(std::min(content->Child(cur_sel)->LocalPosition().x - view / 2, whole - view), 0.f);
    const float left = target - content->position.x, least = scrollSpeed * Time::Delta();
    moving = std::abs(left) >= least;
    content->position.x += moving ? std::copysign(std::max(least, std::abs(left) / 4), left) : left;
}

}  // namespace RootScene
