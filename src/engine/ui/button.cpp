/*
 * Keeps a button's two optional looks in step with its state: pointer events, enabling and
 * disabling set hovered_, and ShowLooks turns that and interactable into shown or hidden nodes.
 */
#include "engine/ui/button.h"

#include "engine/scene/reflection.h"

namespace engine {

COMPONENT(Button, PointerTarget) {
    FIELD(on_click);
    FIELD(interactable);
    OPTIONAL_FIELD(hover_look);
    OPTIONAL_FIELD(disabled_look);
    METHOD(Click);
}

void Button::Click() {
    if (Live() && interactable) on_click.Raise();
}

void Button::OnEnabled() {
    // Hidden and shown again under the pointer, it gets no new enter event.
    const Ref<EventSystem> events = EventSystem::Current();
    hovered_ = events && events->Hovered() == Self();
    ShowLooks();
}

void Button::OnDisabled() {
    hovered_ = false;
    ShowLooks();
}

void Button::ShowLooks() {
    ShowLook(hover_look, hovered_);
    ShowLook(disabled_look, !interactable);
}

void Button::ShowLook(const Ref<Node>& look, bool shown) {
    // Called each frame, so SetActive is kept for a real change.
    if (look && look->Active() != shown) look->SetActive(shown);
}

}  // namespace engine
