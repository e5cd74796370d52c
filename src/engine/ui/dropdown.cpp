/*
 * Opens a list of buttons on a click and keeps the index of the chosen one in value. OnCreated
 * registers the buttons found under the list through AddEntry, whose handlers call Choose and then
 * Close, so a change is reported before the closing. ShowLooks brings the caption and the entries'
 * toggles in line with value.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/toggle.h"

namespace engine {

COMPONENT(Dropdown, Button) {
    FIELD(value);
    FIELD(caption);
    FIELD(list);
    FIELD(on_changed);
    FIELD(on_opened);
    FIELD(on_closed);
    METHOD(Choose);
    METHOD(Open);
    METHOD(Close);
}

void Dropdown::Choose(int index) {
    if (index < 0 || index >= std::ssize(entries_)) {
        throw Error("{} has no entry {}: it has {}", Self()->Path(), index, entries_.size());
    }
    if (std::exchange(value, index) != index) on_changed.Raise(index);
}

void Dropdown::Open() {
    if (IsOpen()) return;
    list->Show();
    on_opened.Raise();
}

void Dropdown::Close() {
    if (!list || !IsOpen()) return;
    list->Hide();
    on_closed.Raise();
}

void Dropdown::OnCreated() {
    on_click.Bind({this, [this] { IsOpen() ? Close() : Open(); }});
    for (const Ref<Node>& node : list->Subtree()) {
        if (node->Find<Button>()) AddEntry(node);
    }
}

void Dropdown::AddEntry(Ref<Node> entry) {
    // The index is taken before the push below, so the first entry gets 0.
    entry->Get<Button>().on_click.Bind({this, [this, index = static_cast<int>(entries_.size())] {
                                            Choose(index);
                                            Close();
                                        }});
    entries_.push_back(entry);
}

void Dropdown::OnEnabled() {
    list->Hide();
    Button::OnEnabled();
}

void Dropdown::OnUpdate() {
    if (!IsOpen() || !Input::KeyDown(Key::MouseLeft)) return;
    const Ref<Node> hit = EventSystem::HitTest(Input::MousePosition());
    // A press on the dropdown itself is left to its click, which closes the open list; closing
    // here as well would let that click open it again.
    if (hit != Self() && std::ranges::count(entries_, hit) == 0) Close();
}

void Dropdown::ShowLooks() {
    Button::ShowLooks();
    for (int i = 0; i < std::ssize(entries_); ++i) {
        // A vanished entry keeps its slot, so the indices bound to the others stay right.
        if (!entries_[i]) continue;
        if (const Ref<Toggle> toggle = entries_[i]->Find<Toggle>()) toggle->on = i == value;
        if (caption && i == value) caption->Set(entries_[i]->GetBelow<Text>().text);
    }
}

}  // namespace engine
