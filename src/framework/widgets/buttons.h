// Small additions to a button.
#pragma once

#include "engine/render/picture.h"
#include "engine/ui/button.h"

namespace OTTUtils_1_0 {

/// The button that repeats a voice: it cannot be pressed while the voice speaks.
class AudioAgainButton : public engine::Component {
public:
    using RadioEvent = engine::Event<int>;

    /// For its owner to raise.
    RadioEvent _radioEventHandler;
    engine::Ref<engine::Button> _button;

    void SetValue(bool isAudio) { _button->interactable = !isAudio; }

protected:
    void OnStart() override { SetValue(false); }
};

}  // namespace OTTUtils_1_0

namespace OrvaneEngine {

/// Shrinks its node, whose resting scale is 1, while the pointer presses it.
class ScaleButton : public engine::PointerTarget {
public:
    /// The press sets the scale and the release divides it; otherwise the press multiplies and the release sets.
    bool isLerp = false;
    float scale = 0.8f;

    void OnPointerDown(const engine::PointerEvent&) override;
    void OnPointerUp(const engine::PointerEvent&) override;
};

/// While `IsFocus` is off, the pointer passes through its node to what lies behind.
class UIFocus : public engine::PointerTarget {
public:
    bool IsFocus = false;

    bool Hittable() const override { return IsFocus; }
};

}  // namespace OrvaneEngine

/// Switches its node's Image between a lit and a plain picture.
class Btns_light : public engine::Component {
public:
    engine::PicturePtr sprite_light, sprite_normal;

    void Btn_Light();
    void Btn_Normal();
};
