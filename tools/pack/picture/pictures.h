// Picture expressions (docs/pictures.md) turned into SVG, and SVG into pixels.
// Everything here may be called from many threads at once, and the same sources give the same bytes.
#pragma once

#include <memory>
#include <string>

#include "pack/picture/color.h"
#include "pack/source.h"

namespace pack {

struct Drawing {
    std::string svg;              ///< A whole document that needs no other file or font: equal text, equal pixels.
    float width = 0, height = 0;  ///< The natural size, in whole canvas pixels.
    std::string name;             ///< The expression on one line: "apple", "{group: banana, count: 3}".
    float border = 0;             ///< The nine-slice inset of a picture that may be stretched.
    std::string text;             ///< The characters that it shows.
};

/// Rows from the top, four bytes a pixel, alpha not premultiplied.
struct Raster {
    int width = 0, height = 0;
    std::string rgba;
};

class Pictures {
public:
    /// `root` is the folder that holds content/ and node_modules/.
    explicit Pictures(const std::string& root);
    ~Pictures();

    /// Cheap, since nothing is rasterised. A mistake throws an Error with its file and line.
    Drawing Compose(const Source& expression) const;
    /// A name from the palette, "#rrggbb" or "#rrggbbaa".
    Color ParseColor(const Source& color) const;

private:
    std::unique_ptr<const class Studio> studio_;
};

/// The drawing stretched to the given size.
Raster Render(const Drawing& drawing, int width, int height);
std::string EncodePng(const Raster& raster);
/// The drawing at its natural size.
std::string RenderPng(const Drawing& drawing);

/// Writes a contact sheet of a list of expressions, or of a map from captions to expressions, to the file `png`.
void WriteSheet(const Pictures& pictures, const Source& list, const std::string& png);

}  // namespace pack
