#pragma once

#include "engine/ui/outline.h"

namespace CommonShaders_1_0 {

/// An outline around its node's Sprite or Image, for as long as it is enabled. The picture itself is never changed.
class Sprites_Stroke : public engine::Component {
public:
    /// The outline reaches no further than this from the picture, in its pixels.
    int _margin = 8;
    engine::Color _strokeColor{1, 1, 0, 1};
    /// The outline is `_strokeShifts` steps of `_strokeWidth` pixels wide.
    float _strokeWidth = 2;
    int _strokeShifts = 3;
    /// Set it to make changed settings take effect.
    bool _refresh = false;

protected:
    void OnStart() override;
    void OnEnabled() override { Refresh(); }
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Refresh();

    engine::Ref<engine::Outline> outline_;
};

}  // namespace CommonShaders_1_0
