#pragma once

#include "engine/scene/node.h"
#include "engine/ui/pointer.h"

namespace engine {

/// Slides `content` inside its parent, the viewport, by dragging and by the wheel, as far as it sticks out.
/// It gives the viewport a Clipper. Code may also move the content itself.
class ScrollView : public PointerTarget {
public:
    /// Its size counts; with a Layout, the size of what that lays out.
    Ref<Node> content;
    /// Otherwise it slides sideways.
    bool vertical = false;
    /// Pixels to a notch of the wheel.
    float wheel_step = 120;

    /// From 0, where the left or top end shows, to 1. It is 0 when everything fits.
    float Position() const;
    void SetPosition(float fraction);
    /// Towards the right or bottom end; it stops at the ends.
    void ScrollBy(float pixels);

    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    /// In the viewport's pixels: how far it has scrolled, and how far it can.
    struct Travel {
        float done, whole;
    };

    Travel Measure() const;
    /// The way the content moves as the view goes on.
    Vec2 Onward() const { return vertical ? Vec2(0, 1) : Vec2(-1, 0); }
};

}  // namespace engine
