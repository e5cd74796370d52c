/*
 * Moves a focus index over a list of targets and sends the pointer to the focused one. An arrow
 * gives each reachable target a cost and takes the cheapest; a given point takes the nearest
 * available target instead. Both end in MoveTo, which acts only while the navigator is active.
 * HasItems must run before the list is indexed, since it drops null entries and brings the index
 * back into range.
 */
#include "input/navigation/dynamic_navi.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "input/navigation/multi_input_helper.h"

namespace input {

using namespace engine;

COMPONENT(CursorEvent, Component) { FIELD(eventOnSelect); }
COMPONENT(DynamicNavi, CursorNaviBase) {
    OPTIONAL_FIELD(_targets);
    FIELD(_tracking);
}

namespace {

// By Direction.
constexpr Vec2 c_vec[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

// Lower is better. Going right, an offset of (200, 30) costs 200 + 900 / 200 * 10 = 245 and beats
// (600, 0) at 600. The current item, at offset 0, costs 1,000,000. A target 400 straight behind
// costs 999,600 and one 200 behind 999,800, so with nothing ahead the farthest one wins.
double Cost(Vec2 offset, Vec2 direction) {
    constexpr double kBehind = 1'000'000, kSidewaysWeight = 10;
    const double along = glm::dot(direction, offset), perp = std::abs(direction.y * offset.x - direction.x * offset.y);
    return (along > 0 ? along : along + kBehind) + perp * perp / std::max(along, 1.0) * kSidewaysWeight;
}

}  // namespace

void DynamicNavi::Reload() {
    // Distances are measured next, so the layout must be applied first.
    Layout::ApplyAll();
    _items = _targets;
    if (_mih) SetPos(_mih->GetPos());
}

bool DynamicNavi::HasItems() {
    std::erase(_items, nullptr);
    if (!_items.empty()) _cur_index = std::clamp(_cur_index, 0, static_cast<int>(_items.size()) - 1);
    return !_items.empty();
}

Vec2 DynamicNavi::PointOf(int index) const { return ScreenPosition(*AimOf(_items[index])); }

void DynamicNavi::MoveTo(int index, bool by_user) {
    if (!_is_active) return;
    // Stored before HasItems runs, so that an index out of range is clamped.
    _cur_index = index;
    if (HasItems()) MovePointer(PointOf(_cur_index), by_user);
}

bool DynamicNavi::Reachable(int index) const {
    // The current item is always a candidate, so an arrow with nowhere to go stays put.
    if (index == _cur_index) return true;
    const Ref<Node>& item = _items[index];
    if (!Available(item)) return false;
    const Ref<Node> aim = AimOf(item);
    if (PlacementOf(*aim).clip.Contains(ScreenPosition(*aim))) return true;
    const Ref<ScrollView> strip = item->FindAbove<ScrollView>();
    // Two items that are both outside a strip do not count as sharing one.
    return strip && strip == _items[_cur_index]->FindAbove<ScrollView>();
}

void DynamicNavi::SetPos(Vec2 pos) {
    if (!HasItems()) return;
    constexpr double kOutOfReach = std::numeric_limits<double>::infinity();
    const int nearest = ArgMin(
        _items.size(), [&](int i) { return Available(_items[i]) ? glm::distance(PointOf(i), pos) : kOutOfReach; });
    // With every target unavailable ArgMin still returns 0, so the focus stays where it was.
    SetPos(Available(_items[nearest]) ? nearest : _cur_index);
}

void DynamicNavi::Hover(Ref<Node> control) {
    if (!HasItems()) return;
    for (int i = 0; i < std::ssize(_items); ++i) {
        // There is no early exit: where targets nest, the last match in the list wins.
        if (Holds(_items[i], control) && Available(_items[i])) _cur_index = i;
    }
}

void DynamicNavi::SetPos(Ref<Node> target) { SetPos(ScreenPosition(*AimOf(target))); }

void DynamicNavi::OnEnabled() {
    // A list that still has items is kept, so later changes to _targets need a Reload.
    if (!HasItems()) Reload();
    ShowCursor();
}

void DynamicNavi::OnUpdate() {
    const auto direction = PressedDirection();
    if (!direction || !HasItems()) return;
    const Vec2 from = PointOf(_cur_index), ahead = c_vec[static_cast<int>(*direction)];
    constexpr double kOutOfReach = std::numeric_limits<double>::infinity();
    MoveTo(ArgMin(_items.size(), [&](int i) { return Reachable(i) ? Cost(PointOf(i) - from, ahead) : kOutOfReach; }),
           true);
    // Raised even when the arrow ends on the item it started from.
    if (const auto event = _items[_cur_index]->Find<CursorEvent>()) event->eventOnSelect.Raise();
}

void DynamicNavi::OnLateUpdate() {
    // Skipped in mouse mode, where the real mouse holds the pointer.
    if (_tracking && _mih && _mih->IsMouseIdle()) SetPos(_cur_index);
}

}  // namespace input
