#pragma once

#include "engine/render/picture.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A rim in `color` around whatever its node's Image or Sprite shows, following the drawing's own edge.
/// It leaves that picture as it is. Not for nine-sliced pictures.
class Outline : public Graphic {
public:
    /// In the picture's pixels.
    float width = 6;

    Outline() { color = Color::Hex(0xFFC93C); }

    void Draw(Painter& painter) override;

private:
    void PaintAround(Painter& painter, const PicturePtr& picture, const Rect& area);

    PicturePtr rim_, made_for_;
    float made_width_ = 0;
};

}  // namespace engine
