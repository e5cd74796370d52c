// Picture: something an Image can show, freed with its last holder. A PNG keeps its file and is decoded when its pixels
// are asked for, as it first shows; a JPEG is decoded as it is read, and keeps its pixels.
#pragma once

#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"

namespace engine {

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

class Picture {
public:
    /// From a PNG or JPEG file's bytes; bytes that are neither throw an Error that gives `name`.
    /// With a `border` it is nine-sliced: that many pixels along each edge keep their size when it is stretched.
    static PicturePtr FromFile(std::string bytes, std::string name, float border = 0);
    /// With `sharp`, enlarging it shows square pixels, as a QR code needs.
    static PicturePtr FromBitmap(Bitmap bitmap, std::string name, bool sharp = false);
    /// One white pixel, for plain rectangles.
    static const PicturePtr& White();
    ~Picture();

    const std::string& Name() const { return name_; }
    Vec2 Size() const { return size_; }
    float Border() const { return border_; }
    bool Sharp() const { return sharp_; }

    /// Throws when the file turns out to be damaged. Safe from any thread.
    Bitmap Pixels() const;

    /// How many exist.
    static int Count();

    /// The renderer's copy, which goes with the picture.
    mutable std::shared_ptr<void> texture;

private:
    explicit Picture(std::string name);

    std::string name_;
    Vec2 size_{0};
    float border_ = 0;
    bool sharp_ = false;
    /// One or the other.
    std::string file_;
    Bitmap bitmap_;
};

}  // namespace engine
