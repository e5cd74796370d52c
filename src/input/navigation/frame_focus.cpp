/*
 * Instantiates the frame under its own node and hides it; until then Show has no effect.
 */
#include "input/navigation/frame_focus.h"

#include "engine/scene/reflection.h"

namespace input {

COMPONENT(FrameFocus, engine::Component) { FIELD(_frame_template); }

void FrameFocus::Show(bool shown) {
    if (_go) _go->SetActive(shown);
}

void FrameFocus::OnStart() {
    _go = _frame_template.Instantiate(Self());
    _go->Hide();
}

}  // namespace input
