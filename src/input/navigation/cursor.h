#pragma once

#include "engine/scene/node.h"

namespace input {

/// The hand. It mirrors itself to stay on the screen at the right and bottom edges.
class Cursor : public engine::Component {
public:
    /// Its first child is the drawing.
    engine::Ref<engine::Node> _pointer;
    /// The point of the drawing that must stay on the screen.
    engine::Ref<engine::Node> _check_point;

    void ShowClick();

protected:
    void OnLateUpdate() override;
};

}  // namespace input
