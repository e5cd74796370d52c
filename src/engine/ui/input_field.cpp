/*
 * Edits a line of text from the keyboard. One global reference names the field being edited, so at
 * most one field takes keys at a time. BeginEditing and EndEditing move that reference, OnUpdate
 * handles the frame's keys, and Type and Erase pass through Change, which reports real changes.
 */
#include "engine/ui/input_field.h"

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/render/font.h"

namespace engine {

COMPONENT(InputField, Button) {
    FIELD(text);
    FIELD(label);
    OPTIONAL_FIELD(placeholder);
    FIELD(max_length);
    FIELD(digits_only);
    FIELD(on_changed);
    FIELD(on_end_edit);
    METHOD(Type);
    METHOD(Erase);
}

namespace {
Global<Ref<InputField>> edited;
}

bool InputField::Editing() const { return edited->Get() == this; }

bool InputField::AnyEditing() { return static_cast<bool>(*edited); }

void InputField::BeginEditing() {
    if (Editing()) return;
    // The old field reports its end before this one takes the keyboard.
    if (*edited) (*edited)->EndEditing();
    *edited = this;
    began_in_frame_ = Time::Frame();
}

void InputField::EndEditing() {
    if (!Editing()) return;
    *edited = nullptr;
    // Raised after the reference is cleared, so a listener already finds the field not being
    // edited.
    on_end_edit.Raise(text);
}

void InputField::Type(const std::string& typed) {
    std::u32string characters = DecodeUtf8(text);
    for (const char32_t character : DecodeUtf8(typed)) {
        const bool allowed = digits_only ? character >= U'0' && character <= U'9' : character >= U' ';
        // Counts characters, not bytes: 小明 is two characters but six bytes. Text that is already
        // too long is kept and just does not grow.
        if (allowed && (max_length <= 0 || std::ssize(characters) < max_length)) characters += character;
    }
    Change(characters);
}

void InputField::Erase() {
    const std::u32string characters = DecodeUtf8(text);
    if (!characters.empty()) Change(characters.substr(0, characters.size() - 1));
}

void InputField::Change(std::u32string_view characters) {
    const std::string changed = EncodeUtf8(characters);
    if (std::exchange(text, changed) != changed) on_changed.Raise(changed);
}

void InputField::OnCreated() {
    on_click.Bind({this, [this] { BeginEditing(); }});
}

void InputField::OnUpdate() {
    // The key that began the editing must not also end it.
    if (!Editing() || Time::Frame() == began_in_frame_) return;
    if (Input::KeyDown(Key::Backspace)) Erase();
    // Typed text goes in before the end is decided, so letters that arrive in the same frame as
    // Return still count.
    if (!Input::Typed().empty()) Type(Input::Typed());
    const bool pressed_elsewhere =
        Input::KeyDown(Key::MouseLeft) && EventSystem::HitTest(Input::MousePosition()) != Self();
    const bool done = Input::KeyDown(Key::Return) || Input::KeyDown(Key::KeypadEnter) || Input::KeyDown(Key::Escape);
    if (pressed_elsewhere || done || !interactable) EndEditing();
}

void InputField::OnDisabled() {
    // Silently: the listeners may be on their way out too.
    if (Editing()) *edited = nullptr;
    Button::OnDisabled();
}

void InputField::ShowLooks() {
    Button::ShowLooks();
    ShowLook(placeholder, text.empty() && !Editing());
    // The caret is added to the label alone; text stays free of it.
    if (label) label->Set(Editing() ? text + "|" : text);
}

}  // namespace engine
