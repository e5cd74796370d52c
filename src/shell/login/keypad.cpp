#include "engine/engine.h"
#include "engine/ui/input_field.h"
#include "input/navigation/row_major_navi.h"

namespace RootScene {

using namespace engine;

/// Digits on the screen, for a remote that has none. A keyboard's digits go to the field that has the focus, however
/// it got there, or else where the keys on the screen go.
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
    void OnUpdate() override;
};

void Keypad::OnUpdate() {
    const Ref<input::RowMajorNavi> navi = Self()->Find<input::RowMajorNavi>();
    if (!navi || !navi->IsActive()) return;
    const Ref<Node> focus = navi->Focused();
    const Ref<InputField> focused = focus ? focus->Find<InputField>() : nullptr;
    // A field that was being edited gives the keyboard up once the focus is on another field.
    for (const Ref<Node>& target : navi->_targets) {
        const Ref<InputField> other = target && focused ? target->Find<InputField>() : nullptr;
        if (other && other != focused) other->EndEditing();
    }
    std::string digits;
    for (const char typed : Input::Typed()) {
        if (typed >= '0' && typed <= '9') digits += typed;
    }
    // Away from the fields the keyboard works like the keys on the screen. An editing field takes it itself.
    const Ref<InputField> into = focused ? focused : field;
    if (digits.empty() || into->Editing()) return;
    Aim(into);
    into->Type(digits);
}

COMPONENT(Keypad, Component) {
    FIELD(field);
    FIELD(marker);
    METHOD(Aim);
    METHOD(Press);
    METHOD(Erase);
}

}  // namespace RootScene
