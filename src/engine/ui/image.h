// Components that show a picture.
#pragma once

#include "engine/render/picture.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A picture in its node's rectangle: fitted inside it, or stretched over it when it is nine-sliced.
/// It also serves for pictures made at run time, such as a QR code.
class Image : public Graphic {
public:
    PicturePtr picture;
    /// Stretches any picture. With no picture, fills the rectangle with `color`.
    bool stretch = false;
    /// How much of it shows, from the left.
    float fill = 1;

    /// Makes the node as large as the picture.
    void SetNativeSize();
    /// Sets the picture and its native size.
    void ShowAtNativeSize(PicturePtr shown);
    /// Where it draws, in the node's own space.
    Rect Area() const;

    void Draw(Painter& painter) override;

private:
    void PaintFilled(Painter& painter, const Rect& area, const Rect& part, float fill_edge) const;
};

/// A picture outside any canvas, 100 pixels to the world unit, placed by its node's pivot.
class Sprite : public Graphic {
public:
    PicturePtr picture;

    /// Where it draws, in the node's own space.
    Rect Area() const;

    void Draw(Painter& painter) override;
};

}  // namespace engine
