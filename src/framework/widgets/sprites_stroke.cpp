/*
 * Adds an Outline beside the picture at the start and then drives it: settings are copied over by
 * Refresh, and the outline is disabled and destroyed along with this component.
 */
#include "framework/widgets/sprites_stroke.h"

#include <algorithm>

#include "engine/scene/reflection.h"
#include "engine/ui/image.h"

namespace CommonShaders_1_0 {

using namespace engine;

COMPONENT(Sprites_Stroke, Component) {
    FIELD(_margin);
    FIELD(_strokeColor);
    FIELD(_strokeWidth);
    FIELD(_strokeShifts);
}

void Sprites_Stroke::OnStart() {
    if (!Self()->Find<Sprite>() && !Self()->Find<Image>()) {
        throw Error("{}: a Sprites_Stroke needs a Sprite or an Image on its node", Self()->Path());
    }
    outline_ = Self()->Add<Outline>();
    Refresh();
}

void Sprites_Stroke::OnUpdate() {
    // The exchange clears the request, so setting it once refreshes once.
    if (std::exchange(_refresh, false)) Refresh();
}

void Sprites_Stroke::OnDisabled() {
    if (outline_) outline_->SetEnabled(false);
}

void Sprites_Stroke::OnDestroyed() {
    if (outline_) outline_->Destroy();
}

void Sprites_Stroke::Refresh() {
    // OnEnabled calls this too, and there is nothing to set until OnStart has added the outline.
    if (!outline_) return;
    outline_->color = _strokeColor;
    // The defaults give 2 * 3 = 6, within the margin of 8.
    outline_->width = std::min(_strokeWidth * static_cast<float>(_strokeShifts), static_cast<float>(_margin));
    outline_->SetEnabled(true);
}

}  // namespace CommonShaders_1_0
