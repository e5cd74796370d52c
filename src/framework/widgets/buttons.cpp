/*
 * Describes the button components to the engine and holds the bodies that change a node's scale or
 * its Image's picture.
 */
#include "framework/widgets/buttons.h"

#include "engine/scene/reflection.h"
#include "engine/ui/image.h"

using namespace engine;

namespace OTTUtils_1_0 {

COMPONENT(AudioAgainButton, Component) {
    FIELD(_radioEventHandler);
    FIELD(_button);
    METHOD(SetValue);
}

}  // namespace OTTUtils_1_0

namespace OrvaneEngine {

COMPONENT(ScaleButton, PointerTarget) {
    FIELD(isLerp);
    FIELD(scale);
}

// At a scale of 0.8, a node resting at 1 goes to 0.8 either way.
void ScaleButton::OnPointerDown(const PointerEvent&) { Self()->scale = isLerp ? Vec2(scale) : Self()->scale * scale; }

// Dividing undoes the press, 0.8 / 0.8 = 1, so with isLerp on `scale` must not be 0.
void ScaleButton::OnPointerUp(const PointerEvent&) { Self()->scale = isLerp ? Self()->scale / scale : Vec2(1); }

COMPONENT(UIFocus, PointerTarget) { FIELD(IsFocus); }

}  // namespace OrvaneEngine

COMPONENT(Btns_light, Component) {
    FIELD(sprite_light);
    FIELD(sprite_normal);
    METHOD(Btn_Light);
    METHOD(Btn_Normal);
}

void Btns_light::Btn_Light() { Self()->Get<Image>().picture = sprite_light; }

void Btns_light::Btn_Normal() { Self()->Get<Image>().picture = sprite_normal; }
