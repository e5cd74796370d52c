/*
 * Flips `on` at each click and shows `on_look` to match.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/reflection.h"

namespace engine {

COMPONENT(Toggle, Button) {
    FIELD(on);
    OPTIONAL_FIELD(on_look);
    FIELD(on_changed);
    METHOD(Set);
}

void Toggle::Set(bool value) {
    // The new value is stored before the event is raised, so listeners that read `on` already see
    // it.
    if (std::exchange(on, value) != value) on_changed.Raise(value);
}

void Toggle::OnCreated() {
    on_click.Bind({this, [this] { Set(!on); }});
}

void Toggle::ShowLooks() {
    Button::ShowLooks();
    ShowLook(on_look, on);
}

}  // namespace engine
