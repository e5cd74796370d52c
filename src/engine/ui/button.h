#pragma once

#include "engine/scene/node.h"
#include "engine/ui/pointer.h"

namespace engine {

/// Raises `on_click` when it is clicked. One that is not interactable still keeps clicks from what lies behind it.
class Button : public PointerTarget {
public:
    Event<> on_click;
    bool interactable = true;
    /// Shown only while the pointer rests on the button: its focus ring.
    Ref<Node> hover_look;
    /// Shown only while it is not interactable.
    Ref<Node> disabled_look;

    /// As if the user had clicked it.
    void Click();
    bool Hovered() const { return hovered_; }

    void OnClick(const PointerEvent&) override { Click(); }

protected:
    void OnEnabled() override;
    void OnLateUpdate() override { ShowLooks(); }
    void OnDisabled() override;
    // At once too: the ring goes with the pointer also from a button whose scene is held, and so gets no late update.
    void OnPointerEnter() override {
        hovered_ = true;
        ShowLooks();
    }
    void OnPointerExit() override {
        hovered_ = false;
        ShowLooks();
    }

    /// Makes what shows agree with the state, once a frame.
    virtual void ShowLooks();
    static void ShowLook(const Ref<Node>& look, bool shown);

private:
    bool hovered_ = false;
};

}  // namespace engine
