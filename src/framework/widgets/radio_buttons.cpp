/*
 * Raises the index of a clicked button, and blocks one button when SetValue is called.
 */
#include "framework/widgets/radio_buttons.h"

#include "engine/scene/reflection.h"

namespace OTTUtils_1_0 {

using namespace engine;

COMPONENT(RadioButtons, Component) {
    FIELD(_radioEventHandler);
    FIELD(_buttons);
    METHOD(SetValue);
}

void RadioButtons::SetValue(int a) {
    // An index outside the list, such as -1, leaves every button interactable.
    for (int i = 0; i < std::ssize(_buttons); ++i) _buttons[i]->interactable = i != a;
}

void RadioButtons::OnStart() {
    _radioEventHandler.Clear();
    for (int i = 0; i < std::ssize(_buttons); ++i) {
        _buttons[i]->on_click.Clear();
        // `i` is copied, so each button keeps its own index.
        _buttons[i]->on_click.Add(this, [this, i] { _radioEventHandler.Raise(i); });
    }
}

}  // namespace OTTUtils_1_0
