#pragma once

#include "engine/scene/node.h"

namespace RootScene {

/// Slides a strip sideways until one of its children is in the middle of the viewport, or as near as its ends allow.
/// The viewport is this node's first child and the strip is the viewport's, anchored and pivoted at the left.
class ScrollToSelection : public engine::Component {
public:
    /// The least speed, in pixels a second.
    float scrollSpeed = 20;

    /// It waits while a real mouse is in use, so that nothing slides away from under the pointer.
    void BringIntoView(int child) { cur_sel = child, moving = true; }

protected:
    void OnUpdate() override;

private:
    int cur_sel = -1;
    bool moving = false;
};

}  // namespace RootScene
