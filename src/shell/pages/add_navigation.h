#pragma once

#include "engine/scene/reflection.h"

namespace RootScene {

/// The arrows that something else already answers for a control.
enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };
ENUM(NavigationMode, "none", "horizontal", "vertical", "automatic", "explicit")

/// While its node has the focus, sends the arrows that `mode` leaves free to fixed neighbours.
class AddNavigation : public engine::Component {
public:
    NavigationMode mode = NavigationMode::None;
    engine::Ref<engine::Node> up, down, left, right;

protected:
    void OnUpdate() override;
};

}  // namespace RootScene
