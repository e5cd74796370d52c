#include "engine/engine.h"
#include "engine/ui/input_field.h"

namespace RootScene {

using namespace engine;

/// Digits on the screen, for a remote that has none.
class Keypad : public Component {
public:
    /// Where they go.
    Ref<InputField> field;
    /// Stands level with that field.
    Ref<Node> marker;

    void Aim(Ref<InputField> next) {
        field = next;
        marker->position.y = field->Self()->position.y;
    }
    void Press(int digit) { field->Type(std::to_string(digit)); }
    void Erase() { field->Erase(); }

protected:
    void OnStart() override { Aim(field); }
};

COMPONENT(Keypad, Component) {
    FIELD(field);
    FIELD(marker);
    METHOD(Aim);
    METHOD(Press);
    METHOD(Erase);
}

}  // namespace RootScene
