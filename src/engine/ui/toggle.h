#pragma once

#include "engine/ui/button.h"

namespace engine {

/// A button that each click switches on or off.
class Toggle : public Button {
public:
    /// Setting it directly raises nothing.
    bool on = false;
    /// Shown only while it is on: its tick.
    Ref<Node> on_look;
    Event<bool> on_changed;

    /// Raises `on_changed` when that is a change.
    void Set(bool value);

protected:
    void OnCreated() override;
    void ShowLooks() override;
};

}  // namespace engine
