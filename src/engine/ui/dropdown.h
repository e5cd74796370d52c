#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {

/// A button that shows one of several entries; a click opens their list, and a click on an entry chooses it.
/// The scene draws the list. A press of the mouse outside it closes it.
class Dropdown : public Button {
public:
    /// The index of the chosen entry. Setting it directly raises nothing.
    int value = 0;
    /// Repeats the chosen entry's text.
    Ref<Text> caption;
    /// Shown while it is open. Each Button under it is an entry, with a Text on or under it; an entry that is a
    /// Toggle is on while it is the chosen one.
    Ref<Node> list;
    Event<int> on_changed;
    Event<> on_opened, on_closed;

    /// For an entry made at run time: a Button under `list`.
    void AddEntry(Ref<Node> entry);
    /// Raises `on_changed` when that is a change. Throws when there is no such entry.
    void Choose(int index);
    void Open();
    void Close();
    bool IsOpen() const { return list->Active(); }
    const std::vector<Ref<Node>>& Entries() const { return entries_; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnUpdate() override;
    void ShowLooks() override;

private:
    std::vector<Ref<Node>> entries_;
};

}  // namespace engine
