/*
 * Flips the hand late in each frame, by where its check point falls, and triggers its click
 * animation.
 */
#include "input/navigation/cursor.h"

#include "engine/engine.h"

namespace input {

using namespace engine;

COMPONENT(Cursor, Component) {
    FIELD(_pointer);
    FIELD(_check_point);
}

void Cursor::ShowClick() { Self()->Get<Animator>().Trigger("click"); }

void Cursor::OnLateUpdate() {
    const Vec2 point = ScreenPosition(*_check_point);
    // Screen y grows upward, so below 0 is past the bottom edge.
    _pointer->Child(0)->scale = {point.x > kScreenSize.x ? -1 : 1, point.y < 0 ? -1 : 1};
}

}  // namespace input
