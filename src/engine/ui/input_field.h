#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {

/// One line of text from the keyboard. A click begins the editing; Return, Escape, a press elsewhere or editing
/// another field ends it.
class InputField : public Button {
public:
    /// Setting it directly raises nothing.
    std::string text;
    /// Shows the text, and the caret.
    Ref<Text> label;
    /// Shown only while the field is empty and not being edited.
    Ref<Node> placeholder;
    /// In characters; 0 sets no limit.
    int max_length = 0;
    bool digits_only = false;
    Event<std::string> on_changed, on_end_edit;

    bool Editing() const;
    /// Whether the keyboard belongs to some field now.
    static bool AnyEditing();
    void BeginEditing();
    void EndEditing();
    /// As if the user had typed it, or pressed Backspace: for a keypad on the screen.
    void Type(const std::string& typed);
    void Erase();

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void ShowLooks() override;

private:
    void Change(std::u32string_view characters);

    int64_t began_in_frame_ = 0;
};

}  // namespace engine
